/*
 * Runs a Python TDS server script as a SQL Server test double and learns its port from the
 * "LISTENING" line on standard output. start() makes a temporary folder for the request log and
 * remembers the flags and data file. launch() runs the script with those, and startAgain
 * relaunches on the port already learnt. freeze and thaw suspend and resume the process with
 * signals, and log() parses the JSON-lines log from the folder.
 */
#include "tests/support/SqlServerDouble.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <sys/types.h>

namespace bp::test {

SqlServerDouble::SqlServerDouble() = default;

SqlServerDouble::~SqlServerDouble() {
    stop();
}

QString SqlServerDouble::directory() {
    // The build supplies the folder. It counts as installed only if tds_server.py is there.
    const QString dir = QStringLiteral(BP_SQLSERVER_DOUBLE_DIR);
    return QFileInfo(dir + QStringLiteral("/tds_server.py")).isFile() ? QDir(dir).absolutePath() : QString();
}

QString SqlServerDouble::defaultDataFile() {
    const QString dir = directory();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/data.json");
}

bool SqlServerDouble::start(QString* error, const QStringList& flags, const QString& dataFile) {
    // Resetting the port makes launch ask the script for a free one. Each start gets a new folder,
    // so the log begins empty.
    stop();
    port_ = 0;
    if (directory().isEmpty()) {
        *error = QStringLiteral("the SQL Server test double is not installed at " BP_SQLSERVER_DOUBLE_DIR);
        return false;
    }
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/bp-tds-XXXXXX"));
    flags_ = flags;
    dataFile_ = dataFile.isEmpty() ? defaultDataFile() : dataFile;
    return launch(error);
}

bool SqlServerDouble::startAgain(QString* error) {
    if (!dir_ || port_ == 0) {
        *error = QStringLiteral("the SQL Server test double was never started");
        return false;
    }
    // stop() keeps dir_ and port_, so the relaunch reuses the same port and log file.
    stop();
    return launch(error);
}

// Runs the server on port_ (0: a free one, read back from its first line).
bool SqlServerDouble::launch(QString* error) {
    process_ = std::make_unique<QProcess>();
    process_->setWorkingDirectory(directory());
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->start(QStringLiteral("python3"),
                    QStringList{QStringLiteral("tds_server.py"), QStringLiteral("--port"), QString::number(port_),
                                QStringLiteral("--data"), dataFile_, QStringLiteral("--log"),
                                dir_->filePath(QStringLiteral("log.jsonl"))} +
                        flags_);
    if (!process_->waitForStarted(5000)) {
        *error = QStringLiteral("cannot start python3");
        return false;
    }
    QByteArray out;
    // Output is gathered for at most 10 s. Each wait uses the time left, but at least 1 ms,
    // because a wait of 0 would return at once.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (!process_->waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())))) break;
        out += process_->readAllStandardOutput();
        const qsizetype at = out.indexOf("LISTENING 127.0.0.1:");
        const qsizetype end = at < 0 ? -1 : out.indexOf('\n', at);
        // end > at holds only once a newline has followed the marker.
        if (end > at) {
            port_ = out.mid(at + 20, end - at - 20).trimmed().toInt();
            return port_ > 0;
        }
    }
    *error = QStringLiteral("the SQL Server test double did not start: ") +
             QString::fromUtf8(out + process_->readAllStandardError());
    // Both streams are read into the error before stop() discards the process.
    stop();
    return false;
}

void SqlServerDouble::stop() {
    if (process_) {
        if (process_->state() != QProcess::NotRunning) {
            // The process is killed outright, with no shutdown request.
            process_->kill();
            process_->waitForFinished(5000);
        }
        process_.reset();
    }
}

void SqlServerDouble::freeze() {
    // SIGSTOP suspends the process without closing its sockets, so clients stop getting answers
    // until thaw().
    sendSignal(SIGSTOP);
}

void SqlServerDouble::thaw() {
    sendSignal(SIGCONT);
}

void SqlServerDouble::sendSignal(int number) {
    if (process_ && process_->state() != QProcess::NotRunning)
        ::kill(static_cast<pid_t>(process_->processId()), number);
}

QString SqlServerDouble::server() const {
    // Host and port separated by a comma is the SQL Server form of a server address.
    return QStringLiteral("127.0.0.1,%1").arg(port_);
}

QList<QJsonObject> SqlServerDouble::log() const {
    QList<QJsonObject> records;
    if (!dir_) return records;
    QFile file(dir_->filePath(QStringLiteral("log.jsonl")));
    if (!file.open(QIODevice::ReadOnly)) return records;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Blank lines are skipped. A line that is not a JSON object becomes an empty object.
        if (!line.trimmed().isEmpty()) records << QJsonDocument::fromJson(line).object();
    }
    return records;
}

} // namespace bp::test
