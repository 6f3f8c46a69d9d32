#pragma once

#include "platform/sql/Endpoint.h"

#include <QString>

namespace bp::platform::sql {

// Text forms of connection strings, made from typed values. Pure functions.

// An ADO-style value between single quotes, any single quote inside it doubled
// (O'Brien -> 'O''Brien'): inside the quotes ";" and "=" are plain characters, so
// the value can never end early and add a keyword of its own.
QString quoteAdoValue(const QString& value);

// An ODBC connection-string attribute value: as it is when it holds nothing the
// ODBC grammar treats specially, otherwise between braces. A value holding "}"
// throws DatabaseError: drivers disagree on escaping it (FreeTDS ends a braced
// value at the first "};" and keeps doubled braces), so no form of it is safe;
// so does a value holding a control character (a NUL ends the string early).
QString quoteOdbcValue(const QString& value);

// "host,port" -> {"host", "port"}; "host" -> {"host", ""}. Blanks around either part are dropped.
struct ServerAddress {
    QString host;
    QString port;
};
ServerAddress splitServerAddress(const QString& dataSource);

// The DSN-less ODBC string for an ODBC endpoint (SqlServer or Odbc):
//   DRIVER={driver};Server=host;[Port=port;]Database=db;UID=user;PWD=password;
// and for SqlServer "TDS_Version=7.4;ClientCharset=UTF-8;Timeout=<half the query
// timeout, rounded up>;" after it. Every value is quoted by quoteOdbcValue; it always ends with ";".
// Throws DatabaseError naming the setting (never its value, which may be the
// password) when a value cannot be passed or is longer than EndpointLimits.h
// allows, or when an Odbc endpoint names no driver.
QString odbcConnectionString(const Endpoint& endpoint);

} // namespace bp::platform::sql
