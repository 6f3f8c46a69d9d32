#include "labels/LabelTemplates.h"

#include "data/ItemSchema.h"
#include "report/TfrxMemoView.h"
#include "report/TfrxReport.h"

#include <array>
#include <stdexcept>

namespace bp::labels {
namespace {

using report::TfrxAlign;
using report::TfrxCharset;

constexpr const char* kDataSetName = "frxDBDataset1";

// Contents as stored.
constexpr const char* kDescription = "[frxDBDataset1.\"description\"]";
constexpr const char* kItemId = "[frxDBDataset1.\"item_id\"]";
constexpr const char* kPrice = "MVR [frxDBDataset1.\"list_price\"]";
constexpr const char* kBarCode = "[frxDBDataset1.\"bar_code\"]";
constexpr const char* kCode2 = "[frxDBDataset1.\"code2\"]";
constexpr const char* kWsPrice = "[frxDBDataset1.\"ws_price\"]";

constexpr const char* kArial = "Arial";
constexpr const char* kNarrow = "Arial Narrow";

enum class Kind { Text, Barcode };
enum Weight : bool { Regular = false, Bold = true };
enum Wrap : bool { NoWrap = false, WordWrap = true };
enum Format : bool { Plain = false, Price = true };

constexpr auto ANSI = TfrxCharset::ANSI_CHARSET;
constexpr auto DEFAULT = TfrxCharset::DEFAULT_CHARSET;

// One stored object of a template.
struct ObjectRow {
    Kind kind;
    const char* name;
    TfrxAlign align;
    double left, top, width, height; // layout units
    // Text objects.
    const char* memo = nullptr;
    const char* fontName = nullptr;
    int fontHeight = 0;
    Weight weight = Regular;
    TfrxCharset charset = DEFAULT;
    Wrap wrap = WordWrap;
    Format format = Plain;
    const char* dataField = nullptr; // bound to this field of the dataset
    int indexTag = 0;
    // Barcode objects.
    double zoom = 0;
};

constexpr ObjectRow Barcode(const char* name, TfrxAlign align, double left, double top, double width, double height,
                            double zoom) {
    return {Kind::Barcode, name,    align,    left,  top,     width, height, nullptr, nullptr, 0,
            Regular,       DEFAULT, WordWrap, Plain, nullptr, 0,     zoom};
}

constexpr ObjectRow Text(const char* name, TfrxAlign align, double left, double top, double width, double height,
                         const char* memo, const char* fontName, int fontHeight, Weight weight, TfrxCharset charset,
                         Wrap wrap = WordWrap, Format format = Plain) {
    return {Kind::Text, name,     align,      left,   top,     width, height,
            memo,       fontName, fontHeight, weight, charset, wrap,  format};
}

struct TemplateRow {
    const char* name;               // what the operator picks
    const char* component;          // the report component
    double paperWidth, paperHeight; // mm; margins 1.5 mm all round
    std::array<ObjectRow, 6> objects;
    int objectCount;
};

constexpr auto None = TfrxAlign::baNone;
constexpr auto Left = TfrxAlign::baLeft;
constexpr auto Right = TfrxAlign::baRight;
constexpr auto Center = TfrxAlign::baCenter;

// Zoom as stored: the box width divided by 92, the width of the sample text's symbol.
constexpr double kZoomNarrow = 0.9900715217391304; // boxes 91.08658 wide
constexpr double kZoomWide = 1.770626630434783;    // boxes 162.89765 wide

const TemplateRow kTemplates[] = {
    {"30 x 20",
     "faxR30x20",
     30.0,
     20.0,
     {{
         Barcode("BarCode1", Center, 5.480365, 25.47248, 91.08658, 22.67718, kZoomNarrow),
         Text("Memo1", None, 3.77953, 12.13389, 94.48825, 15.11812, kDescription, kArial, -8, Regular, DEFAULT, NoWrap),
         Text("Memo2", None, 5.669295, -2.44094, 60.47248, 15.11812, kItemId, kNarrow, -11, Bold, ANSI),
         Text("Memo3", None, 3.77953, 47.14966, 90.70872, 15.11812, kPrice, kArial, -11, Regular, DEFAULT, WordWrap,
              Price),
     }},
     4},
    {"30 x 30",
     "frxR30x30",
     30.0,
     30.0,
     {{
         Barcode("BarCode1", Center, 5.480364937744141, 25.47248, 91.08658, 22.67718, kZoomNarrow),
         Text("frxMemoView1", None, 0, 68.82684, 94.48825, 30.23624, kDescription, kArial, -8, Regular, DEFAULT),
         Text("Memo2", None, 5.669295, -2.44094, 60.47248, 15.11812, kItemId, kNarrow, -11, Bold, ANSI),
         Text("Memo3", None, 3.77953, 47.14966, 90.70872, 15.11812, kPrice, kArial, -11, Regular, DEFAULT, WordWrap,
              Price),
         Text("Memo4", None, 5.55906, 7.55906, 60.47248, 15.11812, kBarCode, kNarrow, -11, Bold, ANSI),
     }},
     5},
    {"40 x 30",
     "frx40x30",
     40.0,
     30.0,
     {{
         Text("Memo1", None, 3.77953, 19.69295, 132.28355, 52.91342, kDescription, kNarrow, -11, Bold, ANSI),
         Text("Memo2", None, 5.669295, -2.44094, 98.26778, 18.89765, kItemId, kNarrow, -16, Bold, ANSI),
         Text("Memo3", None, 3.77953, 77.94496, 132.28355, 15.11812, kPrice, kArial, -16, Bold, DEFAULT, WordWrap,
              Price),
     }},
     3},
    {"60 x 40",
     "frx60x40",
     60.0,
     40.0,
     {{
         Text("frxMemoView1", None, 3.77953, 27.47248, 204.09462, 71.81107, kDescription, kNarrow, -13, Bold, ANSI),
         Text("Memo2", None, 1.889765, 1.33859, 60.47248, 18.89765, kItemId, kNarrow, -16, Bold, ANSI),
         Text("Memo3", None, 7.55906, 114.62214, 162.51979, 15.11812, kPrice, kArial, -16, Bold, DEFAULT, WordWrap,
              Price),
     }},
     3},
    {"50 x 20",
     "frx50x20",
     50.0,
     20.0,
     {{
         Barcode("BarCode1", Left, 0, 20.81107, 162.89765, 22.67718, kZoomWide),
         Text("frxMemoView1", None, 3.77953, 0.13389, 173.85838, 18.89765, kDescription, kNarrow, -11, Regular, ANSI,
              NoWrap),
         Text("Memo2", Right, 117.1654289355469, 44.81107, 60.47248, 15.11812, kItemId, kNarrow, -11, Bold, ANSI),
         Text("Memo3", None, 3.77953, 44.14966, 102.04731, 11.33859, kPrice, kArial, -11, Bold, DEFAULT, WordWrap,
              Price),
     }},
     4},
    {"50 x 25 - 1",
     "frx50x25_1",
     50.0,
     25.0,
     {{
         Barcode("BarCode1", Left, 0, 40.81107, 162.89765, 22.67718, kZoomWide),
         Text("Memo1", None, 3.77953, 12.13389, 173.85838, 26.45671, kDescription, kNarrow, -11, Regular, ANSI, NoWrap),
         Text("Memo2", Right, 117.16543, 61.81107, 60.47248, 15.11812, kItemId, kNarrow, -13, Bold, ANSI),
         Text("Memo3", None, 3.77953, 64.14966, 102.04731, 15.11812, kPrice, kArial, -12, Bold, DEFAULT, WordWrap,
              Price),
     }},
     4},
    {"55 x 25",
     "frx55x25",
     55.0,
     25.0,
     {{
         Barcode("BarCode1", Center, 52.72449, 27.69295, 91.08658, 26.45671, kZoomNarrow),
         Text("frxMemoView1", None, 3.77953, 12.13389, 181.41744, 15.11812, kDescription, kArial, -11, Regular, DEFAULT,
              NoWrap),
         Text("Memo2", None, 5.669295, -2.44094, 60.47248, 15.11812, kItemId, kNarrow, -11, Bold, ANSI),
         Text("Memo3", None, 3.77953, 60.14966, 90.70872, 15.11812, kPrice, kArial, -11, Regular, DEFAULT, WordWrap,
              Price),
         {Kind::Text, "frxDBDataset1code2", None, 94.48825, 55.35436, 257.00804, 18.89765, kCode2, kArial, -11, Regular,
          DEFAULT, WordWrap, Plain, "code2", 1},
         Text("Memo4", None, 96.04731, 67.47248, 90.70872, 15.11812, kWsPrice, kArial, -11, Regular, DEFAULT, WordWrap,
              Price),
     }},
     6},
};

constexpr double kMargin = 1.5; // mm, all four sides of every template

std::unique_ptr<report::TfrxView> MakeText(const ObjectRow& row, report::TfrxDataSet& dataset) {
    auto memo = std::make_unique<report::TfrxMemoView>();
    memo->Memo = QString::fromUtf8(row.memo);
    memo->Font.Name = QString::fromLatin1(row.fontName);
    memo->Font.Height = row.fontHeight;
    memo->Font.Style =
        row.weight == Bold ? report::TfrxFontStyles(report::TfrxFontStyle::fsBold) : report::TfrxFontStyles();
    memo->Font.Charset = row.charset;
    memo->Font.Color = Qt::black;
    memo->ParentFont = false;
    memo->WordWrap = row.wrap == WordWrap;
    if (row.format == Price) memo->DisplayFormat = {report::TfrxFormatKind::fkNumeric, QStringLiteral("%2.2n")};
    if (row.dataField) {
        memo->DataSet = &dataset;
        memo->DataSetName = QString::fromLatin1(kDataSetName);
        memo->DataField = QString::fromLatin1(row.dataField);
    }
    memo->IndexTag = row.indexTag;
    memo->AllowVectorExport = true;
    return memo;
}

const TemplateRow& Row(int index) {
    if (index < 0 || index >= int(std::size(kTemplates))) throw std::out_of_range("no such label template");
    return kTemplates[index];
}

} // namespace

const QStringList& TemplateNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const TemplateRow& t : kTemplates)
            n << QString::fromLatin1(t.name);
        return n;
    }();
    return names;
}

