#pragma once

#include <QString>
#include <QStringList>

namespace bp::data {

class TDM;

// The site title lookup at start: runs "select site_id from im_site where
// site_id = ?" on DM.im_site with `site` as the value, leaves the query open and
// returns "Barcode Printer -" followed by the first row's site_id, or
// "Barcode Printer -" alone when there is no row. Errors are not caught.
QString siteTitle(TDM& DM, const QString& site);

// The site list: runs the active-sites statement on DM.im_site and returns
// every row's site_id in the order the database gives them. Errors are not caught.
QStringList activeSites(TDM& DM);

} // namespace bp::data
