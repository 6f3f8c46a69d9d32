#include "report/TextObject.h"

#include "platform/text/AnsiCodePage.h"
#include "report/ExpressionText.h"
#include "report/ReportData.h"
#include "report/TextLayout.h"
#include "report/Units.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace bp::report {
namespace {

// Letters that no installed font holds are shown as a white square, one per
// letter (a combining mark left over goes with its letter). Left to the text
// engine, a run of such letters in a script that needs shaping (Thaana, the
// Indic scripts) is drawn as empty boxes together with the spaces, digits and
// punctuation after it, so "200" after a Dhivehi word would vanish.
QString showMissingLetters(const QString& text, const QFontMetricsF& metrics) {
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; })) return text;
    const char32_t square = metrics.inFontUcs4(0x25A1) ? 0x25A1 : u'?';
    QString out;
    bool replaced = false;
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x100 || metrics.inFontUcs4(c)) {
            out.append(QString::fromUcs4(&c, 1));
            replaced = false;
        } else if (!(replaced && QChar::isMark(c))) {
            out.append(QString::fromUcs4(&square, 1));
            replaced = true;
        }
    }
    return out;
}

} // namespace

std::unique_ptr<ReportObject> TextObject::clone() const {
    return std::make_unique<TextObject>(*this);
}

void TextObject::fillData(const ReportData& data) {
    const auto format = [&](const QVariant& value) { return formatValue(value, displayFormat, data.locale()); };
    if (isBound(data)) {
        const QVariant value = data.field(datasetName, dataField);
        text = format(value.isNull() ? emptyValueFor(value) : value);
        return;
    }
    text = substituteExpressions(text, [&](const QString& expression) { return format(data.evaluate(expression)); });
}

QString TextObject::drawnText() const {
    return font.charset == Charset::Ansi ? platform::throughAnsi(text) : text;
}

TextPlacement TextObject::place(const DeviceMapping& mapping, const QPaintDevice* device) const {
    TextPlacement p;
    const DeviceBox box = deviceBox(mapping);
    const int gapX = roundToInt(mapping.scaleX * kGapX);
    const int gapY = roundToInt(mapping.scaleY * kGapY);
    p.area = QRect(QPoint(box.x0 + gapX, box.y0 + gapY), QPoint(box.x1 - gapX - 1, box.y1 - gapY - 1));
    p.font = font.deviceFont(mapping.dpiY());
    if (text.isEmpty()) return p;

    const QFontMetricsF widths(p.font, device);
    const QString shown = showMissingLetters(drawnText(), widths);
    const QFontMetrics metrics(p.font, device);
    p.ascent = metrics.ascent();
    // The font's height follows the vertical resolution; on a device whose
    // dots are not square the glyphs are drawn narrowed or widened by the
    // ratio of the two, so that the text keeps its shape on paper.
    p.stretch = mapping.scaleX / mapping.scaleY;
    const double stretch = p.stretch;
    const auto width = [&widths, stretch](const QString& s) { return widths.horizontalAdvance(s) * stretch; };
    const QStringList lines = breakLines(shown, wordWrap, p.area.width(), width);
    // Lines follow each other by the font's ascent plus descent plus the line
    // spacing; each line's top is kept on a whole device pixel, at a rounded
    // distance from the first line's.
    const double advance = metrics.ascent() + metrics.descent() + kLineSpacing * mapping.scaleY;
    p.lines.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        p.lines.push_back({lines[i], p.area.top() + roundToInt(i * advance)});
    return p;
}

void TextObject::draw(QPainter& painter, const DeviceMapping& mapping) const {
    drawBackground(painter, deviceBox(mapping));
    const TextPlacement p = place(mapping, painter.device());
    const QRect& area = p.area;
    if (text.isEmpty() || (clipped && (area.width() <= 0 || area.height() <= 0))) return;

    painter.save();
    if (clipped) painter.setClipRect(area);
    painter.setFont(p.font);
    painter.setPen(Qt::black);
    for (const TextPlacement::Line& line : p.lines) {
        if (clipped && line.top > area.bottom()) break;
        const QPoint baseline(area.left(), line.top + p.ascent);
        if (p.stretch == 1.0) {
            painter.drawText(baseline, line.text);
        } else {
            painter.save();
            painter.translate(baseline);
            painter.scale(p.stretch, 1.0);
            painter.drawText(QPoint(0, 0), line.text);
            painter.restore();
        }
    }
    painter.restore();
}

} // namespace bp::report
