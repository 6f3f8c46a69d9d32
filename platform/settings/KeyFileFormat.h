#pragma once

#include "platform/settings/RegistryValue.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace bp::platform {

// The text form of one key's values on disk, UTF-8, one value per line, with a
// type tag so that a value of any registry type survives:
//
//   ; comment lines start with a semicolon
//   "site"="S01"                     string (REG_SZ)
//   "path"=expand:"%HOME%\x"         expandable string (REG_EXPAND_SZ)
//   "count"=dword:0000002a           32-bit number, hexadecimal
//   "blob"=hex(3):de,ad,be,ef        any other type: its number and raw bytes
//
// In quoted text, \\ \" \n \r \t \0 and \uHHHH (other control characters) are escapes.
// A line that is not UTF-8, or whose text holds a lone surrogate, is damaged.

struct NamedValue {
    QString name;
    RegistryValue value;
    friend bool operator==(const NamedValue&, const NamedValue&) = default;
};
using KeyValues = QList<NamedValue>;

QByteArray formatKeyFile(const QString& keyPath, const KeyValues& values);

struct ParsedKeyFile {
    KeyValues values;
    int badLine = 0; // first line that could not be read (1-based), 0 when all were read
};
ParsedKeyFile parseKeyFile(const QByteArray& content);

// Value names compare without regard to case, as the registry's do.
qsizetype indexOfValue(const KeyValues& values, const QString& name);

} // namespace bp::platform
