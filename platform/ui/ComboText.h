#pragma once

#include <QString>

class QComboBox;

namespace bp::platform {

// Shows `text` in a combo box with an editable text, as stored, also when the
// list does not hold it. When it is one of the list's entries (exactly, case
// included) that entry becomes the current one, so the arrow keys and the
// drop-down list go on from it instead of from the top.
void showComboText(QComboBox& box, const QString& text);

} // namespace bp::platform
