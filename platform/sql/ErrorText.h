#pragma once

#include <QString>

class QSqlError;

namespace bp::platform::sql {

// What a failure of Qt SQL says: the server's own words where there are any,
// else the driver's, trimmed.
QString errorText(const QSqlError& error);

} // namespace bp::platform::sql
