#pragma once

#include "platform/Error.h"

#include <string>

namespace bp::barcode {

// The error of the barcode room. Its message is the system's own text, shown to the operator as is
// (in place of the bars, or on the command line), in the 8-bit system code page of the text it
// speaks of: "'x' is not a valid integer value" names the offending byte as it is.
class BarcodeError : public Error {
public:
    explicit BarcodeError(std::string message) : Error(std::move(message)) {}
    const char* className() const noexcept override { return "BarcodeError"; }
};

// The message of every text that cannot become a symbol.
inline constexpr const char* kInvalidBarcode = "Invalid Barcode";

} // namespace bp::barcode
