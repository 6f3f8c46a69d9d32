#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace bp::platform {

// The labels were designed on Windows, whose "ANSI" code page for the shops is
// Windows-1252. Text objects with ANSI_CHARSET and the barcode engine's 8-bit
// text go through it.

// Converts to Windows-1252; a character the code page lacks becomes `substitute`.
std::string toAnsi(const QString& text, char substitute = '?');

// Whether every character of `text` has a place in Windows-1252 (the five
// undefined bytes' C1 controls have none: iconv, and so FreeTDS, refuses them).
bool fitsAnsi(const QString& text);

// Converts Windows-1252 bytes back. The five bytes the code page leaves
// undefined map to the C1 control of the same number, as Windows does.
QString fromAnsi(std::string_view bytes);

// Round trip: what a Windows-1252 device shows for `text`.
QString throughAnsi(const QString& text, char substitute = '?');

} // namespace bp::platform
