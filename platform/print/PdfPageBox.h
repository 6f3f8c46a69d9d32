#pragma once

#include <QByteArray>

namespace bp::platform {

// Qt's PDF writer keeps page sizes in whole points (a 30 x 20 mm page would be
// 85 x 57 pt instead of 85.04 x 56.69 pt), while a label printer needs the
// paper exactly. Rewrites every "/MediaBox [0 0 W H]" of such a document into
// the exact box of `widthPt` x `heightPt`, anchored at the top left where the
// drawing expects it, without changing the length of the data, so every byte
// offset of the file stays valid. Returns the number of boxes fixed.
int fixPdfMediaBoxes(QByteArray& pdf, double widthPt, double heightPt);

} // namespace bp::platform
