/*
 * Records each setup and answers through `answer`, or else confirms the presets unchanged. It
 * installs itself on construction and puts the previous dialog back on destruction.
 */
#include "platform/ui/PrintDialogRecorder.h"

namespace bp::platform {

PrintDialogRecorder::PrintDialogRecorder() : previous_(installPrintDialogs(this)) {}

PrintDialogRecorder::~PrintDialogRecorder() {
    installPrintDialogs(previous_);
}

PrintDialogChoice PrintDialogRecorder::presets(const PrintDialogSetup& setup) {
    // Values are listed in PrintDialogChoice's field order: printer, copies, collate, fromPage,
    // toPage.
    return {setup.printer, setup.copies, setup.collate, setup.fromPage, setup.toPage};
}

std::optional<PrintDialogChoice> PrintDialogRecorder::ask(const PrintDialogSetup& setup) {
    // The setup is stored before answering, so opened() also lists dialogs that get cancelled.
    opened_.append(setup);
    return answer ? answer(setup) : std::optional(presets(setup));
}

} // namespace bp::platform
