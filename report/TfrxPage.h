#pragma once

#include "report/TfrxView.h"

#include <QFlags>
#include <QString>
#include <memory>
#include <vector>

namespace bp::report {

// A page of a report: its objects in stored order, which is also the order in
// which they are filled and drawn.
class TfrxPage {
public:
    explicit TfrxPage(QString name = {});
    virtual ~TfrxPage();
    TfrxPage(const TfrxPage&) = delete;
    TfrxPage& operator=(const TfrxPage&) = delete;

    QString Name;
    std::vector<std::unique_ptr<TfrxView>> Objects;

    TfrxView& Add(std::unique_ptr<TfrxView> object);
    TfrxView* FindObject(const QString& name) const;
};

enum class TfrxPrinterOrientation { poPortrait, poLandscape };

enum class TfrxMirrorMode : unsigned { mmLeft = 1, mmRight = 2, mmTop = 4, mmBottom = 8 };
Q_DECLARE_FLAGS(TfrxMirrorModes, TfrxMirrorMode)
Q_DECLARE_OPERATORS_FOR_FLAGS(TfrxMirrorModes)

// Paper size code of a custom size: the paper is exactly PaperWidth x PaperHeight.
inline constexpr int DMPAPER_USER = 256;

// The printed page: paper and margins in millimetres; objects placed relative
// to the printable area's corner, which lies at (LeftMargin, TopMargin). The
// margins clip nothing: objects may start inside them.
class TfrxReportPage : public TfrxPage {
public:
    using TfrxPage::TfrxPage;

    double PaperWidth = 210;                                                     // mm
    double PaperHeight = 297;                                                    // mm
    int PaperSize = 9;                                                           // A4 until a template says otherwise
    double LeftMargin = 10, RightMargin = 10, TopMargin = 10, BottomMargin = 10; // mm
    TfrxPrinterOrientation Orientation = TfrxPrinterOrientation::poPortrait;
    TfrxFrame Frame;
    TfrxMirrorModes MirrorMode;

    // The printable area in layout units.
    double PrintableWidth() const;
    double PrintableHeight() const;
};

// The page that holds a report's data components; the labels keep none there.
class TfrxDataPage : public TfrxPage {
public:
    using TfrxPage::TfrxPage;

    double Width = 1000;
    double Height = 1000;
};

// One composed page: the paper of its template and a copy of every object,
// aligned and filled, ready to be drawn on any device.
struct TfrxPreparedPage {
    double PaperWidth = 0, PaperHeight = 0; // mm
    int PaperSize = DMPAPER_USER;
    TfrxPrinterOrientation Orientation = TfrxPrinterOrientation::poPortrait;
    double LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0; // mm
    std::vector<std::unique_ptr<TfrxView>> Objects;

    TfrxView* FindObject(const QString& name) const;
};

} // namespace bp::report
