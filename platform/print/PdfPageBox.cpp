#include "platform/print/PdfPageBox.h"

#include <QRegularExpression>
#include <QString>

namespace bp::platform {
namespace {

// A number in as few characters as its six decimals need: 0.307087 -> ".307087".
QByteArray compact(double v) {
    QByteArray s = QByteArray::number(v, 'f', 6);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    if (s.startsWith("0."))
        s.remove(0, 1);
    else if (s.startsWith("-0."))
        s.remove(1, 1);
    return s.isEmpty() || s == "-" ? QByteArray("0") : s;
}

} // namespace

int fixPdfMediaBoxes(QByteArray& pdf, double widthPt, double heightPt) {
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox \[(0 0 ([0-9.]+) ([0-9.]+))\])"));
    int fixed = 0;
    const QString text = QString::fromLatin1(pdf);
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double roundedHeight = m.captured(3).toDouble();
        // The drawing's top-left corner is the rounded page's: keep the top
        // edge at the rounded height and move the bottom edge up (or down).
        QByteArray exact =
            "0 " + compact(roundedHeight - heightPt) + ' ' + compact(widthPt) + ' ' + compact(roundedHeight);
        const qsizetype length = m.capturedLength(1);
        if (exact.size() > length) continue; // cannot happen with Qt's six-decimal boxes; the rounded box stays
        exact.append(QByteArray(length - exact.size(), ' '));
        pdf.replace(m.capturedStart(1), length, exact);
        ++fixed;
    }
    return fixed;
}

} // namespace bp::platform
