#pragma once

#include <cstdint>

namespace bp::barcode {

// Symbologies of the barcode engine. Only bcCodeEAN128 (GS1-128) is encoded; the other members exist
// because templates and the object's defaults name them. The ordinals 0 (first), 23 (bcCodeEAN128)
// and 32 (last) are fixed; the ones in between that have no name here are not used by this system.
enum TfrxBarcodeType : std::uint8_t {
    bcCode_2_5_interleaved = 0,
    bcCode_2_5_matrix = 2,
    bcCode39 = 3,
    bcCodeEAN13 = 14,
    bcCodeUPC_A = 15,
    bcCodeUPC_E0 = 16,
    bcCodeUPC_E1 = 17,
    bcCodeEAN128 = 23,
    bcCodeUSPSIntelligentMail = 31,
    bcDeutsche_Post_Leitcode = 32,
};

} // namespace bp::barcode
