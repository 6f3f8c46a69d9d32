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

} // namespace bp::platform
