/*
 * Maps the template font names to installed families and checks which family the font system
 * really resolves each to. labelFontFamily does the substitution, checkLabelFonts resolves every
 * listed name through it with font merging off, and labelFontWarnings turns the failed checks into
 * lines of text.
 */
#include "report/LabelFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace bp::report {
namespace {

struct Substitute {
    const char* name;
    const char* family;
};

// Names are matched without case; a name not listed passes through unchanged.
constexpr Substitute kSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
};

} // namespace

QString labelFontFamily(const QString& fontName) {
    for (const Substitute& s : kSubstitutes)
        if (fontName.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
            // The original wins where it is installed.
            static const QStringList installed = QFontDatabase::families();
            // The family list is read once, at the first listed name looked up, so fonts installed
            // later are not seen while the program runs.
            return installed.contains(fontName, Qt::CaseInsensitive) ? fontName : QString::fromLatin1(s.family);
        }
    return fontName;
}

QList<LabelFontCheck> checkLabelFonts() {
    QList<LabelFontCheck> checks;
    for (const Substitute& s : kSubstitutes) {
        LabelFontCheck c;
        c.requested = QString::fromLatin1(s.name);
        c.wanted = labelFontFamily(c.requested);
        QFont font(c.wanted);
        // Without merging, glyphs borrowed from another family cannot hide a missing font, so
        // QFontInfo reports the family that really matched.
        font.setStyleStrategy(QFont::NoFontMerging);
        c.actual = QFontInfo(font).family();
        // When the original is installed, wanted equals requested, so ok then means the original
        // itself was found.
        c.ok = c.actual.compare(c.wanted, Qt::CaseInsensitive) == 0;
        checks << c;
    }
    return checks;
}

QStringList labelFontWarnings() {
    QStringList warnings;
    for (const LabelFontCheck& c : checkLabelFonts())
        if (!c.ok)
            warnings << QStringLiteral("Font \"%1\" (%2) is not installed; labels use \"%3\" instead")
                            .arg(c.requested, c.wanted, c.actual);
    return warnings;
}

} // namespace bp::report
