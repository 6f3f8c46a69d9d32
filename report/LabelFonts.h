#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace bp::report {

// The labels name the fonts "Arial" and "Arial Narrow". Where those are not
// installed, the metric-compatible Liberation Sans and Liberation Sans Narrow
// (fonts-liberation) stand in, so that lines break and cut where they would
// with the originals.
QString LabelFontFamily(const QString& fontName);

struct LabelFontCheck {
    QString Requested; // the name a template uses, "Arial"
    QString Wanted;    // the family that should draw it, "Liberation Sans"
    QString Actual;    // the family that does draw it
    bool Ok = false;   // Actual is Wanted (or the requested font itself)
};

// Resolves every font the templates use. Needs a running QGuiApplication.
QList<LabelFontCheck> CheckLabelFonts();

// One line per font that does not resolve as wanted, saying which font stands
// in, for the program to show or print at start-up; empty when all is well.
QStringList LabelFontWarnings();

} // namespace bp::report
