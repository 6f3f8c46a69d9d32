#include "report/TextFont.h"

#include "report/LabelFonts.h"
#include "report/Units.h"

#include <algorithm>
#include <cstdlib>

namespace bp::report {

int TextFont::pointSize() const {
    return roundHalfAway(std::abs(height) * kPointsPerInch / kUnitsPerInch);
}

QFont TextFont::deviceFont(double dpi) const {
    QFont f(labelFontFamily(family));
    f.setPixelSize(std::max(1, roundToInt(pointSize() * dpi / kPointsPerInch)));
    f.setBold(bold);
    // Glyphs advance by their design widths, as measured for line breaking.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace bp::report
