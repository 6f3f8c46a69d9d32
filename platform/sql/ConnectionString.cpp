#include "platform/sql/ConnectionString.h"

#include "platform/sql/DatabaseError.h"
#include "platform/sql/EndpointLimits.h"

namespace bp::platform::sql {

QString quoteAdoValue(const QString& value) {
    QString out = value;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString quoteOdbcValue(const QString& value) {
    // Braces keep ";" and "=" inside a value. A "}" cannot go in safely: FreeTDS
    // ends a braced value at the first "};" and does not undo doubled braces, so
    // the usual "}}" escape would let "x};UID=y" add an attribute of its own.
    if (value.contains(QLatin1Char('}')))
        throw DatabaseError(QStringLiteral("contains \"}\", which cannot be passed to an ODBC driver safely"));
    // A NUL ends the string where the driver reads it: what follows is dropped.
    if (hasControlCharacter(value))
        throw DatabaseError(
            QStringLiteral("holds a control character, which cannot be passed to an ODBC driver safely"));
    if (value.isEmpty()) return value;
    static const QString special = QStringLiteral(";{=[]()?*!@,");
    bool plain = !value.front().isSpace() && !value.back().isSpace();
    for (const QChar c : value) {
        if (!plain) break;
        if (special.contains(c)) plain = false;
    }
    return plain ? value : QLatin1Char('{') + value + QLatin1Char('}');
}

ServerAddress splitServerAddress(const QString& dataSource) {
    const qsizetype comma = dataSource.lastIndexOf(QLatin1Char(','));
    if (comma < 0) return {dataSource.trimmed(), {}};
    return {dataSource.left(comma).trimmed(), dataSource.mid(comma + 1).trimmed()};
}

QString odbcConnectionString(const Endpoint& endpoint) {
    const bool sqlServer = endpoint.kind == Endpoint::Kind::SqlServer;
    QString driver = endpoint.driver;
    if (driver.isEmpty() && sqlServer) driver = QStringLiteral("FreeTDS");
    if (driver.isEmpty()) throw DatabaseError(QStringLiteral("No ODBC driver named for the store connection"));

    // An error names the setting, never its value: it may be the password.
    auto attribute = [](const char* keyword, const char* setting, const QString& value, qsizetype maxLength) {
        auto refuse = [setting](const QString& problem) {
            return DatabaseError(
                QStringLiteral("The %1 of the store connection %2").arg(QLatin1String(setting), problem));
        };
        if (value.size() > maxLength) throw refuse(QStringLiteral("is longer than %1 characters").arg(maxLength));
        try {
            return QLatin1String(keyword) + QLatin1Char('=') + quoteOdbcValue(value) + QLatin1Char(';');
        } catch (const DatabaseError& e) {
            throw refuse(e.text());
        }
    };
    // The driver's name goes between braces as it is; refused like any other value.
    attribute("DRIVER", "ODBC driver name", driver, kMaxDriverLength);
    // It ends with ";": FreeTDS through Qt reads the last attribute with a
    // trailing NUL otherwise, and the login fails.
    QString text = QStringLiteral("DRIVER={") + driver + QStringLiteral("};");
    text += attribute("Server", "server", endpoint.server, kMaxServerLength);
    if (!endpoint.port.isEmpty()) text += attribute("Port", "server port", endpoint.port, kMaxServerLength);
    text += attribute("Database", "database name", endpoint.database, kMaxCatalogLength);
    text += attribute("UID", "user name", endpoint.user, kMaxCatalogLength);
    text += attribute("PWD", "password", endpoint.password, kMaxPasswordLength);
    if (sqlServer) {
        // An explicit TDS version: with "auto" FreeTDS retries after a login
        // timeout and a silent server hangs the open for minutes. Timeout= is
        // FreeTDS's query timeout; it also ends an open on a server that went
        // quiet right after the login.
        text += QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;");
        text += QStringLiteral("Timeout=%1;").arg(endpoint.queryTimeoutSeconds);
    }
    return text;
}

} // namespace bp::platform::sql
