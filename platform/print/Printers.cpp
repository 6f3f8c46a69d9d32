/*
 * Lists the printing system's destinations, finds the default one, and asks the scheduler for one
 * queue's default resolution. Destinations holds the list that cupsGetDests2 returns and frees it
 * on scope exit. installedPrinters and defaultPrinter both walk that list and name each entry
 * through destinationName. printerResolution sends its own Get-Printer-Attributes request,
 * addressed by the queue part of a "queue/instance" name only.
 */
#include "platform/print/Printers.h"

#include <cups/cups.h>

namespace bp::platform {
namespace {

// An instance joins its queue after a slash, so instance draft of queue office reads
// "office/draft"; the code that addresses a queue takes back the part before the slash.
QString destinationName(const cups_dest_t& dest) {
    QString name = QString::fromLocal8Bit(dest.name);
    if (dest.instance) name += u'/' + QString::fromLocal8Bit(dest.instance);
    return name;
}

// The destinations, freed when this goes out of scope.
class Destinations {
public:
    // dests_ is declared before count_, so its nullptr default is applied before cupsGetDests2
    // fills it; declared the other way round, that default would overwrite the fetched list.
    Destinations() : count_(cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_)) {}
    ~Destinations() { cupsFreeDests(count_, dests_); }

    // No destination because the scheduler did not answer, rather than none set up.
    bool unreachable() const { return count_ == 0 && cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE; }
    // A copy would free the same list a second time.
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    const cups_dest_t* begin() const { return dests_; }
    const cups_dest_t* end() const { return dests_ + count_; }

private:
    cups_dest_t* dests_ = nullptr;
    int count_ = 0;
};

// The scheduler the library talks to: a local socket's path, or host and port.
QString schedulerAddress() {
    const QString server = QString::fromLocal8Bit(cupsServer());
    // A path starting with a slash is a local socket, which has no port to add.
    if (server.startsWith(u'/')) return server;
    return server + u':' + QString::number(ippPort());
}

} // namespace

QStringList installedPrinters() {
    const Destinations destinations;
    // This runs straight after the fetch, because cupsLastError reports the most recent call.
    if (destinations.unreachable())
        throw PrintSystemUnreachable(
            QStringLiteral("Cannot reach the print system at %1").arg(schedulerAddress()).toStdString());
    QStringList names;
    for (const cups_dest_t& dest : destinations)
        names << destinationName(dest);
    return names;
}

QString defaultPrinter() {
    for (const cups_dest_t& dest : Destinations())
        if (dest.is_default) return destinationName(dest);
    return {};
}

std::optional<QSize> printerResolution(const QString& printer) {
    const QByteArray queue = printer.section(u'/', 0, 0).toLocal8Bit();
    // An empty name asks the scheduler nothing and reads as no such printer.
    if (queue.isEmpty()) return std::nullopt;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-resolution-default"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    std::optional<QSize> dpi;
    // Any status up to ok-conflicting counts as an answer; an empty QSize then tells a printer
    // that names no resolution apart from nullopt.
    if (response && cupsLastError() <= IPP_STATUS_OK_CONFLICTING) {
        dpi = QSize();
        if (ipp_attribute_t* attr = ippFindAttribute(response, "printer-resolution-default", IPP_TAG_RESOLUTION)) {
            int down = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            const int across = ippGetResolution(attr, 0, &down, &units);
            // Dots per centimetre become dots per inch: 118 per cm gives qRound(299.72), which is
            // 300.
            dpi = units == IPP_RES_PER_CM ? QSize(qRound(across * 2.54), qRound(down * 2.54)) : QSize(across, down);
        }
    }
    ippDelete(response);
    return dpi;
}

} // namespace bp::platform
