#include "data/SiteLookup.h"

#include "data/DataModule.h"

namespace bp::data {

QString siteTitle(TDM& DM, const QString& site) {
    const QString value = site.isNull() ? QString(0, QChar()) : site;
    DM.im_site.close();
    DM.im_site.setSql(QStringLiteral("select site_id from im_site where site_id = ?"));
    DM.im_site.setParameters({value});
    DM.im_site.open();
    QString title = QStringLiteral("Barcode Printer -");
    if (DM.im_site.recordCount() > 0) title += DM.im_site.value(TDM::im_sitesite_id.column).toString();
    return title;
}

QStringList activeSites(TDM& DM) {
    DM.im_site.close();
    DM.im_site.setSql(TDM::activeSitesStatement);
    DM.im_site.setParameters({});
    DM.im_site.open();
    QStringList sites;
    for (DM.im_site.first(); !DM.im_site.eof(); DM.im_site.next())
        sites << DM.im_site.value(TDM::im_sitesite_id.column).toString();
    return sites;
}

} // namespace bp::data
