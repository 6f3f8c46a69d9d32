#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QTemporaryDir;

namespace bp::test {

// A throwaway PostgreSQL 15 cluster for tests: initdb into a temporary folder
// (as the user postgres when running as root, since initdb refuses root), a
// server on 127.0.0.1 and a free port that logs every statement, and a private
// ODBC configuration (ODBCSYSINI) whose drivers write no comm logs. stop() or the
// destructor shuts the server down and removes the folder. Every wait is bounded.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Whether the PostgreSQL server programs are installed.
    static bool available();

    // Every statement goes to the log unless switched off before start()
    // (benchmarks: logging would dominate what they measure).
    void setLogStatements(bool on) { logStatements_ = on; }

    // Returns false and sets `error` when the cluster cannot be made or started.
    bool start(QString* error);
    void stop();
    bool running() const;

    // Shuts the server down as a restart of the database would (open
    // connections are ended), keeping the cluster and its port, and starts it
    // again. False with `error` set on failure.
    bool shutDown(QString* error);
    bool startAgain(QString* error);

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return port_; }

    // Runs SQL (several statements allowed) as the superuser through libpq, in
    // `database`. Returns false and sets `error` on failure.
    bool execute(const QString& sql, QString* error, const QString& database = QStringLiteral("postgres"));

    // libpq connection info for the superuser over the private socket folder.
    QString superuserConnectionInfo(const QString& database = QStringLiteral("postgres")) const;

    // The server's log so far (statements included).
    QString log() const;

private:
    bool run(const QStringList& command, QString* error, int timeoutMs = 30000);
    bool pgCtl(const QStringList& arguments, QString* error);

    std::unique_ptr<QTemporaryDir> dir_;
    int port_ = 0;
    bool running_ = false;
    bool logStatements_ = true;
    QString previousOdbcSysIni_;
    bool hadOdbcSysIni_ = false;
};

// A free TCP port on 127.0.0.1 (free when asked; the caller binds it soon after).
int freeLoopbackPort();

} // namespace bp::test
