#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace bp::report {

// Measures the width of a piece of text on the device it will be drawn on.
using TextMeasure = std::function<double(const QString&)>;

// Splits `text` into the lines a text object draws: first at its line breaks
// (CR LF, LF or CR); then, with word wrap on, every line wider than `width` is
// broken after the last space that lets it fit (the spaces at the break are
// dropped), and a word wider than `width` on its own between two characters,
// at the last character that fits, with at least one character on each line.
// With word wrap off, lines are never broken and may run past `width`.
QStringList breakLines(const QString& text, bool wordWrap, double width, const TextMeasure& measure);

} // namespace bp::report
