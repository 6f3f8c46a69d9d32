#pragma once

#include <QString>
#include <optional>
#include <string>

namespace bp::cli {

// The bytes that `hex` spells as pairs of hex digits ("09616209" is TAB, "a",
// "b", TAB), so a command line can give any byte 0-255; nothing when it is not
// pairs of hex digits and nothing else.
std::optional<std::string> bytesFromHex(const QString& hex);

} // namespace bp::cli
