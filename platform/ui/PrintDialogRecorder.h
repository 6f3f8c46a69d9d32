#pragma once

#include "platform/ui/PrintDialog.h"

#include <QList>
#include <functional>

namespace bp::platform {

// Stands in for the real print dialog while it lives: records what every
// dialog opened with and answers through `answer`, which plays the operator
// (by default: confirms the presets as they are). Restores the previous dialog
// on destruction.
class PrintDialogRecorder : public PrintDialogs {
public:
    PrintDialogRecorder();
    ~PrintDialogRecorder() override;
    PrintDialogRecorder(const PrintDialogRecorder&) = delete;
    PrintDialogRecorder& operator=(const PrintDialogRecorder&) = delete;

    std::optional<PrintDialogChoice> ask(const PrintDialogSetup& setup) override;

    // The presets as a choice: what pressing Enter at once would confirm.
    static PrintDialogChoice presets(const PrintDialogSetup& setup);

    std::function<std::optional<PrintDialogChoice>(const PrintDialogSetup&)> answer;
    const QList<PrintDialogSetup>& opened() const { return opened_; }

private:
    QList<PrintDialogSetup> opened_;
    PrintDialogs* previous_;
};

} // namespace bp::platform
