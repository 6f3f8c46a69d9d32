#pragma once

#include <QFont>
#include <QString>

namespace bp::report {

// The character sets the labels use: Ansi text goes through the Windows-1252
// code page, Default text draws any character the font has.
enum class Charset { Ansi, Default };

// A text object's font as a template stores it.
struct TextFont {
    QString family = QStringLiteral("Arial");
    int height = -13; // negative: character height in pixels at 96 dpi (10 pt)
    bool bold = false;
    Charset charset = Charset::Default;

    // |height| * 72 / 96 rounded to whole points, halves away from zero.
    int pointSize() const;
    // The font on a device of `dpi` dots per inch down, with the character
    // height of pointSize() at that resolution in whole device pixels.
    QFont deviceFont(double dpi) const;
};

} // namespace bp::report
