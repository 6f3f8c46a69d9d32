#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace bp::platform {

// Qt warns on stderr, once per font and script, when no installed font can
// shape a complex script (Thaana, say, in a Dhivehi description). The labels
// print such letters as squares anyway, and the warnings are no use to the
// operator or to a script reading our stderr: drop those, pass on the rest.
inline void filterFontFallbackWarnings() {
    static QtMessageHandler next = nullptr;
    next = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type != QtCriticalMsg && type != QtFatalMsg &&
            message.contains(QLatin1String("OpenType support missing for")))
            return;
        if (next) {
            next(type, context, message);
        } else {
            const QString line = qFormatLogMessage(type, context, message);
            std::fprintf(stderr, "%s\n", qPrintable(line));
        }
    });
}

} // namespace bp::platform
