/*
 * Decides whether an ODBC link is gone using only the driver's own handles. It first scans the
 * failed statement's diagnostic records for a class 08 state, then asks the connection handle for
 * its dead flag. Qt hands both handles out as QVariants, which are unpacked only when they hold an
 * SQLHANDLE.
 */
#include "platform/sql/OdbcLink.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlResult>
#include <QVariant>
#include <sql.h>
#include <sqlext.h>

namespace bp::platform::sql {
namespace {

// Qt's ODBC driver hands out its handles as a QVariant holding an SQLHANDLE.
SQLHANDLE odbcHandle(const QVariant& handle) {
    // A handle of any other type, or no handle at all, gives a null handle, which both callers
    // take as no sign of a lost link.
    if (!handle.isValid() || handle.metaType() != QMetaType::fromType<SQLHANDLE>()) return SQL_NULL_HANDLE;
    return *static_cast<const SQLHANDLE*>(handle.constData());
}

bool driverSaysDead(SQLHDBC connection) {
    SQLUINTEGER dead = SQL_CD_FALSE;
    const SQLRETURN rc = SQLGetConnectAttr(connection, SQL_ATTR_CONNECTION_DEAD, &dead, SQL_IS_UINTEGER, nullptr);
    return SQL_SUCCEEDED(rc) && dead == SQL_CD_TRUE;
}

// Any of the statement's diagnostic records in class 08 (connection exception).
bool communicationState(SQLHSTMT statement) {
    // Records are numbered from 1, and the loop ends at the first call that does not succeed, such
    // as SQL_NO_DATA after the last record.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        SQLCHAR text[SQL_MAX_MESSAGE_LENGTH];
        SQLSMALLINT length = 0;
        const SQLRETURN rc =
            SQLGetDiagRec(SQL_HANDLE_STMT, statement, record, state, &native, text, sizeof text, &length);
        if (!SQL_SUCCEEDED(rc)) return false;
        if (state[0] == '0' && state[1] == '8') return true;
    }
}

} // namespace

bool odbcLinkLost(const QSqlDatabase& db, const QSqlResult* failed) {
    if (!db.isOpen() || db.driverName() != QLatin1String("QODBC") || !db.driver()) return false;
    if (failed) {
        const SQLHANDLE statement = odbcHandle(failed->handle());
        if (statement != SQL_NULL_HANDLE && communicationState(statement)) return true;
    }
    const SQLHANDLE connection = odbcHandle(db.driver()->handle());
    return connection != SQL_NULL_HANDLE && driverSaysDead(connection);
}

} // namespace bp::platform::sql
