// The item lookup on a store of 1,000,000 items: our whole lookup path (the
// connection step's connection, lookUpItem, reading the row's six fields) beside
// the raw client running the same prepared statement, on the embedded SQLite
// store and on PostgreSQL (ours through ODBC, the raw side through libpq).
// Each benchmark reports the median and the 99th percentile of single lookups.
//
//   data_lookup_bench --store=STORE.db [benchmark options]     (bench/data-lookup.sh makes the store)
#include "data/ItemQuery.h"
#include "data/StoreConnection.h"
#include "data/StoreDatabase.h"
#include "tests/support/PostgresServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// Both parameters are bound to the same code, so one lookup matches either a barcode or an item
// id. The "dbo." prefix is the same text the PostgreSQL schema uses; in SQLite it resolves through
// the ATTACH in sqliteRaw.
const char* const kStatement =
    "select dbo.im_item.item_id, dbo.im_item.description, dbo.im_item.list_price, dbo.im_item.bar_code, "
    "dbo.im_item.code2, dbo.im_item.ws_price from dbo.im_item "
    "where dbo.im_item.bar_code = ? or dbo.im_item.item_id = ?";
const char* const kPassword = "bench";

// Set by main from --store= before loadCodes and before any benchmark runs.
std::string storePath;
std::vector<std::string> codes; // existing barcodes and ids, spread over the store

// Per-lookup times, summarised as counters once the loop ends.
class Latencies {
public:
    // Reserving 1,048,576 entries keeps push_back from reallocating inside the timed loop for runs
    // up to that many iterations.
    explicit Latencies(benchmark::State& state) : state_(state) { ns_.reserve(1 << 20); }
    void add(std::chrono::steady_clock::duration d) {
        ns_.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
    }
    // Runs when measure returns, after the loop. It sorts the samples once and writes the
    // counters; a run with no iterations leaves no counters.
    ~Latencies() {
        if (ns_.empty()) return;
        std::sort(ns_.begin(), ns_.end());
        // Uses the upper median: with 1000 samples it takes index 500.
        state_.counters["p50_us"] = ns_[ns_.size() / 2] / 1000.0;
        // With 1000 samples the index is 990. The min keeps the index inside the vector for any
        // size; with 1 sample, 1*99/100 is 0.
        state_.counters["p99_us"] = ns_[std::min(ns_.size() - 1, ns_.size() * 99 / 100)] / 1000.0;
    }

private:
    benchmark::State& state_;
    std::vector<long long> ns_;
};

template <typename Lookup>
void measure(benchmark::State& state, Lookup lookup) {
    Latencies latencies(state);
    std::size_t i = 0;
    for (auto _ : state) {
        // Each lookup is timed on its own, including binding and reading the row, so the counters
        // describe single lookups rather than the loop's average.
        const auto start = std::chrono::steady_clock::now();
        // Walks the sample codes round-robin. codes is never empty here, because main exits when
        // loadCodes finds none.
        lookup(codes[i++ % codes.size()]);
        latencies.add(std::chrono::steady_clock::now() - start);
    }
}

bool loadCodes() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(storePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* st = nullptr;
    // Every 997th item: its barcode, or its id when it has none (one in four by id).
    sqlite3_prepare_v2(db,
                       "select case when bar_code is null or rowid % 4 = 0 then item_id else bar_code end "
                       "from im_item where rowid % 997 = 1",
                       -1, &st, nullptr);
    // A failed prepare leaves st null, so nothing is read and the function returns false.
    while (st && sqlite3_step(st) == SQLITE_ROW)
        codes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::printf("store %s, %zu sample codes\n", storePath.c_str(), codes.size());
    return !codes.empty();
}

// ---- SQLite ---------------------------------------------------------------------------------

