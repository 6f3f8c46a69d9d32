#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;
class QTemporaryDir;

namespace bp::test {

// A private CUPS scheduler for tests: configuration, spool, logs and output
// under a temporary folder, reached through its own socket, never the
// machine's queues. start() points this process at it (CUPS_SERVER, before
// anything here talks to CUPS) and so every program the test starts. stop() or
// the destructor ends the scheduler and removes everything it made. Every wait
// is bounded.
class CupsServer {
public:
    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Whether a scheduler can be run here: cupsd, the cups-pdf backend and root
    // (the scheduler runs its backends as root and its filters as lp).
    static bool available(QString* why);

    // Returns false and sets `error` when the scheduler cannot be started.
    bool start(QString* error);
    void stop();

    // A PDF printer (cups-pdf) whose files land in pdfFolder().
    bool addPdfQueue(const QString& name, QString* error);
    // A 203-dpi ZPL label printer (CUPS's Zebra sample driver) writing into zplFile(name).
    bool addZplQueue(const QString& name, QString* error);
    bool setDefault(const QString& name, QString* error);
    bool removeQueue(const QString& name, QString* error);

    // Waits until every job has left the queues. False when one failed or the
    // time ran out (`error` says which).
    bool waitForJobs(QString* error, int timeoutMs = 30000);
    // The number of jobs the scheduler has been given so far.
    int jobCount() const;

    QString socket() const;
    QString pdfFolder() const;
    // The PDF files written so far, oldest first.
    QStringList pdfFiles() const;
    QString zplFile(const QString& name) const;
    QByteArray zplOutput(const QString& name) const;

private:
    bool lpadmin(const QStringList& args, QString* error);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> cupsd_;
    QString pdfConfig_; // the cups-pdf configuration this server's PDF queues read
};

} // namespace bp::test
