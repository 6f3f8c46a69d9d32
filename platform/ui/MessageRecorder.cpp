/*
 * Installs itself as the operator message set on construction and puts the previous set back on
 * destruction. Recorders therefore nest when destroyed in reverse order. Each shown box is
 * appended to a list that the getters filter by kind.
 */
#include "platform/ui/MessageRecorder.h"

namespace bp::platform {

MessageRecorder::MessageRecorder() : previous_(installOperatorMessages(this)) {}

MessageRecorder::~MessageRecorder() {
    installOperatorMessages(previous_);
}

void MessageRecorder::record(const Box& box) {
    // The box is stored before onShow runs, so the callback already finds it in boxes().
    boxes_.append(box);
    if (onShow) onShow(box);
}

QStringList MessageRecorder::texts(Kind kind) const {
    QStringList out;
    for (const Box& box : boxes_)
        if (box.kind == kind) out << box.text;
    return out;
}

} // namespace bp::platform
