/*
 * Writes the operator's choices as string values of the settings key, and runs settings work
 * behind an error boundary. Both store functions collect name/value pairs for writeValues, which
 * opens the key once, creating it if needed, and writes the pairs in the order given. The boundary
 * keeps one flag across runs, so a settings-file error is shown only once.
 */
#include "app/OperatorSettings.h"

#include "platform/settings/RegistryAccessor.h"
#include "platform/settings/RegistryError.h"
#include "platform/ui/ErrorBoundary.h"

#include <utility>
#include <vector>

namespace bp::app {
namespace {

void writeValues(platform::RegistryHive& hive, const std::vector<std::pair<QString, QString>>& values) {
    // With nothing to write, the key is not even opened, so it is neither created nor able to
    // fail.
    if (values.empty()) return;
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

void storeSiteAndPrinter(platform::RegistryHive& hive, const std::optional<QString>& site,
                         const std::optional<QString>& printer) {
    std::vector<std::pair<QString, QString>> values;
    if (site) values.emplace_back(kSiteValue, *site);
    if (printer) values.emplace_back(kPrinterValue, *printer);
    writeValues(hive, values);
}

bool SettingsErrorBoundary::run(const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const platform::SettingsFileError&) {
        // std::exchange sets the flag and returns its old value, so only the first file error
        // opens the box.
        if (!std::exchange(fileErrorShown_, true)) platform::showCurrentError();
    } catch (...) {
        platform::showCurrentError();
    }
    return false;
}

} // namespace bp::app
