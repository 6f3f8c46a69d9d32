#include "platform/print/PdfPageBox.h"

#include <QRegularExpression>
#include <QString>
#include <optional>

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

// Rewrites every "/MediaBox [0 0 W H]" in `pdf` into the exact box `next()`
// gives for it (nothing: the box stays), keeping the length.
template <class NextPage>
int fixBoxes(QByteArray& pdf, NextPage next) {
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox \[(0 0 ([0-9.]+) ([0-9.]+))\])"));
    int fixed = 0;
    if (!pdf.contains("/MediaBox")) return fixed;
    const QString text = QString::fromLatin1(pdf);
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const std::optional<QSizeF> paper = next();
        if (!paper) continue;
        const double roundedHeight = m.captured(3).toDouble();
        // The drawing's top-left corner is the rounded page's: keep the top
        // edge at the rounded height and move the bottom edge up (or down).
        QByteArray exact = "0 " + compact(roundedHeight - paper->height()) + ' ' + compact(paper->width()) + ' ' +
                           compact(roundedHeight);
        const qsizetype length = m.capturedLength(1);
        if (exact.size() > length) continue; // cannot happen with Qt's six-decimal boxes; the rounded box stays
        exact.append(QByteArray(length - exact.size(), ' '));
        pdf.replace(m.capturedStart(1), length, exact);
        ++fixed;
    }
    return fixed;
}

// Output is passed on in blocks of this size; a line longer than this (a
// binary stream) is passed on but for its last bytes, which could start a box.
constexpr qsizetype kBlock = 256 * 1024;
constexpr qsizetype kLongestBox = 64;

} // namespace

int fixPdfMediaBoxes(QByteArray& pdf, double widthPt, double heightPt) {
    return fixBoxes(pdf, [&] { return std::optional(QSizeF(widthPt, heightPt)); });
}

PdfPageBoxFilter::PdfPageBoxFilter(QIODevice* target) : target_(target) {
    open(QIODevice::WriteOnly);
}

PdfPageBoxFilter::~PdfPageBoxFilter() = default;

void PdfPageBoxFilter::addPage(double widthPt, double heightPt) {
    pages_.emplace_back(widthPt, heightPt);
}

qint64 PdfPageBoxFilter::writeData(const char* data, qint64 size) {
    if (failed_) return -1;
    held_.append(data, size);
    if (const qsizetype lineEnd = held_.lastIndexOf('\n'); lineEnd >= 0)
        release(lineEnd + 1);
    else if (held_.size() > kBlock)
        release(held_.size() - kLongestBox);
    if (out_.size() >= kBlock && !passOn()) return -1;
    return size;
}

void PdfPageBoxFilter::release(qsizetype end) {
    QByteArray part = held_.left(end);
    held_.remove(0, end);
    fixBoxes(part, [this]() -> std::optional<QSizeF> {
        if (pages_.empty()) return std::nullopt;
        const QSizeF paper = pages_.front();
        pages_.pop_front();
        return paper;
    });
    out_.append(part);
}

bool PdfPageBoxFilter::passOn() {
    for (qsizetype done = 0; done < out_.size();) {
        const qint64 n = target_->write(out_.constData() + done, out_.size() - done);
        if (n <= 0) {
            failed_ = true;
            setErrorString(target_->errorString());
            return false;
        }
        done += n;
    }
    out_.clear();
    return true;
}

bool PdfPageBoxFilter::finish() {
    if (failed_) return false;
    release(held_.size());
    return passOn();
}

} // namespace bp::platform
