#pragma once

#include <QString>
#include <QStringList>

namespace bp::data {

class StoreDatabase;

// The site title lookup at start: runs "select site_id from im_site where
// site_id = ?" on the site query with `site` as the value, leaves the query open
// and returns "Barcode Printer -" followed by the first row's site_id, or
// "Barcode Printer -" alone when there is no row. Errors are not caught.
QString siteTitle(StoreDatabase& store, const QString& site);

// The site list: runs the active-sites statement on the site query and returns
// every row's site_id in the order the database gives them. Errors are not caught.
QStringList activeSites(StoreDatabase& store);

} // namespace bp::data
