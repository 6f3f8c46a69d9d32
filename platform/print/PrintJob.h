#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QString>

namespace bp::platform {

// The printing system refused a job or could not be reached; the message is its own.
class PrintJobError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "PrintJobError"; }
};

struct PrintJobOptions {
    QString title;  // the job's name in the queue
    int copies = 1; // 1 to 999
    bool collate = true;
    // The paper, as the printing system names a custom size: "Custom.30x20mm".
    QString pageSize;
};

// The printing system's name for a paper of `widthMm` x `heightMm`, to the
// hundredth of a millimetre: "Custom.30x20mm", "Custom.50.5x25mm".
QString customPageSize(double widthMm, double heightMm);

// Hands a PDF document to `printer`'s queue (an instance, "queue/instance",
// prints on its queue) and returns the job's id once the queue holds the whole
// document. Throws PrintJobError when the job is refused.
int submitPdf(const QString& printer, const QByteArray& pdf, const PrintJobOptions& options);

// The same for a document of any length in a file: `document` is an open
// descriptor of it, read from its current position to its end as the job
// streams to the queue.
int submitPdfFile(const QString& printer, int document, const PrintJobOptions& options);

} // namespace bp::platform
