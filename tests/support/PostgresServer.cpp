/*
 * Builds a throwaway PostgreSQL 15 cluster in a temporary folder. It runs initdb and pg_ctl
 * through run(), which switches to the user postgres under root. start() writes a private ODBC
 * configuration and points ODBCSYSINI at it, then initialises the data folder. It then writes
 * postgresql.auto.conf with a free loopback port and starts the server, retrying with a new port
 * if that fails. shutDown and startAgain reuse the cluster and its port, and stop() restores
 * ODBCSYSINI before deleting everything. execute and superuserConnectionInfo reach the server
 * through the socket folder, which is the temporary folder itself.
 */
#include "tests/support/PostgresServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bp::test {
namespace {

// Both availability checks and every command use this fixed version-15 path.
const QString kBin = QStringLiteral("/usr/lib/postgresql/15/bin/");

bool runningAsRoot() {
    return ::geteuid() == 0;
}

} // namespace

// Binds port 0 so the kernel picks a free loopback port, then reads the port back and closes the
// socket. Returns 0 if any step fails.
int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

PostgresServer::PostgresServer() = default;

PostgresServer::~PostgresServer() {
    stop();
}

bool PostgresServer::available() {
    return QFileInfo(kBin + QStringLiteral("initdb")).isExecutable() &&
           QFileInfo(kBin + QStringLiteral("pg_ctl")).isExecutable();
}

