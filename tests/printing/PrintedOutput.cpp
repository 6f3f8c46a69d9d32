/*
 * Reads what the private print queues produced, so tests can check real output. PDF page counts
 * and sizes come from pdfinfo's text, and PDF barcodes come from pages that pdftoppm renders to
 * gray PNGs. ZPL facts and barcodes come from the raw ZPL text: each ~DG graphic download is
 * unpacked from hex with run-length counts into a one-byte-per-dot image, given a white margin and
 * passed to decodeLinear. External tools run through run(). A timeout or failure there yields
 * empty output, which shows up as missing facts or empty barcodes rather than as an exception.
 */
#include "tests/printing/PrintedOutput.h"

#include "tests/support/BarcodeDecoder.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

namespace bp::printing_test {
namespace {

// Waits up to 30 seconds. On timeout it kills the tool and waits up to 2 seconds more so the
// process ends with this QProcess. Only standard output of a zero exit is returned.
QByteArray run(const QString& program, const QStringList& args) {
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

PdfFacts readPdf(const QString& path) {
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {path}));
    PdfFacts facts;
    if (const auto m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info); m.hasMatch())
        facts.pages = m.captured(1).toInt();
    // pdfinfo gives points. Multiplying by 25.4/72 gives millimetres, so 85.04 x 56.69 pts reads
    // as about 30 x 20 mm.
    if (const auto m = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
        m.hasMatch())
        facts.pageMm = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * (25.4 / 72);
    return facts;
}

namespace {

// Converting to Grayscale8 gives decodeLinear one byte per pixel. bytesPerLine is passed as the
// stride because rows may be padded.
std::string decodeImage(QImage image) {
    if (image.isNull()) return {};
    image = image.convertToFormat(QImage::Format_Grayscale8);
    const test_support::DecodedBarcode code =
        test_support::decodeLinear(image.constBits(), image.width(), image.height(), int(image.bytesPerLine()));
    return code.found ? code.bytes : std::string();
}

} // namespace

