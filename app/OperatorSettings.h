#pragma once

#include "platform/settings/RegistryHive.h"

#include <QString>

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

// Stores site, then printer, exactly as given (creating the key if missing).
void storeSiteAndPrinter(platform::RegistryHive& hive, const QString& site, const QString& printer);

} // namespace bp::app
