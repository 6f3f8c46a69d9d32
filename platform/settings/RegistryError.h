#pragma once

#include "platform/Error.h"

#include <QString>

namespace bp::platform {

// Raised by the settings store; the message is the operator's.
class RegistryError : public Error {
public:
    explicit RegistryError(const QString& message) : Error(message.toStdString()) {}
    const char* className() const noexcept override { return "RegistryError"; }
};

// A settings file that cannot be read or that was damaged by hand: nothing is
// read from it and nothing written over it until someone mends it. Every
// operation on it fails the same way, so a program may tell the operator once.
class SettingsFileError : public RegistryError {
public:
    using RegistryError::RegistryError;
};

} // namespace bp::platform
