/*
 * Composes a report's single page from copies of its template objects and evaluates the small
 * expression language those objects use. PrepareReport clones each object and points it at this
 * report and its dataset. It then aligns the copies across the printable width and lets each one
 * fill itself in stored order. Calc and PrepareReport both resolve datasets through GetDataSet.
 */
#include "report/TfrxReport.h"

#include "report/Alignment.h"

#include <QRegularExpression>
#include <stdexcept>

namespace bp::report {

TfrxReport::TfrxReport(QString name)
    : Name(std::move(name)), ScriptText(QStringLiteral("begin\n\nend.")), dataPage_(QStringLiteral("Data")),
      page_(QStringLiteral("Page1")) {}

TfrxReport::~TfrxReport() = default;

TfrxView& TfrxReport::AddObject(std::unique_ptr<TfrxView> object) {
    // The report is set before the page takes ownership, so the object can evaluate expressions
    // through this report from the moment it is added.
    object->Report = this;
    return page_.Add(std::move(object));
}

TfrxDataSet* TfrxReport::GetDataSet(const QString& userName) const {
    for (TfrxDataSet* ds : DataSets)
        if (ds && ds->UserName.compare(userName, Qt::CaseInsensitive) == 0) return ds;
    return nullptr;
}

bool TfrxReport::PrepareReport() {
    // The old page is dropped first, so a throw from GetData below leaves no prepared page rather
    // than a stale one.
    prepared_.reset();
    auto page = std::make_unique<TfrxPreparedPage>();
    page->PaperWidth = page_.PaperWidth;
    page->PaperHeight = page_.PaperHeight;
    page->PaperSize = page_.PaperSize;
    page->Orientation = page_.Orientation;
    page->LeftMargin = page_.LeftMargin;
    page->RightMargin = page_.RightMargin;
    page->TopMargin = page_.TopMargin;
    page->BottomMargin = page_.BottomMargin;

    // The composition works on copies, so the template keeps its stored
    // contents and boxes whatever happens below.
    std::vector<TfrxView*> views;
    for (const auto& object : page_.Objects) {
        std::unique_ptr<TfrxView> copy = object->Clone();
        copy->Report = this;
        // A binding carried over by the clone is kept. Otherwise the name is looked up, and the
        // pointer stays null when no dataset matches.
        if (!copy->DataSet && !copy->DataSetName.isEmpty()) copy->DataSet = GetDataSet(copy->DataSetName);
        views.push_back(copy.get());
        page->Objects.push_back(std::move(copy));
    }
    // Every copy is aligned before any of them is filled, so all placement is settled before data
    // arrives.
    AlignObjects(views, page_.PrintableWidth());
    for (TfrxView* v : views)
        v->GetData();
    prepared_ = std::move(page);
    return true;
}

QVariant TfrxReport::Calc(const QString& expression) const {
    QString expr = expression.trimmed();
    // For example, " <Items."name"> " is trimmed and unwrapped to Items."name".
    if (expr.size() >= 2 && expr.startsWith(u'<') && expr.endsWith(u'>')) expr = expr.mid(1, expr.size() - 2).trimmed();

    static const QRegularExpression field(
        QStringLiteral(R"re(^([A-Za-z_]\w*)\s*\.\s*(?:"([^"]*)"|([A-Za-z_]\w*))$)re"));
    if (const QRegularExpressionMatch m = field.match(expr); m.hasMatch()) {
        if (TfrxDataSet* ds = GetDataSet(m.captured(1))) {
            const QString name = m.captured(2).isNull() ? m.captured(3) : m.captured(2);
            const QVariant value = ds->Value(name);
            return value.isNull() ? NullValueFor(ds->FieldDef(name).FieldType) : value;
        }
    }
    // If the text is not a known dataset field, 'abc' or "abc" yields abc and 12.5 yields a
    // double. Anything else throws, quoting the caller's original text.
    if (expr.size() >= 2 && (expr.front() == u'\'' || expr.front() == u'"') && expr.back() == expr.front())
        return expr.mid(1, expr.size() - 2);
    bool ok = false;
    const double number = expr.toDouble(&ok);
    if (ok) return number;
    throw std::runtime_error(QStringLiteral("Cannot evaluate expression \"%1\"").arg(expression).toStdString());
}

} // namespace bp::report