// The first element is the program. As root, {"initdb", "-D", x} becomes runuser -u postgres --
// initdb -D x. Error messages still name the first element. Needs dir_, because the process runs
// in that folder.
bool PostgresServer::run(const QStringList& command, QString* error, int timeoutMs) {
    QStringList args = command;
    QString program = args.takeFirst();
    if (runningAsRoot()) {
        args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args;
        program = QStringLiteral("runuser");
    }
    QProcess process;
    process.setWorkingDirectory(dir_->path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForStarted(5000)) {
        *error = QStringLiteral("cannot start %1").arg(program);
        return false;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        *error = QStringLiteral("%1 did not finish in time").arg(command.first());
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("%1 failed: %2").arg(command.first(), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

bool PostgresServer::start(QString* error) {
    if (running_) return true;
    if (!available()) {
        *error = QStringLiteral("PostgreSQL 15 server programs are not installed");
        return false;
    }
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/bp-pg-XXXXXX"));
    if (!dir_->isValid()) {
        *error = QStringLiteral("cannot make a temporary folder");
        return false;
    }
    const QString dir = dir_->path();
    if (runningAsRoot()) {
        const passwd* pw = ::getpwnam("postgres");
        // The postgres user must own the folder, so the data folder and socket can be made inside
        // it.
        if (!pw || ::chown(QFile::encodeName(dir).constData(), pw->pw_uid, pw->pw_gid) != 0) {
            *error = QStringLiteral("cannot hand the temporary folder to the user postgres");
            return false;
        }
    }

    // Private ODBC configuration: the system's drivers, without psqlodbc's comm
    // log (which would write a file to /tmp for every connection).
    QFile system(QStringLiteral("/etc/odbcinst.ini"));
    // If the system file cannot be read, the private driver list is empty.
    QByteArray drivers = system.open(QIODevice::ReadOnly) ? system.readAll() : QByteArray();
    drivers.replace("CommLog=1", "CommLog=0");
    const QString odbcDir = dir + QStringLiteral("/odbc");
    QDir().mkpath(odbcDir);
    QFile odbcinst(odbcDir + QStringLiteral("/odbcinst.ini"));
    QFile odbcIni(odbcDir + QStringLiteral("/odbc.ini"));
    // odbc.ini is left empty, so no data sources are defined.
    if (!odbcinst.open(QIODevice::WriteOnly) || odbcinst.write(drivers) != drivers.size() ||
        !odbcIni.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write the private ODBC configuration");
        return false;
    }
    odbcinst.close();
    odbcIni.close();
    // This saves what ODBCSYSINI was before, for stop() to put back.
    hadOdbcSysIni_ = qEnvironmentVariableIsSet("ODBCSYSINI");
    previousOdbcSysIni_ = qEnvironmentVariable("ODBCSYSINI");
    qputenv("ODBCSYSINI", QFile::encodeName(odbcDir));

    const QString data = dir + QStringLiteral("/data");
    // Local socket connections are trusted, and TCP connections need a password.
    if (!run({kBin + QStringLiteral("initdb"), QStringLiteral("-D"), data, QStringLiteral("-U"),
              QStringLiteral("postgres"), QStringLiteral("--auth-local=trust"),
              QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
              QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
             error))
        return false;

    // A few tries: another process may take the free port before the server binds it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        port_ = freeLoopbackPort();
        // postgresql.auto.conf overrides postgresql.conf. It is rewritten on each attempt with
        // that attempt's port.
        QFile conf(data + QStringLiteral("/postgresql.auto.conf"));
        if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = QStringLiteral("cannot write the server settings");
            return false;
        }
        // QString::arg fills only %1 to %3, so %u in log_line_prefix reaches the server unchanged
        // as the user name. The socket directory is the temporary folder, which
        // superuserConnectionInfo uses as its host.
        conf.write(QStringLiteral("port = %1\n"
                                  "listen_addresses = '127.0.0.1'\n"
                                  "unix_socket_directories = '%2'\n"
                                  "log_statement = '%3'\n"
                                  "log_line_prefix = '[%u] '\n"
                                  "fsync = off\n"
                                  "full_page_writes = off\n"
                                  "max_connections = 20\n"
                                  "shared_buffers = 16MB\n")
                       .arg(port_)
                       .arg(dir)
                       .arg(logStatements_ ? QStringLiteral("all") : QStringLiteral("none"))
                       .toUtf8());
        conf.close();
        if (runningAsRoot()) {
            const passwd* pw = ::getpwnam("postgres");
            // pw is the same user already found above.
            if (::chown(QFile::encodeName(conf.fileName()).constData(), pw->pw_uid, pw->pw_gid) != 0) {
                *error = QStringLiteral("cannot hand the server settings to the user postgres");
                return false;
            }
        }
        // pg_ctl -w returns only once the server accepts connections, so a port taken in the
        // meantime shows up here as a failure and the next attempt picks another port.
        if (pgCtl({QStringLiteral("start")}, error)) {
            running_ = true;
            return true;
        }
    }
    // After three failures, `error` holds the last pg_ctl message, and the folder stays until
    // stop().
    return false;
}

// pg_ctl on this cluster, waiting at most 20 s.
bool PostgresServer::pgCtl(const QStringList& arguments, QString* error) {
    // -l sends server output to server.log for log(), and -w with -t 20 bounds every start and
    // stop at 20 s.
    return run(QStringList{kBin + QStringLiteral("pg_ctl"), QStringLiteral("-D"),
                           dir_->path() + QStringLiteral("/data"), QStringLiteral("-l"),
                           dir_->path() + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-t"),
                           QStringLiteral("20")} +
                   arguments,
               error);
}

bool PostgresServer::shutDown(QString* error) {
    if (!running_) {
        *error = QStringLiteral("the server is not running");
        return false;
    }
    // Fast mode ends open sessions. The data folder and postgresql.auto.conf stay, so startAgain
    // comes back on the same port.
    if (!pgCtl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")}, error)) return false;
    running_ = false;
    return true;
}

bool PostgresServer::startAgain(QString* error) {
    if (running_) return true;
    if (!dir_) {
        *error = QStringLiteral("the cluster was never made");
        return false;
    }
    running_ = pgCtl({QStringLiteral("start")}, error);
    return running_;
}

void PostgresServer::stop() {
    if (running_) {
        QString ignored;
        // Immediate mode skips a clean shutdown. Its outcome is ignored because the folder is
        // deleted next anyway.
        pgCtl({QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")}, &ignored);
        running_ = false;
    }
    if (dir_) {
        // This restores ODBCSYSINI to what start() saw, and the whole branch runs only once a
        // folder was made.
        if (hadOdbcSysIni_)
            qputenv("ODBCSYSINI", previousOdbcSysIni_.toLocal8Bit());
        else
            qunsetenv("ODBCSYSINI");
        dir_.reset(); // removes the folder
    }
}

bool PostgresServer::running() const {
    return running_;
}

bool PostgresServer::execute(const QString& sql, QString* error, const QString& database) {
    if (!running_) {
        *error = QStringLiteral("the server is not running");
        return false;
    }
    // Each call opens and closes its own superuser connection.
    PGconn* conn = PQconnectdb(superuserConnectionInfo(database).toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        *error = QString::fromUtf8(PQerrorMessage(conn));
        PQfinish(conn);
        return false;
    }
    // PQexec accepts several statements and returns the last one's result, so the status checked
    // is that statement's.
    PGresult* result = PQexec(conn, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!ok) *error = QString::fromUtf8(PQresultErrorMessage(result));
    PQclear(result);
    PQfinish(conn);
    return ok;
}

// The superuser comes in through the private socket folder, where the cluster trusts local users.
QString PostgresServer::superuserConnectionInfo(const QString& database) const {
    // libpq treats a host that is a directory as a Unix socket folder. For example,
    // host=/tmp/bp-pg-AbC123 port=54012 uses the socket file named after that port in that folder.
    if (!dir_) return {};
    return QStringLiteral("host=%1 port=%2 user=postgres dbname=%3 connect_timeout=10")
        .arg(dir_->path())
        .arg(port_)
        .arg(database);
}

QString PostgresServer::log() const {
    if (!dir_) return {};
    QFile file(dir_->path() + QStringLiteral("/server.log"));
    // Empty if the server has not written its log yet.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace bp::test
