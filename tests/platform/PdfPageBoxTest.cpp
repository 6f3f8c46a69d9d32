#include "platform/print/PdfPageBox.h"

#include <QBuffer>
#include <algorithm>
#include <gtest/gtest.h>

using bp::platform::fixPdfMediaBoxes;

TEST(PdfMediaBox, NarrowsEveryPageToTheExactPaperWithoutMovingAByte) {
    // 30 x 20 mm: 85.039370 x 56.692913 pt, which Qt writes as 85 x 57.
    QByteArray pdf = "1 0 obj\n<< /Type /Page\n/MediaBox [0 0 85.000000 57.000000]\n>>\n"
                     "2 0 obj\n<< /Type /Page\n/MediaBox [0 0 85.000000 57.000000]\n>>\nxref\n";
    const qsizetype size = pdf.size();
    const qsizetype xref = pdf.indexOf("xref");
    EXPECT_EQ(fixPdfMediaBoxes(pdf, 30 / 25.4 * 72, 20 / 25.4 * 72), 2);
    EXPECT_EQ(pdf.size(), size);
    EXPECT_EQ(pdf.indexOf("xref"), xref);
    // The top edge stays at 57 pt, where the drawing's origin is; the box is 56.692913 pt high.
    EXPECT_EQ(pdf.count("/MediaBox [0 .307087 85.03937 57  ]"), 2) << pdf.constData();
}

// Written through the filter in pieces of any size, each page's box narrowed to
// its own paper, the rest byte for byte.
TEST(PdfMediaBox, FilterNarrowsEachPageToItsPaperWhateverThePieces) {
    const QByteArray pdf = "1 0 obj\n<< /Type /Page\n/MediaBox [0 0 85.000000 57.000000]\n>>\nstream\n\x01\x02/Me\n"
                           "2 0 obj\n<< /Type /Page\n/MediaBox [0 0 170.000000 113.000000]\n>>\nxref\n";
    const QByteArray expected = QByteArray(pdf)
                                    .replace("0 0 85.000000 57.000000", "0 .307087 85.03937 57  ")
                                    .replace("0 0 170.000000 113.000000", "0 -.385827 170.07874 113 ");
    for (const int piece : {1, 2, 3, 7, 16, 64, 1000}) {
        QBuffer target;
        target.open(QIODevice::WriteOnly);
        bp::platform::PdfPageBoxFilter filter(&target);
        filter.addPage(30 / 25.4 * 72, 20 / 25.4 * 72);
        filter.addPage(60 / 25.4 * 72, 40 / 25.4 * 72);
        for (qsizetype at = 0; at < pdf.size(); at += piece)
            ASSERT_EQ(filter.write(pdf.mid(at, piece)), std::min<qsizetype>(piece, pdf.size() - at));
        ASSERT_TRUE(filter.finish());
        EXPECT_EQ(target.data(), expected) << "pieces of " << piece;
    }
}
