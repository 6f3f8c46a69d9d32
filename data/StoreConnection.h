#pragma once

#include "data/StoreConfig.h"

#include <QString>
#include <functional>

namespace bp::data {

class StoreDatabase;

// The store connection string in the form the deployment documents and the
// tests pin (the program itself connects from typed values, StoreConfig::endpoint()):
// Provider=SQLOLEDB;Data Source='S';Initial Catalog='D';User ID='U';Password='P';Pooling=True;
// with every value between single quotes and any single quote inside a value
// doubled, so no value can add a keyword.
QString storeConnectionString(const QString& server, const QString& database, const QString& user,
                              const QString& password);

// How the connection step talks to the operator: shows one message and returns
// once the operator has closed it.
using ShowMessage = std::function<void(const QString&)>;

// The store connection step: closes the store's connection, reads the
// configuration (through `configuration`, whose errors are reported like any
// other) and, when server, database and password are there (a store file for
// SQLite), opens the connection to the configuration's endpoint with the login
// prompt off. Missing details show "Remote server details not found"; any error
// shows "<ClassName> error raised, with message : <message>". Raises nothing;
// success is store.connection.isConnected() afterwards.
void connectStore(StoreDatabase& store, const std::function<StoreConfig()>& configuration,
                  const ShowMessage& showMessage);

// The same with a configuration already read.
void connectStore(StoreDatabase& store, const StoreConfig& configuration, const ShowMessage& showMessage);

} // namespace bp::data
