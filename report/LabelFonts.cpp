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

constexpr Substitute kSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
};

} // namespace

QString LabelFontFamily(const QString& fontName) {
    for (const Substitute& s : kSubstitutes)
        if (fontName.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
            // The original wins where it is installed.
            static const QStringList installed = QFontDatabase::families();
            return installed.contains(fontName, Qt::CaseInsensitive) ? fontName : QString::fromLatin1(s.family);
        }
    return fontName;
}

QList<LabelFontCheck> CheckLabelFonts() {
    QList<LabelFontCheck> checks;
    for (const Substitute& s : kSubstitutes) {
        LabelFontCheck c;
        c.Requested = QString::fromLatin1(s.name);
        c.Wanted = LabelFontFamily(c.Requested);
        QFont font(c.Wanted);
        font.setStyleStrategy(QFont::NoFontMerging);
        c.Actual = QFontInfo(font).family();
        c.Ok = c.Actual.compare(c.Wanted, Qt::CaseInsensitive) == 0;
        checks << c;
    }
    return checks;
}

QStringList LabelFontWarnings() {
    QStringList warnings;
    for (const LabelFontCheck& c : CheckLabelFonts())
        if (!c.Ok)
            warnings << QStringLiteral("Font \"%1\" (%2) is not installed; labels use \"%3\" instead")
                            .arg(c.Requested, c.Wanted, c.Actual);
    return warnings;
}

} // namespace bp::report
