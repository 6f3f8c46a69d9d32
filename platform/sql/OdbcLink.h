#pragma once

class QSqlDatabase;
class QSqlResult;

namespace bp::platform::sql {

// Whether the link to the server behind an open Qt ODBC connection is gone,
// asked after a statement over it failed. Looks only at what the driver already
// knows; nothing goes to the server.
//
// Gone when the failed statement's state is of class 08 (08S01 communication
// link failure, 08003 connection does not exist, ...), or when the driver says
// so itself (SQL_ATTR_CONNECTION_DEAD): a dropped link often surfaces as a
// general error instead. FreeTDS reports a new statement on a link the server
// closed as "Unknown error" (S1000) and a query timeout as S1T00, and gives the
// link up in both cases; psqlodbc reports a statement on a session the server
// ended as S1000 as well. `failed` may be null. False for drivers other than ODBC.
bool odbcLinkLost(const QSqlDatabase& db, const QSqlResult* failed);

} // namespace bp::platform::sql
