#pragma once

#include <cstdio>
#include <string>

// Bytes as a test message shows them: printable ASCII as it is, anything else as \xHH.
inline std::string printable(const std::string& bytes) {
    std::string out;
    for (const unsigned char c : bytes) {
        if (c < 32 || c > 126) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
