#pragma once

#include <QString>
#include <stdexcept>

namespace bp::platform::sql {

// A failure of the database or of its client library. The message is the
// driver's or the server's own text, so the operator sees what the server said.
// Callers that report errors by class ("DatabaseError error raised, with
// message : ...") use className().
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message);

    QString message() const { return message_; }
    virtual QString className() const { return QStringLiteral("DatabaseError"); }

private:
    QString message_;
};

} // namespace bp::platform::sql
