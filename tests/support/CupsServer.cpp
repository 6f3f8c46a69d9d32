/*
 * Runs a private cupsd for one test, out of a temporary folder whose configuration start() writes
 * from the two templates. start() then polls the scheduler's socket until it answers and points
 * CUPS_SERVER and libcups at it. Queues are made by running lpadmin, which finds the scheduler
 * through that variable, so start() must come first. PDF queues share one cups-pdf configuration
 * file per server in /etc/cups, which stop() removes together with the folder. waitForJobs and
 * jobCount query the same scheduler through CUPS_HTTP_DEFAULT.
 */
#include "tests/support/CupsServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cups/cups.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bp::test {
namespace {

// cups-pdf reads its configuration from this folder only, by the name in the
// queue's device URI: cups-pdf:/NAME reads cups-pdf-NAME.conf. Ours are named
// after the process, so one left behind by a killed test can be told apart.
const QString kCupsPdfFolder = QStringLiteral("/etc/cups");
// removeStaleCupsPdfConfigs lists files by this prefix and matches them with a regex of the same
// shape, so the two must change together.
const QString kCupsPdfPrefix = QStringLiteral("cups-pdf-bptest-");

// The scheduler listens on its own socket only and lets anyone in: it lives
// for one test, in a folder only that test knows. No job limit, so benchmarks
// can queue as many as they like.
constexpr const char* kSchedulerConf = R"(LogLevel warn
Listen @DIR@/cups.sock
Browsing No
WebInterface No
MaxJobs 0
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

// Everything the scheduler keeps lives under the folder; programs and data are the system's.
constexpr const char* kFilesConf = R"(ServerRoot @DIR@
RequestRoot @DIR@/spool
TempDir @DIR@/tmp
CacheDir @DIR@/cache
StateDir @DIR@/state
AccessLog @DIR@/log/access_log
ErrorLog @DIR@/log/error_log
PageLog @DIR@/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
FileDevice Yes
Sandboxing Relaxed
)";

// Succeeds only when the file opens and every byte is written.
bool writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Removes the cups-pdf configurations of test processes that are gone.
void removeStaleCupsPdfConfigs() {
    // The first capture is the pid of the process that wrote the file. Names without that shape
    // are skipped.
    static const QRegularExpression name(QStringLiteral("^cups-pdf-bptest-(\\d+)-\\d+\\.conf$"));
    for (const QString& file : QDir(kCupsPdfFolder).entryList({kCupsPdfPrefix + '*'}, QDir::Files)) {
        const QRegularExpressionMatch m = name.match(file);
        if (!m.hasMatch()) continue;
        const pid_t pid = m.captured(1).toInt();
        // Signal 0 only probes for the process. Only ESRCH proves it is gone, so a file whose
        // owner exists but cannot be signalled stays.
        if (::kill(pid, 0) == -1 && errno == ESRCH) QFile::remove(kCupsPdfFolder + '/' + file);
    }
}

bool schedulerAnswers(const QByteArray& socket) {
    // This is one attempt over the local socket (port 0, blocking), giving up after 200 ms. The
    // caller's loop does the retrying.
    http_t* http = httpConnect2(socket.constData(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 200, nullptr);
    if (!http) return false;
    httpClose(http);
    return true;
}

} // namespace

CupsServer::CupsServer() = default;

CupsServer::~CupsServer() {
    stop();
}

// `why` is written without a null check, so callers must pass a string.
bool CupsServer::available(QString* why) {
    if (!QFileInfo(QStringLiteral("/usr/sbin/cupsd")).isExecutable()) {
        *why = QStringLiteral("cupsd is not installed");
        return false;
    }
    if (!QFileInfo::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf"))) {
        *why = QStringLiteral("the cups-pdf backend is not installed");
        return false;
    }
    if (::geteuid() != 0) {
        *why = QStringLiteral("a private scheduler runs its backends as root: run the tests as root");
        return false;
    }
    return true;
}

