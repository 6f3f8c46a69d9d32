#pragma once

#include "platform/Error.h"

#include <QString>

namespace bp::platform::sql {

// A failure of the database or of its client library. The message is the
// driver's or the server's own text, so the operator sees what the server said.
class DatabaseError : public Error {
public:
    explicit DatabaseError(const QString& message) : Error(message.toStdString()) {}
    const char* className() const noexcept override { return "DatabaseError"; }

    // The message as Qt text.
    QString text() const { return QString::fromStdString(message()); }
};

} // namespace bp::platform::sql
