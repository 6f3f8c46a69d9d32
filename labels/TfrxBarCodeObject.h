#pragma once

#include "barcode/TfrxBarCodeView.h"

#include <memory>

namespace bp::labels {

// The barcode object kind that the templates use: it makes barcode objects
// for them. It holds no setting of its own, so nothing about a label depends
// on it beyond its being there.
class TfrxBarCodeObject {
public:
    // A barcode object with its creation defaults.
    std::unique_ptr<barcode::TfrxBarCodeView> CreateView() const {
        return std::make_unique<barcode::TfrxBarCodeView>();
    }
};

} // namespace bp::labels