bool CupsServer::start(QString* error) {
    // A second start() on a running server does nothing.
    if (cupsd_) return true;
    if (!available(error)) return false;
    removeStaleCupsPdfConfigs();
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/bp-cups-XXXXXX"));
    if (!dir_->isValid()) {
        *error = QStringLiteral("cannot make a temporary folder");
        return false;
    }
    const QString d = dir_->path();
    // The scheduler's filters run as lp: they need to get through the folder
    // and to write temporary files.
    ::chmod(QFile::encodeName(d).constData(), 0755);
    // The first five folders are named in cups-files.conf. pdf and cups-pdf-spool are named in the
    // cups-pdf configuration, and zpl is named in zplFile().
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "ppd", "pdf", "zpl", "cups-pdf-spool"})
        QDir(d).mkdir(QString::fromLatin1(sub));
    ::chmod(QFile::encodeName(d + "/tmp").constData(), 01777);

    QByteArray schedulerConf = kSchedulerConf;
    QByteArray filesConf = kFilesConf;
    const QByteArray dir = QFile::encodeName(d);
    // QByteArray::replace edits in place and returns the array, so each template is filled before
    // it is written.
    const bool written = writeFile(d + "/cupsd.conf", schedulerConf.replace("@DIR@", dir)) &&
                         writeFile(d + "/cups-files.conf", filesConf.replace("@DIR@", dir));
    if (!written) {
        *error = QStringLiteral("cannot write the scheduler's configuration");
        return false;
    }

    cupsd_ = std::make_unique<QProcess>();
    // cupsd's stderr shows up in the test output, and its stdout is discarded.
    cupsd_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    cupsd_->setStandardOutputFile(QProcess::nullDevice());
    // A test that crashes or is killed takes its scheduler with it.
    cupsd_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // -f keeps cupsd in the foreground, so the QProcess tracks the scheduler itself and not a
    // parent that exits at once.
    cupsd_->start(QStringLiteral("/usr/sbin/cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), d + "/cupsd.conf",
                                                      QStringLiteral("-s"), d + "/cups-files.conf"});
    if (!cupsd_->waitForStarted(5000)) {
        *error = QStringLiteral("cannot start cupsd");
        cupsd_.reset();
        return false;
    }
    // The socket path comes from dir_, which exists by this point.
    const QByteArray socket = QFile::encodeName(this->socket());
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms. It fails early if cupsd has exited, or after 10 s.
    while (!schedulerAnswers(socket)) {
        if (cupsd_->state() != QProcess::Running || clock.hasExpired(10000)) {
            *error = QStringLiteral("cupsd did not come up; see %1/log/error_log").arg(d);
            stop();
            return false;
        }
        QThread::msleep(20);
    }
    // The environment variable reaches child programs such as lpadmin. cupsSetServer covers
    // libcups calls made by this process.
    qputenv("CUPS_SERVER", socket);
    cupsSetServer(socket.constData());
    return true;
}

// Sends SIGTERM first and kills only after 5 s. The cups-pdf file is removed by hand because it
// lies outside the temporary folder. Resetting dir_ deletes that folder.
void CupsServer::stop() {
    if (cupsd_) {
        cupsd_->terminate();
        if (!cupsd_->waitForFinished(5000)) {
            cupsd_->kill();
            cupsd_->waitForFinished(2000);
        }
        cupsd_.reset();
    }
    if (!pdfConfig_.isEmpty()) {
        QFile::remove(pdfConfig_);
        pdfConfig_.clear();
    }
    dir_.reset();
}

// These paths are empty before start(), and again after stop().
QString CupsServer::socket() const {
    return dir_ ? dir_->path() + QStringLiteral("/cups.sock") : QString();
}

QString CupsServer::pdfFolder() const {
    return dir_ ? dir_->path() + QStringLiteral("/pdf") : QString();
}

QString CupsServer::zplFile(const QString& name) const {
    return dir_ ? dir_->path() + QStringLiteral("/zpl/") + name + QStringLiteral(".zpl") : QString();
}

