#pragma once

#include "report/DisplayFormat.h"
#include "report/ReportObject.h"
#include "report/TextFont.h"

#include <QString>

namespace bp::report {

// A text object: its content with expressions between "[" and "]", filled in
// from the report's data, laid out in its box from the top left and cut at the
// box's inner edge.
class TextObject : public ReportObject {
public:
    // Inner gaps and line spacing, in layout units.
    static constexpr double kGapX = 2;
    static constexpr double kGapY = 1;
    static constexpr double kLineSpacing = 2;

    QString text; // the content; after composition, the final text
    TextFont font;
    DisplayFormat displayFormat;
    bool wordWrap = true;
    // Whether the text is cut at the text area; only a test looks past it.
    bool clipped = true;

    // A bound object takes the field's text; any other keeps its content with
    // each expression replaced by its formatted value.
    void fillData(const ReportData& data) override;

    void draw(QPainter& painter, const DeviceMapping& mapping) const override;

    std::unique_ptr<ReportObject> clone() const override;

    // The text as drawn: through Windows-1252 for the Ansi character set.
    QString drawnText() const;
};

} // namespace bp::report
