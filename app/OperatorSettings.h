#pragma once

#include "platform/settings/RegistryHive.h"

#include <QString>
#include <functional>
#include <optional>

namespace bp::app {

// The operator's three remembered choices live in this key of the current
// user's hive, as string values. Nothing is cached: every operation opens the
// key, does its work and lets it go.
inline const QString kSettingsKey = QStringLiteral("\\Software\\Corvessa\\Barcode");
inline const QString kSiteValue = QStringLiteral("site");
inline const QString kPrinterValue = QStringLiteral("printer");
inline const QString kTemplateValue = QStringLiteral("template");

// Stores the template text (creating the key if missing).
void storeTemplate(platform::RegistryHive& hive, const QString& text);

// Stores site, then printer, exactly as given (creating the key if missing),
// each only when given; nothing at all when neither is.
void storeSiteAndPrinter(platform::RegistryHive& hive, const std::optional<QString>& site,
                         const std::optional<QString>& printer);

// The error boundary of a window's settings operations: an error ends the
// operation and goes to the standard error box, except that a settings file
// that cannot be read or is damaged is shown only the first time an operation
// meets it. Every later read or write of it fails the same way; a box at each
// of them (at every keystroke in the template box) would stand in the
// operator's way and swallow the typing, and tell nothing new.
class SettingsErrorBoundary {
public:
    // Runs `operation`; true when it ran to its end.
    bool run(const std::function<void()>& operation);

private:
    bool fileErrorShown_ = false;
};

} // namespace bp::app