bool CupsServer::lpadmin(const QStringList& args, QString* error) {
    QProcess p;
    // Merged channels put both of lpadmin's output streams into the failure message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("lpadmin"), args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(2000);
        *error = QStringLiteral("lpadmin did not finish in time");
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("lpadmin %1 failed: %2").arg(args.join(' '), QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

bool CupsServer::addPdfQueue(const QString& name, QString* error) {
    if (!cupsd_) {
        *error = QStringLiteral("the scheduler is not running");
        return false;
    }
    // `serial` is shared by every CupsServer in the process. Together with the pid, it keeps
    // configuration names unique.
    static int serial = 0;
    if (pdfConfig_.isEmpty()) {
        // For example, pid 4321 and serial 1 give /etc/cups/cups-pdf-bptest-4321-1.conf. Later PDF
        // queues on this server reuse the same file.
        const QString config = kCupsPdfPrefix + QStringLiteral("%1-%2").arg(::getpid()).arg(++serial);
        pdfConfig_ = kCupsPdfFolder + '/' + config + QStringLiteral(".conf");
        const QByteArray d = QFile::encodeName(dir_->path());
        if (!writeFile(pdfConfig_, "Out " + d + "/pdf\nAnonDirName " + d + "/pdf\nSpool " + d +
                                       "/cups-pdf-spool\nLog " + d + "/log\nLabel 1\n")) {
            *error = QStringLiteral("cannot write %1").arg(pdfConfig_);
            // Clearing the path lets the next call try again with a new name.
            pdfConfig_.clear();
            return false;
        }
    }
    // mid(9) drops the "cups-pdf-" prefix: "cups-pdf-bptest-4321-1" becomes the URI
    // cups-pdf:/bptest-4321-1, from which cups-pdf finds that file again.
    const QString uri = QStringLiteral("cups-pdf:/") + QFileInfo(pdfConfig_).completeBaseName().mid(9);
    return lpadmin({"-p", name, "-E", "-v", uri, "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"}, error);
}

bool CupsServer::addZplQueue(const QString& name, QString* error) {
    if (!cupsd_) {
        *error = QStringLiteral("the scheduler is not running");
        return false;
    }
    return lpadmin({"-p", name, "-E", "-v", "file://" + zplFile(name), "-m", "drv:///sample.drv/zebra.ppd"}, error);
}

bool CupsServer::setDefault(const QString& name, QString* error) {
    return lpadmin({"-d", name}, error);
}

bool CupsServer::removeQueue(const QString& name, QString* error) {
    return lpadmin({"-x", name}, error);
}

int CupsServer::jobCount() const {
    cups_job_t* jobs = nullptr;
    // CUPS_WHICHJOBS_ALL counts completed jobs too. An error returns -1, which std::max turns into
    // 0.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return std::max(count, 0);
}

// Polls every 20 ms over all jobs ever queued. A stopped or aborted job fails the wait, even an
// earlier one; the last such job found is the one named. Pending, held and processing jobs keep it
// waiting. Needs a started server, because the error message reads dir_.
bool CupsServer::waitForJobs(QString* error, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
        bool busy = false;
        QString failed;
        for (int i = 0; i < count; ++i) {
            if (jobs[i].state == IPP_JSTATE_STOPPED || jobs[i].state == IPP_JSTATE_ABORTED)
                failed =
                    QStringLiteral("job %1 on %2 failed").arg(jobs[i].id).arg(QString::fromLocal8Bit(jobs[i].dest));
            else if (jobs[i].state < IPP_JSTATE_CANCELED)
                busy = true;
        }
        cupsFreeJobs(count, jobs);
        if (!failed.isEmpty()) {
            *error = failed + QStringLiteral("; see %1/log/error_log").arg(dir_->path());
            return false;
        }
        if (!busy) return true;
        if (clock.hasExpired(timeoutMs)) {
            *error = QStringLiteral("jobs still printing after %1 ms").arg(timeoutMs);
            return false;
        }
        QThread::msleep(20);
    }
}

QStringList CupsServer::pdfFiles() const {
    QStringList files;
    // QDir::Time sorts newest first, and Reversed turns that into oldest first.
    for (const QFileInfo& f :
         QDir(pdfFolder()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
        files << f.absoluteFilePath();
    return files;
}

QByteArray CupsServer::zplOutput(const QString& name) const {
    QFile file(zplFile(name));
    // Empty until the queue has written its file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace bp::test
