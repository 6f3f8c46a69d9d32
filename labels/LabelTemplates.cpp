/*
 * Builds the label templates once from a constant table. Each TemplateRow gives a template's name,
 * report name, paper size, printer choice and up to six ObjectRow entries. build() turns one row
 * into a LabelTemplate whose page holds a text or barcode object per entry. Alongside each object
 * it records, in the same order, which item field the object shows, judged from the object's
 * content rather than its name. labelTemplates() builds the list on first call and keeps it;
 * templateNames() and findTemplate() read from that list, so their order and pointers follow it.
 */
#include "labels/LabelTemplates.h"

#include "barcode/BarcodeObject.h"
#include "report/TextObject.h"

#include <array>
#include <string_view>

namespace bp::labels {
namespace {

using report::Charset;
using report::ObjectAlign;

// Contents as stored.
constexpr const char* kDescription = "[frxDBDataset1.\"description\"]";
constexpr const char* kItemId = "[frxDBDataset1.\"item_id\"]";
// The price text puts a fixed prefix before the field. Rows using it are also given Price, which
// makeText() turns into a numeric display format.
constexpr const char* kPrice = "MVR [frxDBDataset1.\"list_price\"]";
constexpr const char* kBarCode = "[frxDBDataset1.\"bar_code\"]";
constexpr const char* kCode2 = "[frxDBDataset1.\"code2\"]";
constexpr const char* kWsPrice = "[frxDBDataset1.\"ws_price\"]";

constexpr const char* kArial = "Arial";
constexpr const char* kNarrow = "Arial Narrow";

enum class Kind { Text, Barcode };
// These bool-backed enums let the table read Bold, NoWrap or Price instead of bare true or false.
// makeText() turns each back into a bool by comparison.
enum Weight : bool { Regular = false, Bold = true };
enum Wrap : bool { NoWrap = false, WordWrap = true };
enum Format : bool { Plain = false, Price = true };

constexpr auto ANSI = Charset::Ansi;
constexpr auto DEFAULT = Charset::Default;

// One stored object of a template.
struct ObjectRow {
    // kind decides which maker build() calls. For Kind::Barcode the text fields below keep their
    // defaults, and makeBarcode() ignores them.
    Kind kind;
    const char* name;
    ObjectAlign align;
    double left, top, width, height; // layout units
    // Text objects.
    const char* text = nullptr;
    const char* fontName = nullptr;
    int fontHeight = 0;
    Weight weight = Regular;
    Charset charset = DEFAULT;
    Wrap wrap = WordWrap;
    Format format = Plain;
    // Only a row written out in full sets this, since textRow() takes no field. Null leaves the
    // text object without a dataset binding.
    const char* dataField = nullptr; // bound to this field of the dataset
};

constexpr ObjectRow barcodeRow(const char* name, ObjectAlign align, double left, double top, double width,
                               double height) {
    return {Kind::Barcode, name, align, left, top, width, height};
}

// wrap and format default to WordWrap and Plain. A row passes them only to turn wrapping off or to
// format a price.
constexpr ObjectRow textRow(const char* name, ObjectAlign align, double left, double top, double width, double height,
                            const char* text, const char* fontName, int fontHeight, Weight weight, Charset charset,
                            Wrap wrap = WordWrap, Format format = Plain) {
    return {Kind::Text, name,     align,      left,   top,     width, height,
            text,       fontName, fontHeight, weight, charset, wrap,  format};
}

struct TemplateRow {
    const char* name;               // what the operator picks
    const char* component;          // the report's name
    double paperWidth, paperHeight; // mm; margins 1.5 mm all round
    PrinterChoice printer;
    // objectCount says how many entries of objects are filled, and build() reads only those. The
    // entries past it keep their default values and never become objects, so the count must match
    // the filled entries and stay at six or below.
    std::array<ObjectRow, 6> objects;
    int objectCount;
};

constexpr auto None = ObjectAlign::None;
constexpr auto Left = ObjectAlign::Left;
constexpr auto Right = ObjectAlign::Right;
constexpr auto Center = ObjectAlign::Center;

// Only "40 x 30" asks for PrinterLine, and only "40 x 30" and "60 x 40" carry no barcode. Only "55
// x 25" uses all six objects, one of them written in full so that it is bound directly to the
// code2 field.
const TemplateRow kTemplates[] = {
    {"30 x 20",
     "faxR30x20",
     30.0,
     20.0,
     PrinterChoice::CurrentPrinter,
     {{
         barcodeRow("BarCode1", Center, 5.480365, 25.47248, 91.08658, 22.67718),
         textRow("Memo1", None, 3.77953, 12.13389, 94.48825, 15.11812, kDescription, kArial, -8, Regular, DEFAULT,
                 NoWrap),
         textRow("Memo2", None, 5.669295, -2.44094, 60.47248, 15.11812, kItemId, kNarrow, -11, Bold, ANSI),
         textRow("Memo3", None, 3.77953, 47.14966, 90.70872, 15.11812, kPrice, kArial, -11, Regular, DEFAULT, WordWrap,
                 Price),
     }},
     4},
    {"30 x 30",
     "frxR30x30",
     30.0,
     30.0,
     PrinterChoice::CurrentPrinter,
     {{
         barcodeRow("BarCode1", Center, 5.480364937744141, 25.47248, 91.08658, 22.67718),
         textRow("frxMemoView1", None, 0, 68.82684, 94.48825, 30.23624, kDescription, kArial, -8, Regular, DEFAULT),
         textRow("Memo2", None, 5.669295, -2.44094, 60.47248, 15.11812, kItemId, kNarrow, -11, Bold, ANSI),
         textRow("Memo3", None, 3.77953, 47.14966, 90.70872, 15.11812, kPrice, kArial, -11, Regular, DEFAULT, WordWrap,
                 Price),
         textRow("Memo4", None, 5.55906, 7.55906, 60.47248, 15.11812, kBarCode, kNarrow, -11, Bold, ANSI),
     }},
     5},
    {"40 x 30",
     "frx40x30",
     40.0,
     30.0,
     PrinterChoice::PrinterLine,
     {{
         textRow("Memo1", None, 3.77953, 19.69295, 132.28355, 52.91342, kDescription, kNarrow, -11, Bold, ANSI),
         textRow("Memo2", None, 5.669295, -2.44094, 98.26778, 18.89765, kItemId, kNarrow, -16, Bold, ANSI),
         textRow("Memo3", None, 3.77953, 77.94496, 132.28355, 15.11812, kPrice, kArial, -16, Bold, DEFAULT, WordWrap,
                 Price),
     }},
     3},
    {"60 x 40",
     "frx60x40",
     60.0,
     40.0,
     PrinterChoice::CurrentPrinter,
     {{
         textRow("frxMemoView1", None, 3.77953, 27.47248, 204.09462, 71.81107, kDescription, kNarrow, -13, Bold, ANSI),
         textRow("Memo2", None, 1.889765, 1.33859, 60.47248, 18.89765, kItemId, kNarrow, -16, Bold, ANSI),
         textRow("Memo3", None, 7.55906, 114.62214, 162.51979, 15.11812, kPrice, kArial, -16, Bold, DEFAULT, WordWrap,
                 Price),
     }},
     3},
    {"50 x 20",
     "frx50x20",
     50.0,
     20.0,
     PrinterChoice::CurrentPrinter,
     {{
         barcodeRow("BarCode1", Left, 0, 20.81107, 162.89765, 22.67718),
         textRow("frxMemoView1", None, 3.77953, 0.13389, 173.85838, 18.89765, kDescription, kNarrow, -11, Regular, ANSI,
                 NoWrap),
         textRow("Memo2", Right, 117.1654289355469, 44.81107, 60.47248, 15.11812, kItemId, kNarrow, -11, Bold, ANSI),
         textRow("Memo3", None, 3.77953, 44.14966, 102.04731, 11.33859, kPrice, kArial, -11, Bold, DEFAULT, WordWrap,
                 Price),
     }},
     4},
    {"50 x 25 - 1",
     "frx50x25_1",
     50.0,
     25.0,
     PrinterChoice::CurrentPrinter,
     {{
         barcodeRow("BarCode1", Left, 0, 40.81107, 162.89765, 22.67718),
         textRow("Memo1", None, 3.77953, 12.13389, 173.85838, 26.45671, kDescription, kNarrow, -11, Regular, ANSI,
                 NoWrap),
         textRow("Memo2", Right, 117.16543, 61.81107, 60.47248, 15.11812, kItemId, kNarrow, -13, Bold, ANSI),
         textRow("Memo3", None, 3.77953, 64.14966, 102.04731, 15.11812, kPrice, kArial, -12, Bold, DEFAULT, WordWrap,
                 Price),
     }},
     4},
    {"55 x 25",
     "frx55x25",
     55.0,
     25.0,
     PrinterChoice::CurrentPrinter,
     {{
         barcodeRow("BarCode1", Center, 52.72449, 27.69295, 91.08658, 26.45671),
         textRow("frxMemoView1", None, 3.77953, 12.13389, 181.41744, 15.11812, kDescription, kArial, -11, Regular,
                 DEFAULT, NoWrap),
         textRow("Memo2", None, 5.669295, -2.44094, 60.47248, 15.11812, kItemId, kNarrow, -11, Bold, ANSI),
         textRow("Memo3", None, 3.77953, 60.14966, 90.70872, 15.11812, kPrice, kArial, -11, Regular, DEFAULT, WordWrap,
                 Price),
         {Kind::Text, "frxDBDataset1code2", None, 94.48825, 55.35436, 257.00804, 18.89765, kCode2, kArial, -11, Regular,
          DEFAULT, WordWrap, Plain, "code2"},
         textRow("Memo4", None, 96.04731, 67.47248, 90.70872, 15.11812, kWsPrice, kArial, -11, Regular, DEFAULT,
                 WordWrap, Price),
     }},
     6},
};

constexpr double kMargin = 1.5; // mm, all four sides of every template

// The font family and the data field are read as Latin-1 and the content as UTF-8. A Price row
// gets the numeric display format. A row with a dataField is bound to the item dataset under that
// field.
std::unique_ptr<report::ReportObject> makeText(const ObjectRow& row) {
    auto object = std::make_unique<report::TextObject>();
    object->text = QString::fromUtf8(row.text);
    object->font.family = QString::fromLatin1(row.fontName);
    object->font.height = row.fontHeight;
    object->font.bold = row.weight == Bold;
    object->font.charset = row.charset;
    object->wordWrap = row.wrap == WordWrap;
    if (row.format == Price) object->displayFormat = {report::DisplayFormat::Kind::Numeric, QStringLiteral("%2.2n")};
    if (row.dataField) {
        object->datasetName = kItemDataset;
        object->dataField = QString::fromLatin1(row.dataField);
    }
    return object;
}

// Every template's barcode stores the same settings: GS1-128 of the dataset's
// item_id (the expression naming bar_code stays as stored; the field binding
// wins), bars in black, no test line.
std::unique_ptr<report::ReportObject> makeBarcode() {
    auto object = std::make_unique<barcode::BarcodeObject>();
    object->barType = barcode::BarcodeType::Gs1128;
    object->expression = QStringLiteral("<frxDBDataset1.\"bar_code\">");
    object->datasetName = kItemDataset;
    object->dataField = QStringLiteral("item_id");
    object->rotation = 0;
    object->testLine = false;
    object->wideBarRatio = 2.0;
    object->barColor = Qt::black;
    return object;
}

// What a stored object shows follows from its kind and its content.
LabelField shownBy(const ObjectRow& row) {
    // A barcode row needs no content check: its kind alone decides what it shows.
    if (row.kind == Kind::Barcode) return LabelField::Barcode;
    const struct {
        const char* content;
        LabelField field;
    } contents[] = {
        {kDescription, LabelField::Description},
        {kItemId, LabelField::ItemId},
        {kPrice, LabelField::Price},
        {kBarCode, LabelField::BarcodeNumber},
        {kCode2, LabelField::SecondCode},
        {kWsPrice, LabelField::WholesalePrice},
    };
    // Matching compares string contents through string_view, not pointers, and every text row in
    // the table has a non-null text. Example: Memo4 shows BarcodeNumber on "30 x 30" (kBarCode)
    // but WholesalePrice on "55 x 25" (kWsPrice), so the object's name plays no part.
    for (const auto& c : contents)
        if (std::string_view(row.text) == c.content) return c.field;
    // Text that matches none of the six contents counts as Description; no row of the table gets
    // here.
    return LabelField::Description;
}

// The page object and its shows entry are appended in the same step, so shows[i] describes the
// i-th object on the page. Barcode rows get their name and geometry here, just as text rows do.
LabelTemplate build(const TemplateRow& t) {
    LabelTemplate result{
        QString::fromLatin1(t.name), t.printer, report::LabelReport(QString::fromLatin1(t.component)), {}};
    report::ReportPage& page = result.report.page;
    page.paperWidth = t.paperWidth;
    page.paperHeight = t.paperHeight;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = kMargin;
    for (int i = 0; i < t.objectCount; ++i) {
        const ObjectRow& row = t.objects[i];
        std::unique_ptr<report::ReportObject> object = row.kind == Kind::Barcode ? makeBarcode() : makeText(row);
        object->name = QString::fromLatin1(row.name);
        object->align = row.align;
        object->left = row.left;
        object->top = row.top;
        object->width = row.width;
        object->height = row.height;
        page.add(std::move(object));
        result.shows.push_back(shownBy(row));
    }
    return result;
}

} // namespace

// Every enumerator has a case; the empty string after the switch is reached only for a value
// outside the enum.
QString fieldName(LabelField field) {
    switch (field) {
    case LabelField::Barcode:
        return QStringLiteral("barcode");
    case LabelField::Description:
        return QStringLiteral("description");
    case LabelField::ItemId:
        return QStringLiteral("item id");
    case LabelField::Price:
        return QStringLiteral("price");
    case LabelField::BarcodeNumber:
        return QStringLiteral("barcode number");
    case LabelField::SecondCode:
        return QStringLiteral("second code");
    case LabelField::WholesalePrice:
        return QStringLiteral("wholesale price");
    }
    return {};
}

const std::vector<LabelTemplate>& labelTemplates() {
    // A function-local static is initialised once, on the first call, and the language makes that
    // initialisation thread-safe. The vector is never changed afterwards, so references and
    // pointers into it stay valid for the rest of the run.
    static const std::vector<LabelTemplate> templates = [] {
        std::vector<LabelTemplate> built;
        for (const TemplateRow& t : kTemplates)
            built.push_back(build(t));
        return built;
    }();
    return templates;
}

const QStringList& templateNames() {
    // Built from labelTemplates(), so entry i here is the name of labelTemplates()[i].
    static const QStringList names = [] {
        QStringList n;
        for (const LabelTemplate& t : labelTemplates())
            n << t.name;
        return n;
    }();
    return names;
}

// A linear scan of the templates. The pointer it returns points into the static list from
// labelTemplates().
const LabelTemplate* findTemplate(const QString& text) {
    for (const LabelTemplate& t : labelTemplates())
        if (t.name == text) return &t;
    return nullptr;
}

} // namespace bp::labels
