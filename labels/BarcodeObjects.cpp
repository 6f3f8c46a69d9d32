#include "labels/LabelTemplates.h"
#include "report/TfrxView.h"

namespace bp::labels {

// The barcode drawing is not linked in yet: templates carry no barcode object.
std::unique_ptr<report::TfrxView> MakeBarcodeObject(const BarcodeSettings&, report::TfrxDataSet&) {
    return nullptr;
}

} // namespace bp::labels
