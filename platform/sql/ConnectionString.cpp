#include "platform/sql/ConnectionString.h"

#include "platform/sql/DatabaseError.h"
#include "platform/sql/EndpointLimits.h"

#include <algorithm>

namespace bp::platform::sql {

QString quoteAdoValue(const QString& value) {
    QString out = value;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

namespace {

// Throws DatabaseError with the problem alone when `value` cannot go into an
// ODBC string safely.
void checkOdbcValue(const QString& value) {
    // Braces keep ";" and "=" inside a value. A "}" cannot go in safely: FreeTDS
    // ends a braced value at the first "};" and does not undo doubled braces, so
    // the usual "}}" escape would let "x};UID=y" add an attribute of its own.
    if (value.contains(QLatin1Char('}')))
        throw DatabaseError(QStringLiteral("contains \"}\", which cannot be passed to an ODBC driver safely"));
    // A NUL ends the string where the driver reads it: what follows is dropped.
    if (hasControlCharacter(value))
        throw DatabaseError(
            QStringLiteral("holds a control character, which cannot be passed to an ODBC driver safely"));
}

bool needsBraces(const QString& value) {
    if (value.isEmpty()) return false;
    static const QString special = QStringLiteral(";{=[]()?*!@,");
    if (value.front().isSpace() || value.back().isSpace()) return true;
    for (const QChar c : value)
        if (special.contains(c)) return true;
    return false;
}

} // namespace

QString quoteOdbcValue(const QString& value) {
    checkOdbcValue(value);
    return needsBraces(value) ? QLatin1Char('{') + value + QLatin1Char('}') : value;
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

    // Made in one buffer large enough for the longest values, each appended
    // straight into it: no passing copy of the password is left in freed memory
    // (the caller wipes the string itself once the driver has it).
    QString text;
    text.reserve(1024 + kMaxDriverLength + 2 * kMaxServerLength + 2 * kMaxCatalogLength + kMaxPasswordLength);
    // An error names the setting, never its value: it may be the password.
    auto check = [](const char* setting, const QString& value, qsizetype maxLength) {
        auto refuse = [setting](const QString& problem) {
            return DatabaseError(
                QStringLiteral("The %1 of the store connection %2").arg(QLatin1String(setting), problem));
        };
        if (value.size() > maxLength) throw refuse(QStringLiteral("is longer than %1 characters").arg(maxLength));
        try {
            checkOdbcValue(value);
        } catch (const DatabaseError& e) {
            throw refuse(e.text());
        }
    };
    auto append = [&](const char* keyword, const char* setting, const QString& value, qsizetype maxLength) {
        check(setting, value, maxLength);
        const bool braces = needsBraces(value);
        text += QLatin1String(keyword);
        text += QLatin1Char('=');
        if (braces) text += QLatin1Char('{');
        text += value;
        if (braces) text += QLatin1Char('}');
        text += QLatin1Char(';');
    };
    // The driver's name always goes between braces. The string ends with ";":
    // FreeTDS through Qt reads the last attribute with a trailing NUL otherwise,
    // and the login fails.
    check("ODBC driver name", driver, kMaxDriverLength);
    text += QStringLiteral("DRIVER={") + driver + QStringLiteral("};");
    append("Server", "server", endpoint.server, kMaxServerLength);
    if (!endpoint.port.isEmpty()) append("Port", "server port", endpoint.port, kMaxServerLength);
    append("Database", "database name", endpoint.database, kMaxCatalogLength);
    append("UID", "user name", endpoint.user, kMaxCatalogLength);
    append("PWD", "password", endpoint.password, kMaxPasswordLength);
    if (sqlServer) {
        // An explicit TDS version: with "auto" FreeTDS retries after a login
        // timeout and a silent server hangs the open for minutes. Timeout= is
        // FreeTDS's query timeout; it also ends an open on a server that went
        // quiet right after the login. FreeTDS waits it out twice, once for
        // the answer and once more for the answer to the cancel it then sends,
        // so it gets half of ours: a server that has gone quiet is given up
        // after the query timeout, not twice that.
        text += QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;");
        text += QStringLiteral("Timeout=%1;").arg(std::max(1, (endpoint.queryTimeoutSeconds + 1) / 2));
    }
    return text;
}

} // namespace bp::platform::sql