void sqliteRaw(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(storePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Attaching the store to itself under the name dbo lets kStatement's "dbo.im_item" resolve
    // without changing the SQL.
    const std::string attach = "ATTACH DATABASE '" + storePath + "' AS dbo";
    sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kStatement, -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    double sink = 0;
    measure(state, [&](const std::string& code) {
        // SQLITE_STATIC needs the text to outlive the step. code refers to an element of codes,
        // which stays in place for the whole run.
        sqlite3_bind_text(st, 1, code.data(), static_cast<int>(code.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, code.data(), static_cast<int>(code.size()), SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Text columns are touched as text, and the two prices are summed into sink so the
            // reads cannot be optimised away.
            for (int c : {0, 1, 3, 4})
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            sink += sqlite3_column_double(st, 2) + sqlite3_column_double(st, 5);
        }
        // Readies the statement for the next code's bindings.
        sqlite3_reset(st);
    });
    benchmark::DoNotOptimize(sink);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Our path: lookUpItem, then the six fields of the current row.
void lookupThroughItemQuery(benchmark::State& state, const bp::data::StoreConfig& config) {
    bp::data::StoreDatabase store;
    QString shown;
    // The callback keeps the last message, which becomes the skip reason when no connection
    // results.
    bp::data::connectStore(store, config, [&shown](const QString& m) { shown = m; });
    if (!store.connection.isConnected()) {
        state.SkipWithError(shown.toStdString().c_str());
        return;
    }
    bp::data::ItemQuery items(store.connection);
    const QString columns[] = {"item_id", "description", "list_price", "bar_code", "code2", "ws_price"};
    benchmark::IterationCount found = 0;
    measure(state, [&](const std::string& code) {
        bp::data::lookUpItem(items, QString::fromStdString(code));
        // An open query is counted as a hit for the check after the loop.
        if (items.isOpen()) {
            ++found;
            for (const QString& column : columns)
                benchmark::DoNotOptimize(items.value(column));
        }
    });
    // Every sample code comes from the store, so any miss marks the whole run as failed rather
    // than reporting a faster, emptier timing.
    if (found != state.iterations()) state.SkipWithError("a sample code was not found");
}

void sqliteOurs(benchmark::State& state) {
    bp::data::StoreConfig config;
    config.kind = bp::data::StoreConfig::Kind::Sqlite;
    config.database = QString::fromStdString(storePath);
    lookupThroughItemQuery(state, config);
}

// ---- PostgreSQL ------------------------------------------------------------------------------

std::unique_ptr<bp::test::PostgresServer> postgres;

// A cluster holding the same 1,000,000 items, copied from the SQLite store.
bool startPostgres(std::string* error) {
    postgres = std::make_unique<bp::test::PostgresServer>();
    postgres->setLogStatements(false);
    QString why;
    // The role, schema and table are created inside STORE, which the third argument selects. The
    // role gets only read access, and its password is kPassword, which both PostgreSQL benchmarks
    // use.
    if (!postgres->start(&why) || !postgres->execute("create database \"STORE\"", &why) ||
        !postgres->execute(QStringLiteral("create role \"CORADMIN\" login password '%1';\n"
                                          "create schema dbo;\n"
                                          "create table dbo.im_item (item_id varchar(32) not null primary key,\n"
                                          "  description varchar(255), list_price numeric(16,4),\n"
                                          "  bar_code varchar(32), code2 varchar(32), ws_price numeric(16,4));\n"
                                          "grant usage on schema dbo to \"CORADMIN\";\n"
                                          "grant select on dbo.im_item to \"CORADMIN\";\n")
                               .arg(QLatin1String(kPassword)),
                           &why, "STORE")) {
        *error = why.toStdString();
        return false;
    }
    // The load runs as superuser, since CORADMIN may only select.
    PGconn* conn = PQconnectdb(postgres->superuserConnectionInfo("STORE").toUtf8().constData());
    // COPY FROM STDIN puts the connection into copy-in mode. Its first result only acknowledges
    // that; the rows follow through PQputCopyData.
    PGresult* r = PQexec(conn, "copy dbo.im_item from stdin");
    PQclear(r);
    sqlite3* db = nullptr;
    sqlite3_open_v2(storePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select item_id, description, list_price, bar_code, code2, ws_price from im_item", -1, &st,
                       nullptr);
    std::string buffer;
    // Writes one field in COPY's text format. SQL null becomes \N, and backslash, tab, newline and
    // carriage return are escaped, because tab separates columns and newline ends rows.
    auto field = [&buffer](sqlite3_stmt* s, int c) {
        const unsigned char* text = sqlite3_column_text(s, c);
        if (!text) {
            buffer += "\\N";
            return;
        }
        for (const unsigned char* p = text; *p; ++p) {
            switch (*p) {
            case '\\':
                buffer += "\\\\";
                break;
            case '\t':
                buffer += "\\t";
                break;
            case '\n':
                buffer += "\\n";
                break;
            case '\r':
                buffer += "\\r";
                break;
            default:
                buffer += static_cast<char>(*p);
            }
        }
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 6; ++c) {
            field(st, c);
            buffer += c < 5 ? '\t' : '\n';
        }
        // Sends roughly every mebibyte, so the buffer never holds the whole table.
        if (buffer.size() > (1 << 20)) {
            PQputCopyData(conn, buffer.data(), static_cast<int>(buffer.size()));
            buffer.clear();
        }
    }
    // Sends the remaining tail, ends the copy, then reads the copy's own result to learn whether
    // the rows went in.
    PQputCopyData(conn, buffer.data(), static_cast<int>(buffer.size()));
    PQputCopyEnd(conn, nullptr);
    r = PQgetResult(conn);
    const bool copied = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!copied) *error = PQresultErrorMessage(r);
    PQclear(r);
    sqlite3_finalize(st);
    sqlite3_close(db);
    PQfinish(conn);
    if (!copied) return false;
    // Vacuum cannot run in the same (implicit) transaction as other statements.
    if (!postgres->execute("create index on dbo.im_item (bar_code)", &why, "STORE") ||
        !postgres->execute("vacuum analyze dbo.im_item", &why, "STORE")) {
        *error = why.toStdString();
        return false;
    }
    return true;
}

void postgresRaw(benchmark::State& state) {
    // Connects over TCP to the local cluster as the read-only role, like the ODBC side.
    const std::string conninfo =
        "host=127.0.0.1 port=" + std::to_string(postgres->port()) + " dbname=STORE user=CORADMIN password=" + kPassword;
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        state.SkipWithError(PQerrorMessage(conn));
        PQfinish(conn);
        return;
    }
    std::string statement = kStatement;
    // PostgreSQL takes $1 and $2 placeholders; each find replaces the first remaining '?' in
    // order.
    statement.replace(statement.find('?'), 1, "$1");
    statement.replace(statement.find('?'), 1, "$2");
    // Prepared once, with parameter types left for the server to infer; each lookup then only
    // executes it.
    PQclear(PQprepare(conn, "lookup", statement.c_str(), 2, nullptr));
    benchmark::IterationCount found = 0;
    measure(state, [&](const std::string& code) {
        const char* values[] = {code.c_str(), code.c_str()};
        PGresult* r = PQexecPrepared(conn, "lookup", 2, values, nullptr, nullptr, 0);
        const int rows = PQntuples(r);
        // Counts lookups that returned at least one row, for the same all-found check as our path.
        found += rows > 0;
        for (int row = 0; row < rows; ++row) {
            for (int c = 0; c < 6; ++c)
                benchmark::DoNotOptimize(PQgetvalue(r, row, c));
            // Parses list_price, since libpq returns numeric values as text.
            benchmark::DoNotOptimize(std::strtod(PQgetvalue(r, row, 2), nullptr));
        }
        PQclear(r);
    });
    if (found != state.iterations()) state.SkipWithError("a sample code was not found");
    PQfinish(conn);
}

