#pragma once

#include <cstdint>

namespace bp::barcode {

// The symbology of a barcode. Only GS1-128 can be encoded; Code 39 is where a new barcode object
// starts, and drawing one shows why it cannot be encoded.
enum class BarcodeType : std::uint8_t {
    Code39,
    Gs1128,
};

} // namespace bp::barcode
