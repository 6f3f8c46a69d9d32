#include "platform/print/PdfPageBox.h"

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
