#include "data/StoreConnection.h"

#include "data/StoreDatabase.h"
#include "platform/Wipe.h"
#include "platform/sql/ConnectionString.h"
#include "platform/sql/DatabaseError.h"

#include <exception>

namespace bp::data {
namespace {

using Kind = StoreConfig::Kind;

// What must be known before a connection is worth trying.
bool detailsFound(const StoreConfig& config) {
    if (config.kind == Kind::Sqlite) return !config.database.isEmpty();
    return !config.password.isEmpty() && !config.database.isEmpty() && !config.server.isEmpty();
}

QString errorMessage(const QString& className, const QString& message) {
    return className + QStringLiteral(" error raised, with message : ") + message;
}

} // namespace

QString storeConnectionString(const QString& server, const QString& database, const QString& user,
                              const QString& password) {
    using platform::sql::quoteAdoValue;
    return QStringLiteral("Provider=SQLOLEDB;Data Source=") + quoteAdoValue(server) +
           QStringLiteral(";Initial Catalog=") + quoteAdoValue(database) + QStringLiteral(";User ID=") +
           quoteAdoValue(user) + QStringLiteral(";Password=") + quoteAdoValue(password) +
           QStringLiteral(";Pooling=True;");
}

void connectStore(StoreDatabase& store, const std::function<StoreConfig()>& configuration,
                  const ShowMessage& showMessage) {
    QString message;
    StoreConfig config;
    try {
        store.connection.close();
        config = configuration();
        if (detailsFound(config)) {
            store.connection.setEndpoint(config.endpoint());
            store.connection.setLoginPrompt(false);
            store.connection.open();
        } else {
            // On a workstation that has no configuration yet, say where it is
            // looked for and how to write one.
            QStringList lines{QStringLiteral("Remote server details not found")};
            if (!config.searchedFiles.isEmpty()) lines += StoreConfig::firstRunAdvice(config.searchedFiles);
            message = lines.join(u'\n');
        }
    } catch (const Error& e) {
        message = errorMessage(QString::fromLatin1(e.className()), QString::fromStdString(e.message()));
    } catch (const std::exception& e) {
        message = errorMessage(QStringLiteral("Exception"), QString::fromUtf8(e.what()));
    }
    // The connection keeps its own reference to the password when it has
    // the endpoint; otherwise this is the last one.
    platform::wipe(config.password);
    if (!message.isEmpty()) {
        store.connection.close();
        showMessage(message);
    }
}

void connectStore(StoreDatabase& store, const StoreConfig& configuration, const ShowMessage& showMessage) {
    connectStore(
        store, [&configuration] { return configuration; }, showMessage);
}

} // namespace bp::data
