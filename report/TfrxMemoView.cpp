#include "report/TfrxMemoView.h"

#include "platform/text/AnsiCodePage.h"
#include "report/ExpressionText.h"
#include "report/LabelFonts.h"
#include "report/TextLayout.h"
#include "report/Units.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace bp::report {
namespace {

// Letters that no installed font holds are shown as a white square, one per
// letter (a combining mark left over goes with its letter). Left to the text
// engine, a run of such letters in a script that needs shaping (Thaana, the
// Indic scripts) is drawn as empty boxes together with the spaces, digits and
// punctuation after it, so "200" after a Dhivehi word would vanish.
QString ShowMissingLetters(const QString& text, const QFontMetricsF& metrics) {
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

int TfrxFont::PointSize() const {
    return RoundHalfAway(std::abs(Height) * PointsPerInch / UnitsPerInch);
}

QFont TfrxFont::DeviceFont(double dpi) const {
    QFont f(LabelFontFamily(Name));
    f.setPixelSize(std::max(1, RoundToInt(PointSize() * dpi / PointsPerInch)));
    f.setBold(Style & TfrxFontStyle::fsBold);
    f.setItalic(Style & TfrxFontStyle::fsItalic);
    f.setUnderline(Style & TfrxFontStyle::fsUnderline);
    f.setStrikeOut(Style & TfrxFontStyle::fsStrikeOut);
    // Glyphs advance by their design widths, as measured for line breaking.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

TfrxMemoView::TfrxMemoView() = default;

std::unique_ptr<TfrxView> TfrxMemoView::Clone() const {
    return std::unique_ptr<TfrxView>(new TfrxMemoView(*this));
}

QString TfrxMemoView::FormatData(const QVariant& value) const {
    return FormatValue(value, DisplayFormat, Report ? Report->FormatLocale() : QLocale());
}

void TfrxMemoView::GetData() {
    TfrxView::GetData();
    if (IsDataField()) {
        QVariant value = DataSet->Value(DataField);
        if (value.isNull()) value = NullValueFor(DataSet->FieldDef(DataField).FieldType);
        Memo = FormatData(value);
        return;
    }
    if (!AllowExpressions) return;
    const QStringList delimiters = ExpressionDelimiters.split(u',');
    const QChar open = delimiters.value(0).isEmpty() ? u'[' : delimiters.value(0)[0];
    const QChar close = delimiters.value(1).isEmpty() ? u']' : delimiters.value(1)[0];
    Memo = SubstituteExpressions(
        Memo, [this](const QString& expr) { return FormatData(Calc(expr)); }, open, close);
}

QString TfrxMemoView::DrawnText() const {
    return Font.Charset == TfrxCharset::ANSI_CHARSET ? bp::platform::throughAnsi(Memo) : Memo;
}

void TfrxMemoView::Draw(QPainter& Canvas, double ScaleX, double ScaleY, double OffsetX, double OffsetY) {
    const TfrxDeviceBox box = DeviceBox(ScaleX, ScaleY, OffsetX, OffsetY);
    DrawBackground(Canvas, box);

    const int gapX = RoundToInt(ScaleX * GapX);
    const int gapY = RoundToInt(ScaleY * GapY);
    const QRect area(QPoint(box.X0 + gapX, box.Y0 + gapY), QPoint(box.X1 - gapX - 1, box.Y1 - gapY - 1));
    if (!Memo.isEmpty() && (!Clipped || (area.width() > 0 && area.height() > 0))) {
        const QFont font = Font.DeviceFont(ScaleY * UnitsPerInch);
        const QFontMetricsF widths(font, Canvas.device());
        const QString text = ShowMissingLetters(DrawnText(), widths);
        const QFontMetrics metrics(font, Canvas.device());
        // The font's height follows the vertical resolution; on a device whose
        // dots are not square the glyphs are drawn narrowed or widened by the
        // ratio of the two, so that the text keeps its shape on paper.
        const double stretch = ScaleX / ScaleY;
        const auto width = [&widths, stretch](const QString& s) { return widths.horizontalAdvance(s) * stretch; };
        const QStringList lines = BreakLines(text, WordWrap, area.width(), width);
        // Lines follow each other by the font's ascent plus descent plus the
        // line spacing; each line's top is kept on a whole device pixel, at a
        // rounded distance from the first line's.
        const double advance = metrics.ascent() + metrics.descent() + LineSpacing * ScaleY;
        const double blockHeight = lines.size() * advance - LineSpacing * ScaleY;
        int top = area.top();
        if (VAlign == TfrxVAlign::vaBottom)
            top = area.top() + RoundToInt(area.height() - blockHeight);
        else if (VAlign == TfrxVAlign::vaCenter)
            top = area.top() + RoundToInt((area.height() - blockHeight) / 2);
        Canvas.save();
        if (Clipped) Canvas.setClipRect(area);
        Canvas.setFont(font);
        Canvas.setPen(Font.Color.isValid() ? Font.Color : QColor(Qt::black));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int lineTop = top + RoundToInt(i * advance);
            if (Clipped && lineTop > area.bottom()) break;
            int x = area.left();
            if (HAlign == TfrxHAlign::haRight)
                x = area.left() + RoundToInt(area.width() - width(lines[i]));
            else if (HAlign == TfrxHAlign::haCenter)
                x = area.left() + RoundToInt((area.width() - width(lines[i])) / 2);
            const QPoint baseline(x, lineTop + metrics.ascent());
            if (stretch == 1.0) {
                Canvas.drawText(baseline, lines[i]);
            } else {
                Canvas.save();
                Canvas.translate(baseline);
                Canvas.scale(stretch, 1.0);
                Canvas.drawText(QPoint(0, 0), lines[i]);
                Canvas.restore();
            }
        }
        Canvas.restore();
    }
    DrawFrame(Canvas, box, ScaleX, ScaleY);
}

} // namespace bp::report
