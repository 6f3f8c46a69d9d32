#pragma once

#include "barcode/BarcodeError.h"

#include <string>

// The message of the BarcodeError that f raises, or empty when it raises none.
template <typename F>
std::string errorMessageOf(F f) {
    try {
        f();
    } catch (const bp::barcode::BarcodeError& e) {
        return e.message();
    }
    return {};
}
