#pragma once

#include "platform/Error.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace bp::platform {

// The print system's scheduler cannot be reached: it is not running, or the
// server it is configured to use does not answer. The message names the
// scheduler tried, a socket path or a host and port: "Cannot reach the print
// system at /run/cups/cups.sock".
class PrintSystemUnreachable : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "PrintSystemUnreachable"; }
};

// The printers installed on this system, in the order the printing system
// lists them. A queue's instance shows as "queue/instance". Throws
// PrintSystemUnreachable when the scheduler cannot be asked, so that no
// printers and no print system are told apart.
QStringList installedPrinters();

// The system's default printer (the user's own choice first), or empty when
// none is set.
QString defaultPrinter();

// The resolution, in dots per inch across and down, that a printer's driver
// prints at unless told otherwise; an empty size when the printer names none.
// Nothing when no such printer is installed (or the printing system cannot be
// reached), so the answer also tells whether the printer can be used.
std::optional<QSize> printerResolution(const QString& printer);

} // namespace bp::platform
