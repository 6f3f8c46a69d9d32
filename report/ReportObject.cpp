#include "report/ReportObject.h"

#include "report/ReportData.h"

#include <QLinearGradient>
#include <QPainter>

namespace bp::report {

ReportObject::~ReportObject() = default;

bool ReportObject::isBound(const ReportData& data) const {
    return !dataField.isEmpty() && data.hasDataset(datasetName);
}

void ReportObject::fillData(const ReportData&) {}

void ReportObject::draw(QPainter& painter, const DeviceMapping& mapping) const {
    drawBackground(painter, deviceBox(mapping));
}

void ReportObject::drawBackground(QPainter& painter, const DeviceBox& box) const {
    if (!hasFill() || box.width() <= 0 || box.height() <= 0) return;
    const QRect r(box.x0, box.y0, box.width(), box.height());
    switch (fillType) {
    case FillType::Brush:
        painter.fillRect(r, fillColor);
        break;
    case FillType::Gradient: {
        // From the fill colour at the top to white at the bottom.
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, fillColor);
        g.setColorAt(1, Qt::white);
        painter.fillRect(r, g);
        break;
    }
    case FillType::Glass:
        // The fill colour with a lighter upper half, like light on glass.
        painter.fillRect(r, fillColor);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), r.height() / 2), fillColor.lighter(130));
        break;
    }
}

} // namespace bp::report
