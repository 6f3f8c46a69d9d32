#pragma once

#include "platform/sql/Endpoint.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

class QSqlQuery;

namespace bp::platform::sql {

// One connection to a database, in the manner of an ADO connection: it opens the
// Endpoint it was last given with the real client the endpoint's kind names:
//   SqlServer: Qt's ODBC driver with FreeTDS, TDS 7.4, the login timeout and
//              FreeTDS's query timeout;
//   Odbc:      Qt's ODBC driver with the named driver (e.g. "PostgreSQL Unicode");
//   Sqlite:    the store file, opened read-only, with the file attached to
//              itself as "dbo" so that "dbo.im_item" reads as written.
// ODBC values are quoted (odbcConnectionString), so no value can add an
// attribute of its own. The connection never shows a login dialog.
//
// A Connection must outlive every Query over it. Not copyable.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // What open() and a statement run while closed connect to; an open
    // connection stays as it is until it is closed. The endpoint is kept (its
    // password too: a closed connection opens again from it); the connection
    // string made from it is wiped once the driver has it.
    void setEndpoint(const Endpoint& endpoint);
    // The endpoint last given, if any.
    const std::optional<Endpoint>& endpoint() const { return endpoint_; }

    // Kept as a property; no dialog is ever shown either way.
    void setLoginPrompt(bool on) { loginPrompt_ = on; }
    bool loginPrompt() const { return loginPrompt_; }

    // Opens with the endpoint last given. Throws DatabaseError with the driver's
    // text when that fails, and stays closed; without an endpoint it throws
    // without trying to connect anywhere. Opening an open connection does nothing.
    void open();
    void close();
    bool isConnected() const;

    // For statements: opens the connection first when it is closed, as open() does.
    QSqlDatabase& ensureOpen();

    // For statements, after one failed: when the failure shows that the link to
    // the server is gone (the server restarted, the network dropped it), closes
    // the connection, so that the next statement opens it again through
    // ensureOpen() instead of failing on a dead link until the program restarts.
    // The failed statement itself is not run again: on a server that does not
    // answer, that would double the wait. Any other failure leaves it open.
    void closeIfLinkLost(const QSqlQuery& failed);

    // Whether a query may keep its statement prepared between runs. Not with
    // FreeTDS: it sends every run as a fresh prepare-and-execute anyway, and a
    // reused statement reports a value the server's code page cannot carry as
    // "Unknown error" instead of the conversion error.
    bool reusesPreparedStatements() const { return reusesPreparedStatements_; }

    // Changes every time the connection is opened; lets a query know that a
    // statement it prepared earlier belongs to a connection that is gone.
    quint64 generation() const { return generation_; }

private:
    std::optional<Endpoint> endpoint_;
    bool loginPrompt_ = true;
    bool reusesPreparedStatements_ = false; // of the open connection
    QString name_;                          // the Qt connection name, unique per instance
    QSqlDatabase db_;
    quint64 generation_ = 0;
};

} // namespace bp::platform::sql
