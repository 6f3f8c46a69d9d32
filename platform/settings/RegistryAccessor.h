#pragma once

#include "platform/settings/RegistryHive.h"

#include <QString>

namespace bp::platform {

// A short-lived handle on one key of the current user's hive, made for one
// operation and dropped at its end, so nothing stays open or cached between
// operations. Reading and writing follow the registry's string rules.
class RegistryAccessor {
public:
    explicit RegistryAccessor(RegistryHive& hive = currentUserHive()) : hive_(hive) {}
    RegistryAccessor(const RegistryAccessor&) = delete;
    RegistryAccessor& operator=(const RegistryAccessor&) = delete;

    // Opens the key; with canCreate a missing key is created first. False when
    // the key is missing (and not to be created) or cannot be created.
    bool openKey(const QString& keyPath, bool canCreate);
    void closeKey() { keyPath_.clear(); }
    bool isOpen() const { return !keyPath_.isEmpty(); }

    // Missing or zero-length: "". A string type: its text up to the first NUL,
    // nothing expanded. Any other type: RegistryError "Invalid data type for '<name>'".
    QString readString(const QString& name) const;

    // Stores `text` as a string value, replacing any value of that name.
    // A refused write: RegistryError "Failed to set data for '<name>'".
    void writeString(const QString& name, const QString& text);

private:
    RegistryHive& hive_;
    QString keyPath_;
};

} // namespace bp::platform
