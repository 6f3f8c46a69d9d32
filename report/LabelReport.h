#pragma once

#include "report/ReportPage.h"

#include <QString>

namespace bp::report {

class ReportData;

// A report as a label template holds it: its component name ("faxR30x20") and
// one page without bands. Composition never changes it.
class LabelReport {
public:
    explicit LabelReport(QString name = {}) : name(std::move(name)) {}
    LabelReport(LabelReport&&) = default;
    LabelReport& operator=(LabelReport&&) = default;

    QString name;
    ReportPage page;

    // Composes the page from the data's current rows: copies of the objects
    // are aligned, then filled one after the other in stored order. Exactly one
    // page results, whatever the number of rows beneath. An error while filling
    // reaches the caller.
    ReportPage compose(const ReportData& data) const;
};

} // namespace bp::report
