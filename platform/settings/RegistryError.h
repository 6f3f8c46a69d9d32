#pragma once

#include <QString>
#include <stdexcept>

namespace bp::platform {

// Raised by the settings store; what() is the operator-facing message (UTF-8).
class RegistryError : public std::runtime_error {
public:
    explicit RegistryError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace bp::platform
