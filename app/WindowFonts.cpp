/*
 * Builds the window font: a family list tried in order, a sans-serif hint and a 12-pixel size.
 */
#include "app/WindowFonts.h"

#include <QStringList>

namespace bp::app {

QFont windowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    return font;
}

} // namespace bp::app
