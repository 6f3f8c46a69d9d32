#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace bp::report {

// The labels name the fonts "Arial" and "Arial Narrow". Where those are not
// installed, the metric-compatible Liberation Sans and Liberation Sans Narrow
// (fonts-liberation) stand in, so that lines break and cut where they would
// with the originals.
QString labelFontFamily(const QString& fontName);

struct LabelFontCheck {
    QString requested; // the name a template uses, "Arial"
    QString wanted;    // the family that should draw it, "Liberation Sans"
    QString actual;    // the family that does draw it
    bool ok = false;   // actual is wanted (or the requested font itself)
};

// Resolves every font the templates use. Needs a running QGuiApplication.
QList<LabelFontCheck> checkLabelFonts();

// One line per font that does not resolve as wanted, saying which font stands
// in, for the program to show or print at start-up; empty when all is well.
QStringList labelFontWarnings();

} // namespace bp::report
