/*
 * Checks LabelReport composition against an in-memory row. Bracketed expressions in text objects
 * are evaluated through ReportData and then formatted, while bound objects take their field
 * instead. compose returns a new page, and the template objects keep their stored text and
 * position. Unknown fields, unknown datasets and malformed expressions throw ReportError, and that
 * error escapes compose.
 */
#include "report/LabelReport.h"
#include "report/ReportData.h"
#include "report/ReportError.h"
#include "report/RowSource.h"
#include "report/TextObject.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace bp::report;

namespace {

// One row in memory: a text field and a number field, typed nulls until set.
class Row : public RowSource {
public:
    // Typed nulls: null but still carrying their type, so a composed null price shows as 0.00 and
    // a null id shows as empty text.
    QVariant itemId = QVariant(QMetaType::fromType<QString>());
    QVariant listPrice = QVariant(QMetaType::fromType<double>());

    // Field names match without case; any other name gives nullopt, and evaluating such a field
    // throws ReportError.
    std::optional<QVariant> value(QStringView field) const override {
        if (field.compare(u"item_id", Qt::CaseInsensitive) == 0) return itemId;
        if (field.compare(u"list_price", Qt::CaseInsensitive) == 0) return listPrice;
        return std::nullopt;
    }
};

// A report reading that row as "frxDBDataset1".
struct Fixture {
    Row row;
    LabelReport report{"frxTest"};
    ReportData data{QLocale(QLocale::English, QLocale::UnitedStates)};

    Fixture() {
        data.addDataset("frxDBDataset1", row);
        // A width of 50 less 1.5 on each side leaves the 47 that the Price check aligns within.
        report.page.paperWidth = 50;
        report.page.leftMargin = report.page.rightMargin = 1.5;
    }

    // Each text box is 60 by 15. The reference points at the object the page now owns, so later
    // edits through it change the template.
    TextObject& addText(const QString& name, const QString& content) {
        auto object = std::make_unique<TextObject>();
        object->name = name;
        object->text = content;
        object->width = 60;
        object->height = 15;
        return static_cast<TextObject&>(report.page.add(std::move(object)));
    }
};

// Expects the name to exist on the page and to belong to a TextObject.
QString composedText(const ReportPage& page, const QString& name) {
    return static_cast<TextObject*>(page.findObject(name))->text;
}

} // namespace

TEST(Report, FillsTextObjectsFromTheCurrentRowAndLeavesTheTemplateAsStored) {
    Fixture f;
    f.row.itemId = QString("A-1");
    f.row.listPrice = 1234.5;
    TextObject& price = f.addText("Price", "MVR [frxDBDataset1.\"list_price\"]");
    price.displayFormat = {DisplayFormat::Kind::Numeric, "%2.2n"};
    price.align = ObjectAlign::Right;
    TextObject& bound = f.addText("Bound", "[frxDBDataset1.\"list_price\"] ignored");
    bound.datasetName = "frxDBDataset1";
    bound.dataField = "item_id";
    f.addText("Static", "no [brackets here");

    const ReportPage page = f.report.compose(f.data);
    EXPECT_EQ(composedText(page, "Price"), "MVR 1,234.50");
    EXPECT_EQ(composedText(page, "Bound"), "A-1"); // a bound object takes the field, not its content
    EXPECT_EQ(composedText(page, "Static"), "no [brackets here");
    // Right-aligned on a 47 mm printable area.
    EXPECT_DOUBLE_EQ(page.findObject("Price")->left, 47 * 3.77953 - 60);

    // The template keeps its stored content and box.
    EXPECT_EQ(price.text, "MVR [frxDBDataset1.\"list_price\"]");
    // Right alignment moved only the composed copy; the template box stays at 0.
    EXPECT_EQ(price.left, 0);
    EXPECT_EQ(bound.text, "[frxDBDataset1.\"list_price\"] ignored");

    // A new composition shows the row as it is now: typed nulls show as 0 and empty text.
    f.row.listPrice = QVariant(QMetaType::fromType<double>());
    f.row.itemId = QVariant(QMetaType::fromType<QString>());
    // Recomposing reads the row afresh, so the nulls set just above show instead of the earlier
    // values.
    const ReportPage again = f.report.compose(f.data);
    EXPECT_EQ(composedText(again, "Price"), "MVR 0.00");
    EXPECT_EQ(composedText(again, "Bound"), "");
}

TEST(Report, EvaluatesFieldReferencesLiteralsAndRejectsTheRest) {
    Fixture f;
    f.row.itemId = QString("X 1 ");
    const struct {
        const char* expression;
        QVariant expected;
    } cases[] = {
        {"frxDBDataset1.\"item_id\"", QString("X 1 ")}, // as stored, not trimmed
        {"<frxDBDataset1.\"item_id\">", QString("X 1 ")},
        {" frxDBDataset1.item_id ", QString("X 1 ")},
        {"FRXDBDATASET1.\"ITEM_ID\"", QString("X 1 ")}, // names compare without case
        {"frxDBDataset1.\"list_price\"", 0.0},          // null number
        {"'text'", QString("text")},
        {"12.5", 12.5},
    };
    // Quotes and angle brackets around a field are optional, surrounding spaces are ignored, and a
    // null double evaluates to 0.0.
    for (const auto& c : cases)
        EXPECT_EQ(f.data.evaluate(c.expression), c.expected) << c.expression;

    // An unknown field, an unknown dataset and an incomplete expression each throw.
    EXPECT_THROW(f.data.evaluate("frxDBDataset1.\"nope\""), ReportError);
    EXPECT_THROW(f.data.evaluate("Other.\"item_id\""), ReportError);
    EXPECT_THROW(f.data.evaluate("1 +"), ReportError);
}

TEST(Report, AFailedCompositionReachesTheCaller) {
    Fixture f;
    f.addText("Fine", "[frxDBDataset1.\"item_id\"]");
    EXPECT_NO_THROW(f.report.compose(f.data));
    f.addText("Broken", "[frxDBDataset1.\"missing\"]");
    // One object naming a missing field is enough to make the whole compose throw.
    EXPECT_THROW(f.report.compose(f.data), ReportError);
}