int TemplateIndex(const QString& name) {
    return TemplateNames().indexOf(name);
}

QString TemplateComponentName(int index) {
    return QString::fromLatin1(Row(index).component);
}

QList<report::TfrxFieldDef> ItemFieldDefs() {
    using report::TfrxFieldType;
    QList<report::TfrxFieldDef> fields;
    for (const data::ItemField& field : data::itemSchema) {
        if (field.type == data::ItemFieldType::Decimal)
            fields.append({QLatin1String(field.name), TfrxFieldType::fftNumeric, 0});
        else
            fields.append({QLatin1String(field.name), TfrxFieldType::fftString, field.size});
    }
    return fields;
}

void BuildTemplate(report::TfrxReport& report, int index, report::TfrxDataSet& dataset,
                   const TfrxBarCodeObject& barcodes) {
    const TemplateRow& t = Row(index);
    report.Name = QString::fromLatin1(t.component);
    report.DataSets = {&dataset};
    report.PrintOptions = {QStringLiteral("Default"), 0};
    report.DotMatrixReport = false;

    report::TfrxReportPage& page = report.Page1();
    page.PaperWidth = t.paperWidth;
    page.PaperHeight = t.paperHeight;
    page.PaperSize = report::DMPAPER_USER;
    page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = kMargin;
    page.Orientation = report::TfrxPrinterOrientation::poPortrait;

    for (int i = 0; i < t.objectCount; ++i) {
        const ObjectRow& row = t.objects[i];
        std::unique_ptr<report::TfrxView> object;
        if (row.kind == Kind::Barcode) {
            object = MakeBarcodeObject(
                barcodes,
                {QString::fromLatin1(row.name), row.align, row.left, row.top, row.width, row.height, row.zoom},
                dataset);
        } else {
            object = MakeText(row, dataset);
        }
        object->Name = QString::fromLatin1(row.name);
        object->Align = row.align;
        object->Left = row.left;
        object->Top = row.top;
        object->Width = row.width;
        object->Height = row.height;
        report.AddObject(std::move(object));
    }
}

} // namespace bp::labels
