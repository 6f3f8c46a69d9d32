#include "app/OperatorSettings.h"

#include "platform/settings/RegistryAccessor.h"
#include "platform/settings/RegistryError.h"

namespace bp::app {
namespace {

void writeValues(platform::RegistryHive& hive, std::initializer_list<std::pair<QString, QString>> values) {
    platform::RegistryAccessor reg(hive);
    // A key that can be neither opened nor created: the first value is named,
    // as its write is the one that could not happen.
    if (!reg.openKey(kSettingsKey, true))
        throw platform::RegistryError(QStringLiteral("Failed to set data for '%1'").arg(values.begin()->first));
    for (const auto& [name, text] : values)
        reg.writeString(name, text);
}

} // namespace

void storeTemplate(platform::RegistryHive& hive, const QString& text) {
    writeValues(hive, {{kTemplateValue, text}});
}

void storeSiteAndPrinter(platform::RegistryHive& hive, const QString& site, const QString& printer) {
    writeValues(hive, {{kSiteValue, site}, {kPrinterValue, printer}});
}

} // namespace bp::app
