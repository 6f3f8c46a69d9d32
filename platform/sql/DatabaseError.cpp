/*
 * Out-of-line constructor for DatabaseError, carrying the message it is given.
 */
#include "platform/sql/DatabaseError.h"

namespace bp::platform::sql {

DatabaseError::DatabaseError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

} // namespace bp::platform::sql
