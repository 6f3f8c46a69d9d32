/*
 * Shows a text in an editable combo box and makes its exact list entry current, if there is one.
 */
#include "platform/ui/ComboText.h"

#include <QComboBox>

namespace bp::platform {

void showComboText(QComboBox& box, const QString& text) {
    // findText gives -1 when there is no match, so no entry is current.
    box.setCurrentIndex(box.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Set after the index, because changing the index replaces the edit text.
    box.setEditText(text);
}

} // namespace bp::platform
