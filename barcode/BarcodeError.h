#pragma once

#include <stdexcept>
#include <string>

namespace bp::barcode {

// The error of the barcode room. Its message is the system's own text, shown to the operator as is
// (in place of the bars, or on the command line). The message may hold any byte, NUL included, so
// message() carries it whole; what() stops at the first NUL.
class BarcodeError : public std::runtime_error {
public:
    explicit BarcodeError(std::string message) : std::runtime_error(message), message_(std::move(message)) {}
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

// The message of every text that cannot become a symbol.
inline constexpr const char* kInvalidBarcode = "Invalid Barcode";

} // namespace bp::barcode
