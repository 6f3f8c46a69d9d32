#include "barcode/BarcodeEngine.h"

#include "barcode/BarcodeError.h"
#include "barcode/Code128Encoder.h"

#include <cmath>

namespace bp::barcode {

std::string BarcodeEngine::modulePattern() const {
    if (type != BarcodeType::Gs1128)
        throw BarcodeError("Unsupported barcode type: only GS1-128 (bcCodeEAN128) can be encoded");
    return encodeGs1128(text, checkDigit).pattern;
}

ModuleWidths BarcodeEngine::moduleWidths() const {
    // Rounded to the nearest integer, ties to the even neighbour; the range is checked on the
    // double, before anything is narrowed.
    const double wide = std::nearbyint(wideBarRatio);
    if (!(std::fabs(wide) < 1e15)) throw BarcodeError("Invalid wide bar ratio");
    ModuleWidths widths;
    widths[0] = 1;
    widths[1] = static_cast<std::int8_t>(static_cast<std::int64_t>(wide));
    widths[2] = static_cast<std::int8_t>(widths[1] * 3 / 2);
    widths[3] = static_cast<std::int8_t>(widths[1] * 2);
    return widths;
}

int BarcodeEngine::symbolWidth(std::string_view pattern, const ModuleWidths& widths) {
    int width = 2;
    for (const char c : pattern)
        width += element(c, widths).width;
    return width;
}

void BarcodeEngine::internalError() {
    throw BarcodeError("TfrxBarcode: internal Error");
}

} // namespace bp::barcode
