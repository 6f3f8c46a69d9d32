#include "report/MemoryRowSource.h"
#include "report/TfrxMemoView.h"
#include "report/TfrxReport.h"

#include <gtest/gtest.h>

using namespace bp::report;

namespace {

// A report over one in-memory row with a string field and a number field.
struct Fixture {
    MemoryRowSource row;
    TfrxDBDataset dataset{"frxDBDataset1"};
    TfrxReport report{"frxTest"};

    Fixture() {
        dataset.Fields = {{"item_id", TfrxFieldType::fftString, 32}, {"list_price", TfrxFieldType::fftNumeric, 0}};
        dataset.DataSource = &row;
        report.DataSets = {&dataset};
        report.Locale = QLocale(QLocale::English, QLocale::UnitedStates);
        report.Page1().PaperWidth = 50;
        report.Page1().LeftMargin = report.Page1().RightMargin = 1.5;
    }

    TfrxMemoView& AddMemo(const QString& name, const QString& content) {
        auto memo = std::make_unique<TfrxMemoView>();
        memo->Name = name;
        memo->Memo = content;
        memo->Width = 60;
        memo->Height = 15;
        return static_cast<TfrxMemoView&>(report.AddObject(std::move(memo)));
    }

    QString Composed(const QString& name) const {
        return static_cast<TfrxMemoView*>(report.PreparedPage()->FindObject(name))->Memo;
    }
};

} // namespace

TEST(Report, FillsTextObjectsFromTheCurrentRowAndLeavesTheTemplateAsStored) {
    Fixture f;
    f.row.Set("item_id", "A-1");
    f.row.Set("list_price", "1234.5"); // decimals may arrive as text: still a number
    TfrxMemoView& price = f.AddMemo("Price", "MVR [frxDBDataset1.\"list_price\"]");
    price.DisplayFormat = {TfrxFormatKind::fkNumeric, "%2.2n"};
    price.Align = TfrxAlign::baRight;
    TfrxMemoView& bound = f.AddMemo("Bound", "[frxDBDataset1.\"list_price\"] ignored");
    bound.DataSet = &f.dataset;
    bound.DataField = "item_id";
    f.AddMemo("Static", "no [brackets here");

    ASSERT_TRUE(f.report.PrepareReport());
    ASSERT_EQ(f.report.PreparedPageCount(), 1);
    EXPECT_EQ(f.Composed("Price"), "MVR 1,234.50");
    EXPECT_EQ(f.Composed("Bound"), "A-1"); // a bound object takes the field, not its content
    EXPECT_EQ(f.Composed("Static"), "no [brackets here");
    // Right-aligned on a 47 mm printable area.
    EXPECT_DOUBLE_EQ(f.report.PreparedPage()->FindObject("Price")->Left, 47 * 3.77953 - 60);

    // The template keeps its stored content and box.
    EXPECT_EQ(price.Memo, "MVR [frxDBDataset1.\"list_price\"]");
    EXPECT_EQ(price.Left, 0);
    EXPECT_EQ(bound.Memo, "[frxDBDataset1.\"list_price\"] ignored");

    // A new composition replaces the page and shows the row as it is now.
    f.row.Set("list_price", QVariant());
    f.row.Set("item_id", QVariant());
    f.report.PrepareReport();
    EXPECT_EQ(f.Composed("Price"), "MVR 0.00");
    EXPECT_EQ(f.Composed("Bound"), "");
}

TEST(Report, EvaluatesFieldReferencesLiteralsAndRejectsTheRest) {
    Fixture f;
    f.row.Set("item_id", "X 1 ");
    const struct {
        const char* expression;
        QVariant expected;
    } cases[] = {
        {"frxDBDataset1.\"item_id\"", QString("X 1 ")}, // as stored, not trimmed
        {"<frxDBDataset1.\"item_id\">", QString("X 1 ")},
        {" frxDBDataset1.item_id ", QString("X 1 ")},
        {"frxDBDataset1.\"list_price\"", 0.0}, // null number
        {"'text'", QString("text")},
        {"12.5", 12.5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.report.Calc(c.expression), c.expected) << c.expression;

    EXPECT_THROW(f.report.Calc("frxDBDataset1.\"nope\""), std::runtime_error);
    EXPECT_THROW(f.report.Calc("Other.\"item_id\""), std::runtime_error);
    EXPECT_THROW(f.report.Calc("1 +"), std::runtime_error);
}

TEST(Report, AFailedCompositionLeavesNoPageToPrint) {
    Fixture f;
    f.AddMemo("Fine", "[frxDBDataset1.\"item_id\"]");
    ASSERT_TRUE(f.report.PrepareReport());
    f.AddMemo("Broken", "[frxDBDataset1.\"missing\"]");
    EXPECT_THROW(f.report.PrepareReport(), std::runtime_error);
    EXPECT_EQ(f.report.PreparedPage(), nullptr);
}