std::string decodePdfBarcode(const QString& path, int dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    // -singlefile renders only the first page, to stem plus ".png". If the render fails, QImage is
    // null and decodeImage returns "".
    run(QStringLiteral("pdftoppm"), {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", path, stem});
    return decodeImage(QImage(stem + QStringLiteral(".png")));
}

std::vector<std::string> decodePdfBarcodes(const QString& path, int dpi) {
    QTemporaryDir dir;
    run(QStringLiteral("pdftoppm"), {"-r", QString::number(dpi), "-gray", "-png", path, dir.filePath("page")});
    std::vector<std::string> codes;
    // pdftoppm numbers the pages with as many digits as the last one needs.
    QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    // Equal digit counts make name order the same as page order, so codes[i] is page i+1. A page
    // without a readable barcode gives "" and keeps its place.
    for (const QString& page : pages)
        codes.push_back(decodeImage(QImage(dir.filePath(page))));
    return codes;
}

ZplFacts readZpl(const QByteArray& zpl) {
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
    // Only the first ^PW counts. A 40 mm label at 203 dpi gives 40 * 203 / 25.4 ≈ 320 dots.
    if (const auto m = QRegularExpression(QStringLiteral(R"(\^PW(\d+))")).match(text); m.hasMatch())
        facts.widthDots = m.captured(1).toInt();
    // ~DGname,total bytes,bytes per row,
    if (const auto m = QRegularExpression(QStringLiteral(R"(~DG[^,]*,(\d+),(\d+),)")).match(text); m.hasMatch())
        facts.heightDots = m.captured(1).toInt() / m.captured(2).toInt();
    return facts;
}

// The first graphic in the text, or a null image when there is none.
QImage zplDots(const QByteArray& zpl) {
    const std::vector<QImage> graphics = zplGraphics(zpl);
    return graphics.empty() ? QImage() : graphics.front();
}

namespace {

// A graphic's barcode, read with a white margin round it.
std::string decodeGraphic(const QImage& printed);

// Captures: 1 is the total bytes, 2 the bytes per row, 3 the hex data up to the next command.
QImage graphicDots(const QRegularExpressionMatch& m) {
    const int rowBytes = m.captured(2).toInt();
    const int rows = m.captured(1).toInt() / rowBytes;
    const QString data = m.captured(3);

    // Each row is 2 x rowBytes hex digits. A digit may carry a repeat count
    // before it (G-Y: 1-19, g-z: 20-400 in steps of 20, added up); ","
    // ends the row with zeros, "!" with ones, ":" repeats the row before.
    std::vector<QString> hexRows;
    QString row;
    int count = 0;
    const int digits = rowBytes * 2;
    // leftJustified pads a short row with the fill character and cuts a long one to exactly one
    // row. With rowBytes 2, "HF," gives "FF" padded to "FF00", and a following ":" copies that
    // row.
    const auto endRow = [&](QChar fill) {
        row = row.leftJustified(digits, fill, true);
        hexRows.push_back(row);
        row.clear();
    };
    for (const QChar c : data) {
        if (c >= u'G' && c <= u'Y') {
            count += c.unicode() - u'G' + 1;
        } else if (c >= u'g' && c <= u'z') {
            count += (c.unicode() - u'g' + 1) * 20;
        } else if (c == u',') {
            endRow(u'0');
        } else if (c == u'!') {
            endRow(u'F');
        } else if (c == u':') {
            hexRows.push_back(hexRows.empty() ? QString(digits, u'0') : hexRows.back());
        } else if (c.isDigit() || (c >= u'A' && c <= u'F')) {
            row += QString(std::max(count, 1), c);
            count = 0;
            if (row.size() >= digits) endRow(u'0');
        }
    }
    // Fewer decoded rows than the header declares give a null image, which decodes to "". Extra
    // rows are never read.
    if (int(hexRows.size()) < rows) return {};

    // A set bit prints a dot.
    QImage dots(rowBytes * 8, rows, QImage::Format_Grayscale8);
    dots.fill(255);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < rowBytes * 8; ++x) {
            // x/4 picks the hex digit, and 8 >> (x % 4) picks its bit, most significant first. So
            // digit C (1100) blackens dots x and x+1 of its group of four.
            const int nibble = QStringView(hexRows[y]).mid(x / 4, 1).toInt(nullptr, 16);
            if (nibble & (8 >> (x % 4))) dots.scanLine(y)[x] = 0;
        }
    return dots;
}

} // namespace

std::vector<QImage> zplGraphics(const QByteArray& zpl) {
    // [^~^]* ends the data at the next ~ or ^ command. Each download found becomes one image, in
    // text order.
    static const QRegularExpression graphic(QStringLiteral(R"(~DG[^,]*,(\d+),(\d+),([^~^]*))"));
    std::vector<QImage> graphics;
    for (auto it = graphic.globalMatch(QString::fromLatin1(zpl)); it.hasNext();)
        graphics.push_back(graphicDots(it.next()));
    return graphics;
}

std::string decodeZplBarcode(const QByteArray& zpl) {
    const std::vector<std::string> codes = decodeZplBarcodes(zpl);
    return codes.empty() ? std::string() : codes.front();
}

std::vector<std::string> decodeZplBarcodes(const QByteArray& zpl) {
    std::vector<std::string> codes;
    for (const QImage& graphic : zplGraphics(zpl))
        codes.push_back(decodeGraphic(graphic));
    return codes;
}

namespace {

// The graphic is copied row by row into a 16-dot white border, so bars that touch the graphic's
// edge still have white on both sides for the decoder. A null graphic gives "".
std::string decodeGraphic(const QImage& printed) {
    if (printed.isNull()) return {};
    // Black on white, with a white margin round it.
    const int margin = 16;
    QImage dots(printed.width() + 2 * margin, printed.height() + 2 * margin, QImage::Format_Grayscale8);
    dots.fill(255);
    for (int y = 0; y < printed.height(); ++y)
        std::copy_n(printed.constScanLine(y), printed.width(), dots.scanLine(y + margin) + margin);
    const test_support::DecodedBarcode code =
        test_support::decodeLinear(dots.constBits(), dots.width(), dots.height(), int(dots.bytesPerLine()));
    return code.found ? code.bytes : std::string();
}

} // namespace
} // namespace bp::printing_test
