#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;
class QTemporaryDir;

namespace bp::test {

// The SQL Server test double (a TDS 7.4 server answering from a JSON data file
// and logging every request), run from its own folder next to the project
// (../shared/sqlserver-double). Tests skip where it is absent. The server is
// stopped by its process id when the fixture ends.
class SqlServerDouble {
public:
    SqlServerDouble();
    ~SqlServerDouble();
    SqlServerDouble(const SqlServerDouble&) = delete;
    SqlServerDouble& operator=(const SqlServerDouble&) = delete;

    // The double's folder, or an empty string when it is not there.
    static QString directory();
    // The folder's own data file (database "STORE", login CORADMIN / "secret").
    static QString defaultDataFile();

    // Starts the server on a free loopback port with `flags` (e.g.
    // "--silent", "--refuse-login", "--silent-after-login") and the given data
    // file (the default one when empty). False with `error` set on failure.
    bool start(QString* error, const QStringList& flags = {}, const QString& dataFile = {});
    // Kills the server, as a crash or a restart of the machine would: open
    // connections drop. The port, the flags and the log stay for startAgain().
    void stop();
    // Starts the stopped server again on the same port, with the same flags and
    // data, appending to the same log. False with `error` set on failure.
    bool startAgain(QString* error);

    // Stops and resumes the running server's process: while frozen it accepts
    // nothing and answers nothing, as a server behind a broken network would.
    void freeze();
    void thaw();

    // The port of the running server, or of the stopped one for startAgain().
    int port() const { return port_; }
    // "127.0.0.1,PORT", as a store configuration writes it.
    QString server() const;

    // Every request logged so far, one JSON object each.
    QList<QJsonObject> log() const;

private:
    bool launch(QString* error);
    void sendSignal(int number);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> process_;
    QStringList flags_;
    QString dataFile_;
    int port_ = 0;
};

} // namespace bp::test
