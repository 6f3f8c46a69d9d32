#pragma once

#include "platform/sql/ClientSettings.h"

#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

namespace bp::platform::sql {

// One connection to a database, in the manner of an ADO connection: it holds an
// ADO-style connection string ("Data Source", "Initial Catalog", "User ID",
// "Password"; "Provider" and "Pooling" are accepted and not needed here) and
// maps it onto the real client that ClientSettings names:
//   SqlServer: Qt's ODBC driver with FreeTDS, TDS 7.4, the login timeout and
//              FreeTDS's query timeout, "host,port" in Data Source as Server + Port;
//   Odbc:      Qt's ODBC driver with the named driver (e.g. "PostgreSQL Unicode");
//   Sqlite:    the file named by Initial Catalog, opened read-only, with the file
//              attached to itself as "dbo" so that "dbo.im_item" reads as written.
// Values from the connection string are quoted for ODBC, so no value can add an
// attribute of its own. The connection never shows a login dialog.
//
// A Connection must outlive every Query over it. Not copyable.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setConnectionString(const QString& text);
    QString connectionString() const { return connectionString_; }

    // Kept as a property; no dialog is ever shown either way.
    void setLoginPrompt(bool on) { loginPrompt_ = on; }
    bool loginPrompt() const { return loginPrompt_; }

    void setClientSettings(const ClientSettings& settings) { settings_ = settings; }
    const ClientSettings& clientSettings() const { return settings_; }

    // Opens with the current connection string. Throws DatabaseError with the
    // driver's text when that fails, and stays closed. Opening an open
    // connection does nothing.
    void open();
    void close();
    bool isConnected() const;

    // For statements: opens the connection first when it is closed. Without a
    // connection string it throws without trying to connect anywhere.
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
    bool reusesPreparedStatements() const { return settings_.kind != ClientSettings::Kind::SqlServer; }

    // Changes every time the connection is opened; lets a query know that a
    // statement it prepared earlier belongs to a connection that is gone.
    quint64 generation() const { return generation_; }

private:
    QString connectionString_;
    ClientSettings settings_;
    bool loginPrompt_ = true;
    QString name_; // the Qt connection name, unique per instance
    QSqlDatabase db_;
    quint64 generation_ = 0;
};

} // namespace bp::platform::sql
