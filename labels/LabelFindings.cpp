/*
 * Checks a composed label page at a device resolution and turns whatever would print wrongly into
 * findings the operator can read. inspectLabel maps the page to device dots and pairs each page
 * object, by index, with the template's shows entry. Barcodes always go through inspectBarcode.
 * Text objects go through inspectText only when they show the item id, the barcode number or a
 * price. Text is measured with font metrics on a one-pixel image that carries the device
 * resolution, so the sizes match what the device draws.
 */
#include "labels/LabelFindings.h"

#include "barcode/BarcodeObject.h"
#include "labels/LabelTemplates.h"
#include "report/PageDrawing.h"
#include "report/ReportPage.h"
#include "report/TextObject.h"
#include "report/Units.h"

#include <QFontMetricsF>
#include <QImage>

namespace bp::labels {
namespace {

// A glyph's outline may reach this far past the text area's edge before the
// cut shows: less than half a dot covered stays white on a printer's dots.
constexpr double kInkTolerance = 0.5;

QString dpiText(double dpi) {
    return QString::number(report::roundToInt(dpi));
}

// A device of that resolution for measuring text, as the label's image or the
// printer's dots would be.
QImage measuringDevice(double dpiX, double dpiY) {
    // Only the resolution matters here: QFontMetricsF built on this image measures at its dots per
    // meter.
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(report::dotsPerMeter(dpiX));
    device.setDotsPerMeterY(report::dotsPerMeter(dpiY));
    return device;
}

// Whether the object shows something the operator relies on being whole.
bool mustShowWhole(LabelField field) {
    return field == LabelField::ItemId || field == LabelField::BarcodeNumber || field == LabelField::Price ||
           field == LabelField::WholesalePrice;
}

void inspectText(const report::TextObject& object, LabelField field, const report::DeviceMapping& mapping,
                 const QImage& device, std::vector<LabelFinding>& findings) {
    const report::TextPlacement p = object.place(mapping, &device);
    // When no lines were placed, there is nothing to check.
    if (p.lines.empty()) return;
    const QFontMetricsF metrics(p.font, &device);
    const double right = p.area.left() + p.area.width(); // the first pixel past the area
    const double bottom = p.area.top() + p.area.height();
    // Gives the right edge of a string's ink: its tight bounds scaled by the placement's
    // horizontal stretch, measured from the area's left.
    const auto inkRight = [&](const QString& s) {
        return p.area.left() + metrics.tightBoundingRect(s).right() * p.stretch;
    };
    const QString what = fieldName(field);

    QStringList shown;
    int hidden = 0;
    bool cutBottom = false;
    std::optional<QString> cutRight; // the whole line that is cut
    QString rightShown;              // and what of it shows
    for (const report::TextPlacement::Line& line : p.lines) {
        // Blank lines carry no ink, so they count as neither shown nor hidden.
        if (line.text.trimmed().isEmpty()) continue;
        const QRectF ink = metrics.tightBoundingRect(line.text);
        const double baseline = line.top + p.ascent;
        // A line counts as hidden when it starts below the area, or when its ink top comes within
        // half a dot of the bottom. With the bottom at 100, an ink top at 99.6 is hidden and one
        // at 99.4 is shown.
        if (line.top > p.area.bottom() || baseline + ink.top() >= bottom - kInkTolerance) {
            ++hidden;
            continue;
        }
        shown << line.text;
        // The line is shown, but its ink bottom passes the bottom plus 0.5 (e.g. 100.6 against a
        // bottom of 100), so its lower part is cut.
        if (baseline + ink.bottom() > bottom + kInkTolerance) cutBottom = true;
        // Only the first line cut at the right is reported. Its text is shortened one character at
        // a time until the ink fits, which gives the part that shows; that part may be empty.
        if (!cutRight && inkRight(line.text) > right + kInkTolerance) {
            cutRight = line.text;
            qsizetype n = line.text.size();
            while (n > 0 && inkRight(line.text.left(n)) > right + kInkTolerance)
                --n;
            rightShown = line.text.left(n);
        }
    }

    const QString name = object.name;
    // Findings come out in a fixed order: the right cut, then hidden lines, then the bottom cut.
    if (cutRight)
        findings.push_back({FindingKind::TextCutRight, name,
                            QStringLiteral("%1 cut at the right of its box: only \"%2\" of \"%3\" shows")
                                .arg(what, rightShown.trimmed(), cutRight->trimmed())});
    if (hidden > 0) {
        // When no line shows at all, the text says the field does not show rather than quoting an
        // empty part.
        const QString text = shown.isEmpty() ? QStringLiteral("%1 does not show: it falls below its box").arg(what)
                                             : QStringLiteral("%1 shows only \"%2\": the rest falls below its box")
                                                   .arg(what, shown.join(u' ').trimmed());
        findings.push_back({FindingKind::TextLinesHidden, name, text});
    }
    if (cutBottom)
        findings.push_back(
            {FindingKind::TextCutBottom, name, QStringLiteral("%1 cut at the bottom of its box").arg(what)});
}

} // namespace

std::optional<LabelFinding> inspectBarcode(const barcode::BarcodeObject& object, const report::DeviceMapping& mapping) {
    const std::optional<barcode::ModuleFit> fit = object.moduleFit(mapping);
    if (!fit) {
        return LabelFinding{
            FindingKind::BarcodeNotEncoded, object.name,
            QStringLiteral("barcode cannot be encoded: \"%1\" prints instead of bars").arg(object.failure())};
    }
    // A barcode at a vertical angle lays its modules along the device's Y axis, so the resolution
    // named is dpiY.
    const QString dpi = dpiText(barcode::isVerticalAngle(object.rotation) ? mapping.dpiY() : mapping.dpiX());
    switch (fit->sizing) {
    case barcode::ModuleSizing::TooLong:
        return LabelFinding{FindingKind::BarcodeTooLong, object.name,
                            QStringLiteral("barcode too long for its box at %1 dpi: it prints without bars").arg(dpi)};
    // Modules two or more whole dots wide give no finding; exactly one dot is marginal.
    case barcode::ModuleSizing::WholeDots:
        if (fit->dots == 1)
            return LabelFinding{FindingKind::BarcodeMarginal, object.name,
                                QStringLiteral("barcode modules are 1 dot wide at %1 dpi: may not scan").arg(dpi)};
        return std::nullopt;
    // A stretched module fit gives no finding.
    case barcode::ModuleSizing::Stretched:
        return std::nullopt;
    }
    // This is reached only for a sizing value outside the cases above.
    return std::nullopt;
}

std::vector<LabelFinding> inspectLabel(const LabelTemplate& label, const report::ReportPage& page, double dpiX,
                                       double dpiY) {
    std::vector<LabelFinding> findings;
    // A resolution that is not positive gives no findings. NaN also fails this comparison, so it
    // is treated the same way.
    if (!(dpiX > 0 && dpiY > 0)) return findings;
    const report::DeviceMapping mapping = report::pageMapping(page, {dpiX, dpiY, 0, 0});
    const QImage device = measuringDevice(dpiX, dpiY);
    for (std::size_t i = 0; i < page.objects.size(); ++i) {
        const report::ReportObject& object = *page.objects[i];
        // Objects past the end of the template's shows list count as Description, which
        // mustShowWhole rejects, so their text is not checked.
        const LabelField field = i < label.shows.size() ? label.shows[i] : LabelField::Description;
        // A barcode is checked whatever field it shows. The text check applies only to text
        // objects whose field must show whole.
        if (const auto* symbol = dynamic_cast<const barcode::BarcodeObject*>(&object)) {
            if (std::optional<LabelFinding> finding = inspectBarcode(*symbol, mapping))
                findings.push_back(std::move(*finding));
        } else if (const auto* text = dynamic_cast<const report::TextObject*>(&object); text && mustShowWhole(field)) {
            inspectText(*text, field, mapping, device, findings);
        }
    }
    return findings;
}

QStringList findingTexts(const std::vector<LabelFinding>& findings) {
    QStringList texts;
    for (const LabelFinding& f : findings)
        texts << f.text;
    return texts;
}

} // namespace bp::labels
