#include "tests/printing/PrintedOutput.h"

#include "tests/support/BarcodeDecoder.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace bp::printing_test {
namespace {

QByteArray Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(2000);
        return {};
    }
    return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

} // namespace

PdfFacts ReadPdf(const QString& path) {
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {path}));
    PdfFacts facts;
    if (const auto m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info); m.hasMatch())
        facts.pages = m.captured(1).toInt();
    if (const auto m = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
        m.hasMatch())
        facts.pageMm = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * (25.4 / 72);
    return facts;
}

std::string DecodePdfBarcode(const QString& path, int dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    Run(QStringLiteral("pdftoppm"), {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", path, stem});
    QImage page(stem + QStringLiteral(".png"));
    if (page.isNull()) return {};
    page = page.convertToFormat(QImage::Format_Grayscale8);
    const test_support::DecodedBarcode code =
        test_support::decodeLinear(page.constBits(), page.width(), page.height(), int(page.bytesPerLine()));
    return code.found ? code.bytes : std::string();
}

ZplFacts ReadZpl(const QByteArray& zpl) {
    const QString text = QString::fromLatin1(zpl);
    ZplFacts facts;
    // Each format (^XA ... ^XZ) that recalls the graphic prints one label, ^PQ times.
    static const QRegularExpression format(QStringLiteral(R"(\^XA((?:(?!\^XZ).)*\^XG(?:(?!\^XZ).)*)\^XZ)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression quantity(QStringLiteral(R"(\^PQ(\d+))"));
    for (auto it = format.globalMatch(text); it.hasNext();) {
        const QString body = it.next().captured(1);
        const auto q = quantity.match(body);
        facts.labels += q.hasMatch() ? q.captured(1).toInt() : 1;
    }
    if (const auto m = QRegularExpression(QStringLiteral(R"(\^PW(\d+))")).match(text); m.hasMatch())
        facts.widthDots = m.captured(1).toInt();
    // ~DGname,total bytes,bytes per row,
    if (const auto m = QRegularExpression(QStringLiteral(R"(~DG[^,]*,(\d+),(\d+),)")).match(text); m.hasMatch())
        facts.heightDots = m.captured(1).toInt() / m.captured(2).toInt();
    return facts;
}

} // namespace bp::printing_test
