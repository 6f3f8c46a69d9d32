#pragma once

#include "report/DisplayFormat.h"
#include "report/ReportObject.h"
#include "report/TextFont.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

class QPaintDevice;

namespace bp::report {

// Where a text object's lines land on a device: what its drawing paints and
// what an inspection of the label measures, from one computation.
struct TextPlacement {
    struct Line {
        QString text; // as drawn: through the code page, missing letters shown as squares
        int top = 0;  // device pixels
    };
    QRect area;              // the text area: the box inset by the gaps
    QFont font;              // the font on the device
    int ascent = 0;          // the font's ascent on the device, whole pixels; a line's baseline is its top plus this
    double stretch = 1;      // horizontal scale of the glyphs where the device's dots are not square
    std::vector<Line> lines; // every line of the text, those below the area included
};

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

    // The lines of the text as draw() lays them out on `device` (whose
    // resolution the mapping describes). Nothing is cut here: the lines and
    // the area tell what the drawing cuts.
    TextPlacement place(const DeviceMapping& mapping, const QPaintDevice* device) const;

    std::unique_ptr<ReportObject> clone() const override;

    // The text as drawn: through Windows-1252 for the Ansi character set.
    QString drawnText() const;
};

} // namespace bp::report