void postgresOurs(benchmark::State& state) {
    bp::data::StoreConfig config;
    config.kind = bp::data::StoreConfig::Kind::Odbc;
    config.driver = "PostgreSQL Unicode";
    // Passes the server as host and port joined by a comma, and reaches the cluster through the
    // ODBC driver named above.
    config.server = QStringLiteral("127.0.0.1,%1").arg(postgres->port());
    config.database = "STORE";
    config.password = kPassword;
    lookupThroughItemQuery(state, config);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<char*> args;
    // Takes out --store=, so the benchmark library sees only its own options.
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--store=", 8) == 0)
            storePath = argv[i] + 8;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (storePath.empty() || !loadCodes()) {
        std::fprintf(stderr, "usage: data_lookup_bench --store=STORE.db [benchmark options]\n"
                             "(bench/data-lookup.sh makes a store of 1,000,000 items and runs this)\n");
        return 2;
    }
    // Real time is reported, because the lookups wait on the database rather than using the
    // benchmark's own CPU.
    benchmark::RegisterBenchmark("SqliteRaw", sqliteRaw)->UseRealTime();
    benchmark::RegisterBenchmark("SqliteOurs", sqliteOurs)->UseRealTime();
    std::string error;
    // The PostgreSQL benchmarks are registered only when the cluster was built and loaded;
    // otherwise the SQLite ones run alone.
    if (startPostgres(&error)) {
        benchmark::RegisterBenchmark("PostgresRaw", postgresRaw)->UseRealTime();
        benchmark::RegisterBenchmark("PostgresOurs", postgresOurs)->UseRealTime();
    } else {
        std::fprintf(stderr, "PostgreSQL left out: %s\n", error.c_str());
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Releases the server object once the benchmarks are done, before the application object goes
    // away.
    postgres.reset();
    return 0;
}
