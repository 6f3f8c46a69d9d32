#pragma once

#include "platform/settings/RegistryValue.h"

#include <QString>
#include <optional>

namespace bp::platform {

// The current user's hive of keys and typed values. This is the seam between
// the settings logic and where the values live: a file per key on Linux
// (FileRegistry); the Windows registry would implement the same four calls.
// Key paths look like "\Software\Corvessa\Barcode". An implementation holds no
// values between calls: every call goes to the store.
class RegistryHive {
public:
    virtual ~RegistryHive() = default;

    virtual bool keyExists(const QString& keyPath) const = 0;
    // Creates the key if it is missing; false when the store refuses.
    virtual bool createKey(const QString& keyPath) = 0;
    // The value, or nothing when the key or the value does not exist.
    virtual std::optional<RegistryValue> readValue(const QString& keyPath, const QString& name) const = 0;
    // Stores the value, replacing one of the same name whatever its type; creates
    // the key if needed. False when the store refuses.
    virtual bool writeValue(const QString& keyPath, const QString& name, const RegistryValue& value) = 0;
};

// The hive of the user running the program (on Linux: files under the XDG config folder).
RegistryHive& currentUserHive();

} // namespace bp::platform
