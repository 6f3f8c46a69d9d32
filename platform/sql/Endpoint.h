#pragma once

#include <QString>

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

} // namespace bp::platform::sql
