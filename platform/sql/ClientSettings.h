#pragma once

#include <QString>

namespace bp::platform::sql {

// Which real client stands behind a connection, and its timeouts. The
// connection string says what to connect to; these say how.
struct ClientSettings {
    enum class Kind {
        SqlServer, // ODBC through FreeTDS (or another driver named in odbcDriver)
        Odbc,      // any ODBC driver, named in odbcDriver
        Sqlite,    // a local store file
    };

    Kind kind = Kind::SqlServer;
    // ODBC driver name as /etc/odbcinst.ini lists it; empty for SqlServer means "FreeTDS".
    QString odbcDriver;
    // Seconds until a server that does not answer the login gives up.
    int loginTimeoutSeconds = 10;
    // Seconds until a statement on a server that has gone quiet gives up.
    int queryTimeoutSeconds = 30;
};

} // namespace bp::platform::sql
