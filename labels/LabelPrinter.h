#pragma once

#include <QString>
#include <QStringList>

namespace bp::report {
class TfrxReport;
}

namespace bp::labels {

// The printing side of the program: prints prepared templates through the
// print dialog and keeps the one current printer that every template shares.
//
// The current printer is settled when printing is first used: the system's
// default printer, or the first installed printer when the default is not
// among them. After that it is whichever printer a print selected by name or
// the operator confirmed in the dialog; it is never reset, so the printer
// chosen for one label is offered for the next, whatever its template.
class LabelPrinter {
public:
    // Prints `report`'s prepared page:
    //  1. no printer installed: the message "No printers installed on your
    //     system", nothing printed;
    //  2. the template's print settings are remembered;
    //  3. its printer name, looked up among the installed printers ignoring
    //     case, becomes the current printer when installed ("Default", an empty
    //     or an unknown name leave the current printer as it is);
    //  4. the print dialog opens on the current printer with the template's
    //     presets; cancelling restores the printer preselected and ends here;
    //  5. the confirmed printer becomes current, and copies, collation and page
    //     range apply to this print;
    //  6. the page is printed on paper of the label's size, or the message
    //     "Printer selected is not valid" when the printer cannot be used;
    //  7. the remembered print settings come back (the current printer stays).
    // Errors of the printing system reach the caller.
    void Print(report::TfrxReport& report);

    // The current printer (settled on first use); empty while no printer is installed.
    QString CurrentPrinter();

private:
    void Settle(const QStringList& installed);

    QString current_;
    bool settled_ = false;
};

} // namespace bp::labels
