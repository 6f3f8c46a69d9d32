#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace bp::platform::sql {

// Where a database is and how to reach it, as typed values: what Connection
// opens. Text forms (an ODBC connection string) are made from it at the edge,
// by the pure functions in ConnectionString.h.
struct Endpoint {
    enum class Kind {
        SqlServer, // ODBC through FreeTDS (or another driver named in `driver`)
        Odbc,      // any ODBC driver, named in `driver`
        Sqlite,    // a local store file
    };

    Kind kind = Kind::SqlServer;
    QString server;   // host name or address
    QString port;     // empty: the driver's default
    QString database; // the catalog, or for Sqlite the store file's path
    QString user;
    QString password;
    // ODBC driver name as /etc/odbcinst.ini lists it; empty for SqlServer means "FreeTDS".
    QString driver;
    // Seconds until a server that does not answer the login gives up.
    int loginTimeoutSeconds = 10;
    // Seconds until a statement on a server that has gone quiet gives up.
    int queryTimeoutSeconds = 30;

    bool operator==(const Endpoint&) const = default;
};

// The kind's name in a configuration: "sqlserver", "odbc" or "sqlite".
inline QString kindName(Endpoint::Kind kind) {
    switch (kind) {
    case Endpoint::Kind::Odbc:
        return QStringLiteral("odbc");
    case Endpoint::Kind::Sqlite:
        return QStringLiteral("sqlite");
    case Endpoint::Kind::SqlServer:
        break;
    }
    return QStringLiteral("sqlserver");
}

// The kind a name given in a configuration stands for; nothing for any other name.
inline std::optional<Endpoint::Kind> kindFromName(QStringView name) {
    for (const Endpoint::Kind kind : {Endpoint::Kind::SqlServer, Endpoint::Kind::Odbc, Endpoint::Kind::Sqlite})
        if (name == kindName(kind)) return kind;
    return std::nullopt;
}

} // namespace bp::platform::sql
