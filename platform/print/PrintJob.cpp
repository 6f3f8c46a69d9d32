#include "platform/print/PrintJob.h"

#include <cups/cups.h>

namespace bp::platform {
namespace {

// The options of one job, freed when this goes out of scope.
class JobOptions {
public:
    ~JobOptions() { cupsFreeOptions(count_, options_); }
    void add(const char* name, const QByteArray& value) {
        count_ = cupsAddOption(name, value.constData(), count_, &options_);
    }
    int count() const { return count_; }
    cups_option_t* options() const { return options_; }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

[[noreturn]] void refuse(const char* what) {
    throw PrintJobError(std::string(what) + ": " + cupsLastErrorString());
}

} // namespace

QString customPageSize(double widthMm, double heightMm) {
    return QStringLiteral("Custom.%1x%2mm").arg(QString::number(widthMm, 'g', 8), QString::number(heightMm, 'g', 8));
}

int submitPdf(const QString& printer, const QByteArray& pdf, const PrintJobOptions& options) {
    const QByteArray queue = printer.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray title = options.title.toUtf8();

    // The paper goes as PageSize: given only as media, the scheduler maps a
    // custom size to whole points (a 20 mm label arrives 19.76 mm high),
    // while a custom PageSize in millimetres reaches the driver unrounded.
    JobOptions job;
    if (!options.pageSize.isEmpty()) job.add("PageSize", options.pageSize.toLatin1());
    if (options.copies > 1) {
        job.add("copies", QByteArray::number(options.copies));
        job.add("Collate", options.collate ? "True" : "False");
    }

    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(), job.count(), job.options());
    if (id <= 0) refuse("The printing system refused the job");
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), id, title.constData(), CUPS_FORMAT_PDF, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) != HTTP_STATUS_CONTINUE) {
        const std::string reason = cupsLastErrorString();
        cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), id, 0);
        throw PrintJobError("The printing system did not take the label: " + reason);
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        refuse("The printing system did not take the label");
    return id;
}

} // namespace bp::platform
