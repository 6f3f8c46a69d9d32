#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace bp::test {

// What one run of the command-line companion left behind.
struct CliRun {
    int exitCode = -1; // -1: it crashed or did not finish
    QString out, err;
};

// Runs the program with the arguments (and `input` on its standard input) and
// waits for it, at most 30 s.
inline CliRun RunCli(const QString& program, const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(program, args);
    if (p.waitForStarted(10000)) {
        p.write(input);
        p.closeWriteChannel();
    }
    CliRun r;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        r.err = "timed out";
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace bp::test
