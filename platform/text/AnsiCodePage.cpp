#include "platform/text/AnsiCodePage.h"

#include "platform/Error.h"

#include <QList>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace bp::platform {
namespace {

// One converter per thread and direction, opened on first use: iconv_open is
// far more expensive than converting a short label text.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw Error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts one unit of `inSize` bytes; returns the number of output bytes, or -1.
    int convert(const char* in, size_t inSize, char* out, size_t outSize) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in);
        char* outPtr = out;
        size_t inLeft = inSize;
        size_t outLeft = outSize;
        if (iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return -1;
        return static_cast<int>(outSize - outLeft);
    }

private:
    iconv_t handle_;
};

Converter& toCp1252() {
    thread_local Converter c("WINDOWS-1252", "UTF-32LE");
    return c;
}

Converter& fromCp1252() {
    thread_local Converter c("UTF-32LE", "WINDOWS-1252");
    return c;
}

// The Windows-1252 byte of one character beyond ASCII, or -1 when it has none.
int ansiByte(char32_t cp) {
    const char unit[4] = {char(cp & 0xFF), char((cp >> 8) & 0xFF), char((cp >> 16) & 0xFF), char(cp >> 24)};
    char byte[4];
    return toCp1252().convert(unit, 4, byte, sizeof byte) == 1 ? static_cast<unsigned char>(byte[0]) : -1;
}

} // namespace

std::string toAnsi(const QString& text, char substitute) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (char32_t cp : text.toUcs4()) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        const int byte = ansiByte(cp);
        out.push_back(byte < 0 ? substitute : static_cast<char>(byte));
    }
    return out;
}

bool fitsAnsi(const QString& text) {
    // A lone surrogate reads as U+FFFD here, which has no place either.
    for (char32_t cp : text.toUcs4())
        if (cp >= 0x80 && ansiByte(cp) < 0) return false;
    return true;
}

QString fromAnsi(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.append(QChar(b));
            continue;
        }
        unsigned char unit[4];
        if (fromCp1252().convert(&c, 1, reinterpret_cast<char*>(unit), sizeof unit) == 4) {
            const char32_t cp = unit[0] | (unit[1] << 8) | (unit[2] << 16) | (char32_t(unit[3]) << 24);
            out.append(QString::fromUcs4(&cp, 1));
        } else {
            out.append(QChar(b));
        }
    }
    return out;
}

QString throughAnsi(const QString& text, char substitute) {
    return fromAnsi(toAnsi(text, substitute));
}

} // namespace bp::platform
