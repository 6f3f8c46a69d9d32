/*
 * Turns a Qt SQL error into text: the server's message if it gave one, else the driver's, both
 * trimmed.
 */
#include "platform/sql/ErrorText.h"

#include <QSqlError>

namespace bp::platform::sql {

QString errorText(const QSqlError& error) {
    const QString server = error.databaseText().trimmed();
    return server.isEmpty() ? error.driverText().trimmed() : server;
}

} // namespace bp::platform::sql
