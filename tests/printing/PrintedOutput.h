#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <string>
#include <vector>

// What a printer queue produced, read with independent tools: poppler for the
// PDF printer's files, plain text for the label printer's ZPL.
namespace bp::printing_test {

struct PdfFacts {
    int pages = 0;
    QSizeF pageMm; // the first page's size
};
// pdfinfo's page count and page size; pages 0 when the file cannot be read.
PdfFacts readPdf(const QString& path);

// The first page rasterised at `dpi` (pdftoppm) and read by the barcode decoder:
// the barcode's content, or empty when there is none.
std::string decodePdfBarcode(const QString& path, int dpi = 203);

// Every page the same way, in order: each page's barcode content, or empty.
std::vector<std::string> decodePdfBarcodes(const QString& path, int dpi = 203);

struct ZplFacts {
    int labels = 0;     // labels the printer would feed: formats times their print quantity
    int widthDots = 0;  // ^PW of the first label
    int heightDots = 0; // rows of the first label's graphic
};
ZplFacts readZpl(const QByteArray& zpl);

// The first graphic the ZPL stores (~DG, compressed hex) as the printer would
// print its dots: 8-bit grey, 0 a dot, 255 none, one pixel a dot; null when
// there is none.
QImage zplDots(const QByteArray& zpl);

// Every graphic the ZPL stores, in order, the same way.
std::vector<QImage> zplGraphics(const QByteArray& zpl);

// ZplDots read by the barcode decoder: the content, or empty.
std::string decodeZplBarcode(const QByteArray& zpl);

// Every graphic's barcode, in order: the content, or empty.
std::vector<std::string> decodeZplBarcodes(const QByteArray& zpl);

} // namespace bp::printing_test
