#pragma once

#include "platform/sql/Endpoint.h"

#include <QString>

namespace bp::platform::sql {

// The longest value of each setting of an Endpoint that the drivers take whole,
// in UTF-16 units (a character outside the Basic Multilingual Plane counts twice).
// Beyond them a driver may truncate a value or, worse, overflow a buffer:
// unixODBC copies the driver name into one of 1,001 bytes, and a longer name
// makes glibc's fortify check abort the program.
//   driver    256  a driver name; at most 768 bytes in UTF-8, well inside unixODBC's buffer
//   server    255  a host name (253 at most) with ",PORT" or "\INSTANCE"; psqlodbc keeps 255 bytes
//   database  128  SQL Server's names (sysname); for SQLite the store file's path, 4096 (PATH_MAX)
//   password  128  SQL Server's longest password
constexpr qsizetype kMaxDriverLength = 256;
constexpr qsizetype kMaxServerLength = 255;
constexpr qsizetype kMaxCatalogLength = 128;
constexpr qsizetype kMaxStorePathLength = 4096;
constexpr qsizetype kMaxPasswordLength = 128;

inline qsizetype maxDatabaseLength(Endpoint::Kind kind) {
    return kind == Endpoint::Kind::Sqlite ? kMaxStorePathLength : kMaxCatalogLength;
}

// Whether `value` holds a control character (below U+0020, or U+007F). A NUL
// ends the text a C driver sees, so the rest of a connection string, a
// password or a path would be dropped without a word; the others have no
// business in a name, a path or a password either.
inline bool hasControlCharacter(const QString& value) {
    for (const QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    return false;
}

// Why `value` cannot reach a driver whole, as words that follow the setting's
// name ("holds a control character", "is longer than 128 characters"); empty
// when it can. Never quotes the value: it may be the password.
inline QString valueProblem(const QString& value, qsizetype maxLength) {
    if (hasControlCharacter(value)) return QStringLiteral("holds a control character");
    if (value.size() > maxLength) return QStringLiteral("is longer than %1 characters").arg(maxLength);
    return {};
}

} // namespace bp::platform::sql
