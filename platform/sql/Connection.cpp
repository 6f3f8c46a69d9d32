#include "platform/sql/Connection.h"

#include "platform/sql/ConnectionString.h"
#include "platform/sql/DatabaseError.h"
#include "platform/sql/ErrorText.h"
#include "platform/sql/OdbcLink.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QSqlQuery>

namespace bp::platform::sql {
namespace {

QAtomicInteger<quint64> connectionCounter;

QString required(const ConnectionProperties& properties, const char* keyword) {
    const auto it = properties.find(QLatin1String(keyword));
    return it == properties.end() ? QString() : it->second;
}

// The DSN-less ODBC string. It ends with ";": FreeTDS through Qt reads the last
// attribute with a trailing NUL otherwise, and the login fails.
QString odbcConnectionString(const ConnectionProperties& properties, const ClientSettings& settings) {
    const bool sqlServer = settings.kind == ClientSettings::Kind::SqlServer;
    QString driver = settings.odbcDriver;
    if (driver.isEmpty() && sqlServer) driver = QStringLiteral("FreeTDS");
    if (driver.isEmpty()) throw DatabaseError(QStringLiteral("No ODBC driver named for the store connection"));

    // An error names the setting, never its value: it may be the password.
    auto attribute = [](const char* keyword, const char* setting, const QString& value) {
        try {
            return QLatin1String(keyword) + QLatin1Char('=') + quoteOdbcValue(value) + QLatin1Char(';');
        } catch (const DatabaseError& e) {
            throw DatabaseError(
                QStringLiteral("The %1 of the store connection %2").arg(QLatin1String(setting), e.message()));
        }
    };
    if (driver.contains(QLatin1Char('}'))) attribute("DRIVER", "ODBC driver name", driver);
    const ServerAddress address = splitServerAddress(required(properties, "Data Source"));
    QString text = QStringLiteral("DRIVER={") + driver + QStringLiteral("};");
    text += attribute("Server", "server", address.host);
    if (!address.port.isEmpty()) text += attribute("Port", "server port", address.port);
    text += attribute("Database", "database name", required(properties, "Initial Catalog"));
    text += attribute("UID", "user name", required(properties, "User ID"));
    text += attribute("PWD", "password", required(properties, "Password"));
    if (sqlServer) {
        // An explicit TDS version: with "auto" FreeTDS retries after a login
        // timeout and a silent server hangs the open for minutes. Timeout= is
        // FreeTDS's query timeout; it also ends an open on a server that went
        // quiet right after the login.
        text += QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;");
        text += QStringLiteral("Timeout=%1;").arg(settings.queryTimeoutSeconds);
    }
    return text;
}

} // namespace

Connection::Connection() : name_(QStringLiteral("bp-sql-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {}

Connection::~Connection() {
    close();
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

void Connection::setConnectionString(const QString& text) {
    connectionString_ = text;
}

bool Connection::isConnected() const {
    return db_.isValid() && db_.isOpen();
}

void Connection::close() {
    if (db_.isValid() && db_.isOpen()) db_.close();
}

void Connection::open() {
    if (isConnected()) return;
    const ConnectionProperties properties = parseAdoConnectionString(connectionString_);
    const bool sqlite = settings_.kind == ClientSettings::Kind::Sqlite;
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
        const QString file = required(properties, "Initial Catalog");
        // An empty name would open a fresh temporary database and find nothing.
        if (file.isEmpty()) throw DatabaseError(QStringLiteral("No store file given"));
        db_.setDatabaseName(file);
        // Read-only: the program never writes the store, and a mistyped path
        // fails instead of creating an empty file.
        db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    } else {
        db_.setDatabaseName(odbcConnectionString(properties, settings_));
        db_.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(settings_.loginTimeoutSeconds));
    }

    if (!db_.open()) {
        const QString message = errorText(db_.lastError());
        db_.setDatabaseName(QString()); // do not keep the password around
        throw DatabaseError(message);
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
    ++generation_;
}

QSqlDatabase& Connection::ensureOpen() {
    if (isConnected()) return db_;
    if (connectionString_.isEmpty()) throw DatabaseError(QStringLiteral("Missing connection string"));
    open();
    return db_;
}

void Connection::closeIfLinkLost(const QSqlQuery& failed) {
    if (isConnected() && odbcLinkLost(db_, failed.result())) close();
}

} // namespace bp::platform::sql
