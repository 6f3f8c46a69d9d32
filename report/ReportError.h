#pragma once

#include "platform/Error.h"

#include <QString>

namespace bp::report {

// A template or an expression the report engine cannot work with.
class ReportError : public Error {
public:
    explicit ReportError(const QString& message) : Error(message.toStdString()) {}
    const char* className() const noexcept override { return "ReportError"; }
};

} // namespace bp::report
