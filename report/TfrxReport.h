#pragma once

#include "report/ExpressionEvaluator.h"
#include "report/TfrxDataSet.h"
#include "report/TfrxPage.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <memory>

namespace bp::report {

struct TfrxPrintOptions {
    QString Printer = QStringLiteral("Default"); // no particular printer: the current one
    int PrintOnSheet = 0;
    // The print dialog's presets.
    bool ShowDialog = true;
    int Copies = 1;
    bool Collate = true;
    int FromPage = 0; // 0: all pages
    int ToPage = 0;
};

// A report: a data page, one report page without bands, the datasets it reads,
// and the page it composed last. Each label template is one report.
class TfrxReport : public ExpressionEvaluator {
public:
    explicit TfrxReport(QString name = {});
    ~TfrxReport() override;
    TfrxReport(const TfrxReport&) = delete;
    TfrxReport& operator=(const TfrxReport&) = delete;

    QString Name;
    QList<TfrxDataSet*> DataSets; // not owned
    TfrxPrintOptions PrintOptions;
    bool DotMatrixReport = false;
    QString ScriptText;
    // The separators numbers are formatted with; the user's regional settings by default.
    QLocale Locale;

    TfrxDataPage& DataPage() { return dataPage_; }
    TfrxReportPage& Page1() { return page_; }
    const TfrxReportPage& Page1() const { return page_; }

    // Places an object on the report page and makes this report its owner.
    TfrxView& AddObject(std::unique_ptr<TfrxView> object);

    // Composes the page from the datasets' current rows: copies of the page's
    // objects are aligned, then filled one after the other in stored order.
    // Exactly one page results; it replaces the previous one. The report's own
    // objects are left as stored, and no dataset is moved or closed. An error
    // while filling leaves no prepared page and reaches the caller.
    bool PrepareReport();

    // The page composed last, or null before the first composition.
    TfrxPreparedPage* PreparedPage() const { return prepared_.get(); }
    int PreparedPageCount() const { return prepared_ ? 1 : 0; }

    TfrxDataSet* GetDataSet(const QString& userName) const;

    // Evaluates a field reference `Dataset."field"` (also `Dataset.field`, or
    // either wrapped in "<" and ">"), a quoted string or a number. A null field
    // gives its type's empty value: empty text or 0.
    QVariant Calc(const QString& expression) const override;
    QLocale FormatLocale() const override { return Locale; }

private:
    TfrxDataPage dataPage_;
    TfrxReportPage page_;
    std::unique_ptr<TfrxPreparedPage> prepared_;
};

} // namespace bp::report
