#pragma once

#include <QString>
#include <map>

namespace bp::platform::sql {

// ADO-style connection strings: "Keyword=Value;" pairs. A value may be put
// between single or double quotes; the same quote inside it is doubled. Inside
// quotes ";" and "=" are plain characters, so a quoted value can never end early
// and add a keyword of its own.

// Puts a value between single quotes, doubling any single quote inside it:
// O'Brien -> 'O''Brien'.
QString quoteAdoValue(const QString& value);

// Keywords (compared without case) and their unquoted values. Throws
// DatabaseError on a malformed string (an unterminated quote, a pair without
// "=", text after a closing quote). A keyword given twice keeps its last value.
struct CaseInsensitiveLess {
    bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};
using ConnectionProperties = std::map<QString, QString, CaseInsensitiveLess>;
ConnectionProperties parseAdoConnectionString(const QString& text);

// An ODBC connection-string attribute value: as it is when it holds nothing the
// ODBC grammar treats specially, otherwise between braces. A value holding "}"
// throws DatabaseError: drivers disagree on escaping it (FreeTDS ends a braced
// value at the first "};" and keeps doubled braces), so no form of it is safe.
QString quoteOdbcValue(const QString& value);

// "host,port" -> {"host", "port"}; "host" -> {"host", ""}. Blanks around either part are dropped.
struct ServerAddress {
    QString host;
    QString port;
};
ServerAddress splitServerAddress(const QString& dataSource);

} // namespace bp::platform::sql
