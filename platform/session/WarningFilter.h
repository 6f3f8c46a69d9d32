#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace bp::platform {

// Lines Qt writes to stderr that tell the operator, or a script reading our
// stderr, nothing the program does not already say:
// - Qt's ODBC driver repeats every failed statement ("QODBCResult::exec: Unable
//   to execute statement: ...") beside the error the program reports, which
//   already carries the driver's text;
// - Qt warns once per font and script when no installed font can shape a
//   complex script (Thaana, say, in a Dhivehi description); the labels print
//   such letters as squares anyway.
// Critical and fatal messages always pass.
inline bool isRedundantWarning(QtMsgType type, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) return false;
    return message.startsWith(QLatin1String("QODBC")) || message.startsWith(QLatin1String("qGetStringData:")) ||
           message.startsWith(QLatin1String("qGetBinaryData:")) ||
           message.contains(QLatin1String("OpenType support missing for"));
}

// Installs the filter for the whole program: drops the redundant warnings
// above and passes every other message on as before.
inline void filterRedundantWarnings() {
    static QtMessageHandler next = nullptr;
    next = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (isRedundantWarning(type, message)) return;
        if (next) {
            next(type, context, message);
        } else {
            const QString line = qFormatLogMessage(type, context, message);
            std::fprintf(stderr, "%s\n", qPrintable(line));
        }
    });
}

} // namespace bp::platform
