#pragma once

#include "report/DeviceMapping.h"

#include <QColor>
#include <QString>
#include <memory>

class QPainter;

namespace bp::report {

class ReportData;

// Horizontal placement of an object on its page, settled before the page is filled.
enum class ObjectAlign { None, Left, Right, Center };

// How an object's background is filled.
enum class FillType { Brush, Gradient, Glass };

// The common base of everything placed on a report page: a named box in layout
// units (1/96 inch) relative to the printable area's corner (objects lie
// directly on a page without bands), its alignment, its data binding and its
// background fill.
//
// A composed page holds copies of the template's objects (clone()), filled
// with the data; drawing changes nothing, so one page can be drawn on any
// number of devices.
class ReportObject {
public:
    virtual ~ReportObject();

    QString name;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    ObjectAlign align = ObjectAlign::None;

    // Data binding: an object bound to a dataset's field (both named, and the
    // dataset there) takes that field's value instead of whatever else it would show.
    QString datasetName;
    QString dataField;

    // The background fill; an invalid colour means none (the object is transparent).
    QColor fillColor;
    FillType fillType = FillType::Brush;

    bool hasFill() const { return fillColor.isValid(); }
    bool isBound(const ReportData& data) const;

    // Takes the object's content from the data; the base has none.
    virtual void fillData(const ReportData& data);

    // Draws the object on a device. The base paints the background.
    virtual void draw(QPainter& painter, const DeviceMapping& mapping) const;

    // A full copy of the object's state.
    virtual std::unique_ptr<ReportObject> clone() const = 0;

    DeviceBox deviceBox(const DeviceMapping& mapping) const { return mapping.box(left, top, width, height); }
    void drawBackground(QPainter& painter, const DeviceBox& box) const;

protected:
    ReportObject() = default;
    ReportObject(const ReportObject&) = default;
    ReportObject& operator=(const ReportObject&) = default;
};

} // namespace bp::report
