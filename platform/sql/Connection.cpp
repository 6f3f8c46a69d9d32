#include "platform/sql/Connection.h"

#include "platform/Wipe.h"
#include "platform/sql/ConnectionString.h"
#include "platform/sql/DatabaseError.h"
#include "platform/sql/EndpointLimits.h"
#include "platform/sql/ErrorText.h"
#include "platform/sql/OdbcLink.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QSqlQuery>

namespace bp::platform::sql {
namespace {

QAtomicInteger<quint64> connectionCounter;

} // namespace

Connection::Connection() : name_(QStringLiteral("bp-sql-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {}

Connection::~Connection() {
    close();
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
    if (endpoint_) wipe(endpoint_->password);
}

void Connection::setEndpoint(const Endpoint& endpoint) {
    // `endpoint` may be the one held now: copied before it is replaced.
    std::optional<Endpoint> previous = endpoint_;
    endpoint_ = endpoint;
    if (previous) wipe(previous->password); // unless someone still holds it (the new endpoint, say)
}

bool Connection::isConnected() const {
    return db_.isValid() && db_.isOpen();
}

void Connection::close() {
    if (db_.isValid() && db_.isOpen()) db_.close();
}

void Connection::open() {
    if (isConnected()) return;
    if (!endpoint_) throw DatabaseError(QStringLiteral("Missing connection string"));
    const Endpoint& endpoint = *endpoint_;
    const bool sqlite = endpoint.kind == Endpoint::Kind::Sqlite;
    QString connectionString; // for ODBC
    const QString qtDriver = sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QODBC");

    if (db_.isValid() && db_.driverName() != qtDriver) {
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    if (!db_.isValid()) {
        db_ = QSqlDatabase::addDatabase(qtDriver, name_);
        if (!db_.isValid())
            throw DatabaseError(QStringLiteral("The database driver %1 is not available").arg(qtDriver));
    }

    if (sqlite) {
        // An empty name would open a fresh temporary database and find nothing.
        if (endpoint.database.isEmpty()) throw DatabaseError(QStringLiteral("No store file given"));
        // A NUL would cut the path: another file would open.
        if (const QString problem = valueProblem(endpoint.database, kMaxStorePathLength); !problem.isEmpty())
            throw DatabaseError(QStringLiteral("The store file's path ") + problem);
        db_.setDatabaseName(endpoint.database);
        // Read-only: the program never writes the store, and a mistyped path
        // fails instead of creating an empty file.
        db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    } else {
        connectionString = odbcConnectionString(endpoint);
        db_.setDatabaseName(connectionString);
        db_.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(endpoint.loginTimeoutSeconds));
    }

    const bool opened = db_.open();
    if (!sqlite) {
        // The driver has what it needs: the connection string (it holds the
        // password) is dropped from Qt's connection and wiped. The next open
        // makes it anew from the endpoint.
        db_.setDatabaseName(QString());
        wipe(connectionString);
    }
    if (!opened) throw DatabaseError(errorText(db_.lastError()));

    // A server that goes quiet right after the login: the driver's own first
    // statements at open time ran into the query timeout and the driver gave
    // the link up, yet Qt counts the connection as open. It is not: fail now,
    // with the driver's words for it, rather than at the first statement.
    if (!sqlite && odbcLinkLost(db_, nullptr)) {
        QSqlQuery probe(db_);
        if (!probe.exec(QStringLiteral("select 1"))) {
            QString message = errorText(probe.lastError());
            if (message.isEmpty()) message = QStringLiteral("The server did not answer after the login");
            probe = QSqlQuery();
            db_.close();
            throw DatabaseError(message);
        }
    }

    if (sqlite) {
        // The store's statements name "dbo.im_item": attach the file to itself
        // as the schema "dbo". An attachment lasts as long as this open.
        QSqlQuery attach(db_);
        if (!attach.prepare(QStringLiteral("ATTACH DATABASE ? AS dbo")) ||
            (attach.addBindValue(db_.databaseName()), !attach.exec())) {
            const QString message = errorText(attach.lastError());
            attach = QSqlQuery();
            db_.close();
            throw DatabaseError(message);
        }
    }
    reusesPreparedStatements_ = endpoint.kind != Endpoint::Kind::SqlServer;
    ++generation_;
}

QSqlDatabase& Connection::ensureOpen() {
    if (!isConnected()) open();
    return db_;
}

void Connection::closeIfLinkLost(const QSqlQuery& failed) {
    if (isConnected() && odbcLinkLost(db_, failed.result())) close();
}

} // namespace bp::platform::sql
