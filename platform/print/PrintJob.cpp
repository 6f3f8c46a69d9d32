#include "platform/print/PrintJob.h"

#include "platform/FileDescriptor.h"

#include <cups/cups.h>
#include <sys/mman.h>
#include <unistd.h>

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
    // The library streams the document from a descriptor; an anonymous
    // in-memory file spares the disk.
    const FileDescriptor document(::memfd_create("label.pdf", MFD_CLOEXEC));
    if (document.get() < 0 || ::write(document.get(), pdf.constData(), size_t(pdf.size())) != pdf.size() ||
        ::lseek(document.get(), 0, SEEK_SET) != 0)
        throw PrintJobError("Cannot hold the label for the printing system");
    return submitPdfFile(printer, document.get(), options);
}

int submitPdfFile(const QString& printer, int document, const PrintJobOptions& options) {
    const QByteArray queue = printer.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray resource = "/printers/" + queue;

    // The paper goes as PageSize: given only as media, the scheduler maps a
    // custom size to whole points (a 20 mm label arrives 19.76 mm high),
    // while a custom PageSize in millimetres reaches the driver unrounded.
    JobOptions job;
    if (!options.pageSize.isEmpty()) job.add("PageSize", options.pageSize.toLatin1());
    if (options.copies > 1) {
        job.add("copies", QByteArray::number(options.copies));
        job.add("Collate", options.collate ? "True" : "False");
    }

    // One Print-Job request carrying the document: the scheduler answers once
    // it holds the whole job. (The library's create-job call first fetches
    // every attribute of the printer, which costs more than the label.)
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "%s", resource.constData());
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, options.title.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
    cupsEncodeOptions(request, job.count(), job.options());

    ipp_t* response = cupsDoIORequest(CUPS_HTTP_DEFAULT, request, resource.constData(), document, -1);
    int id = 0;
    if (response && cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
        if (ipp_attribute_t* attr = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER)) id = ippGetInteger(attr, 0);
    ippDelete(response);
    if (id <= 0) refuse("The printing system refused the job");
    return id;
}

} // namespace bp::platform
