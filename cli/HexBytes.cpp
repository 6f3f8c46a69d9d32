#include "cli/HexBytes.h"

#include <cctype>

namespace bp::cli {

std::optional<std::string> bytesFromHex(const QString& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        // toUInt alone would accept a sign or blanks: two hex digits only.
        if (!std::isxdigit(static_cast<unsigned char>(hex[i].toLatin1())) ||
            !std::isxdigit(static_cast<unsigned char>(hex[i + 1].toLatin1())))
            return std::nullopt;
        bytes.push_back(static_cast<char>(hex.mid(i, 2).toUInt(nullptr, 16)));
    }
    return bytes;
}

} // namespace bp::cli
