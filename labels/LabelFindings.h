#pragma once

// What is wrong with a composed label on a device of a given resolution, found
// before it leaves: a barcode that will not scan, or a text the operator relies
// on (item id, barcode number, prices) that its box cuts. Each finding is one
// line the operator understands, naming what the template object shows.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace bp::barcode {
class BarcodeObject;
}
namespace bp::report {
class ReportPage;
struct DeviceMapping;
} // namespace bp::report

namespace bp::labels {

struct LabelTemplate;

enum class FindingKind {
    BarcodeMarginal,   // modules of one dot: only a perfect print scans
    BarcodeTooLong,    // less than a dot per module: the box shows a message instead of bars
    BarcodeNotEncoded, // the value has no symbol: the box shows the encoder's message
    TextCutRight,      // a line runs past the right edge of its text area
    TextCutBottom,     // the lower part of a line falls below the text area
    TextLinesHidden,   // whole lines fall below the text area: only the first ones show
};

struct LabelFinding {
    FindingKind kind;
    QString objectName; // the template object: "BarCode1", "Memo3"
    QString text;       // for the operator: "price cut at the bottom of its box"
};

// The findings for a label composed from `label`, printed at dpiX x dpiY dots
// per inch on a device that prints whole dots, in the page's object order;
// none for a label that prints as it should.
std::vector<LabelFinding> inspectLabel(const LabelTemplate& label, const report::ReportPage& page, double dpiX,
                                       double dpiY);

// The finding for one barcode object as it lands on a device, if any.
std::optional<LabelFinding> inspectBarcode(const barcode::BarcodeObject& object, const report::DeviceMapping& mapping);

// The findings' texts, in order.
QStringList findingTexts(const std::vector<LabelFinding>& findings);

} // namespace bp::labels
