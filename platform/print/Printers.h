#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace bp::platform {

// The printers installed on this system, in the order the printing system
// lists them. A queue's instance shows as "queue/instance".
QStringList installedPrinters();

// The system's default printer (the user's own choice first), or empty when
// none is set.
QString defaultPrinter();

// The resolution, in dots per inch across and down, that a printer's driver
// prints at unless told otherwise; an empty size when the printer names none.
QSize printerResolution(const QString& printer);

} // namespace bp::platform
