#include "barcode/TfrxBarcode.h"

#include "barcode/BarcodeError.h"
#include "barcode/Code128Encoder.h"

#include <algorithm>
#include <cmath>

namespace bp::barcode {

void TfrxBarcode::SetTyp(TfrxBarcodeType typ) {
    typ_ = typ;
    Modul = typ == bcCodeUSPSIntelligentMail ? 3 : 1;
}

std::string TfrxBarcode::MakeData() {
    MakeModules();
    if (typ_ != bcCodeEAN128)
        throw BarcodeError("Unsupported barcode type: only GS1-128 (bcCodeEAN128) can be encoded");
    return Code_128();
}

std::string TfrxBarcode::Code_128() const {
    return encodeGs1128(Text, Checksum).pattern;
}

void TfrxBarcode::MakeModules() {
    double ratio = Ratio;
    if (typ_ == bcCode_2_5_matrix)
        ratio = std::clamp(ratio, 2.25, 3.0);
    else if (typ_ != bcCodeEAN128)
        ratio = std::clamp(ratio, 2.0, 3.0);

    // Round is to the nearest integer with ties to the even neighbour (the default rounding mode).
    const double wide = std::nearbyint(Modul * ratio);
    if (!(std::fabs(wide) < 1e15)) throw BarcodeError("Invalid wide bar ratio");
    // Each width is held in a signed byte, as the engine always has; only absurd ratios wrap.
    modules[0] = static_cast<std::int8_t>(Modul);
    modules[1] = static_cast<std::int8_t>(static_cast<std::int64_t>(wide));
    modules[2] = static_cast<std::int8_t>(modules[1] * 3 / 2);
    modules[3] = static_cast<std::int8_t>(modules[1] * 2);
}

int TfrxBarcode::GetWidth() {
    const std::string data = MakeData();
    int width = 2;
    for (const char c : data)
        width += OneBarProps(c).width;
    return width;
}

void TfrxBarcode::internalError() {
    throw BarcodeError("TfrxBarcode: internal Error");
}

} // namespace bp::barcode
