#pragma once

#include "platform/Error.h"
#include "platform/sql/Endpoint.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

namespace bp::data {

// The login name of the store database; fixed, not configurable.
inline const QString kStoreUser = QStringLiteral("CORADMIN");

// The command that writes a configuration, as the advice to a workstation
// without one names it.
inline const QString kConfigInitCommand =
    QStringLiteral("barcode-printer-cli config init --server HOST[,PORT] --database DB");

// The group whose members may read the workstation's configuration file (the
// package creates it); the file is root's, mode 640.
inline constexpr char kOperatorGroup[] = "barcode-printer";

// A configuration file that cannot be read or that breaks its format. The
// message names the file, the line and the key, never a value that could be
// the password.
class ConfigurationError : public Error {
public:
    explicit ConfigurationError(const QString& message) : Error(message.toStdString()) {}
    const char* className() const noexcept override { return "ConfigurationError"; }

    // The message as Qt text.
    QString text() const { return QString::fromStdString(message()); }
};

// Where the store database is and how to reach it: the deployment's
// configuration file, an INI file with one section:
//
//   [store]
//   kind=sqlserver          ; sqlserver (default) | odbc | sqlite
//   server=HOST[,PORT]      ; sqlserver, odbc
//   database=STORE          ; sqlserver, odbc: the catalog; sqlite: the store file's path
//   password=...            ; sqlserver, odbc
//   driver=FreeTDS          ; ODBC driver (sqlserver: FreeTDS unless given; odbc: required)
//   login_timeout=10        ; seconds
//   query_timeout=30        ; seconds
//
// Lines starting with ";" or "#" are comments; so is the rest of a line from a
// ";" or "#" that follows a blank. A value may be written between double quotes
// (with \" and \\ inside) to keep blanks, ";" or "#" in it. Unknown sections and
// keys are errors, and so are a control character in a value and a value longer
// than the drivers take (platform/sql/EndpointLimits.h: driver 256, server 255,
// database 128 or a store path of 4096, password 128). The file must be a
// regular file of at most 1 MiB.
struct StoreConfig {
    using Kind = platform::sql::Endpoint::Kind;

    Kind kind = Kind::SqlServer;
    QString server;
    QString database;
    QString password;
    QString driver;
    int loginTimeoutSeconds = 10;
    int queryTimeoutSeconds = 30;

    QString sourceFile; // the file read; empty when there was none
    // When load() found no file: the files it looked for, in order.
    QStringList searchedFiles;
    QStringList warnings; // e.g. a password in a file that others can read

    // Where the store connection goes for this configuration: "HOST,PORT" split
    // into server and port, the fixed login name kStoreUser, everything else as
    // configured.
    platform::sql::Endpoint endpoint() const;

    // The configuration as the text of its file, which fromText() reads back
    // to the same values: kind, server, database, password, and the driver and
    // timeouts where they are not the defaults, each value quoted where the
    // plain form would not read back as it is.
    QString toText() const;

    // Reads one file. Throws ConfigurationError, which names the file, and the
    // line and key where there is one.
    static StoreConfig fromFile(const QString& path);
    static StoreConfig fromText(const QString& text, const QString& sourceName = QStringLiteral("store.conf"));

    // The deployment's configuration: `explicitFile` when given (it must
    // exist), else the per-user $XDG_CONFIG_HOME/barcode-printer/store.conf
    // (~/.config when XDG_CONFIG_HOME is unset), else
    // /etc/barcode-printer/store.conf, else an empty configuration (which the
    // connection step reports as missing details).
    static StoreConfig load(const QString& explicitFile = {});

    // The files load() looks at, in order, when no file is named.
    static QString userFile();
    static QString systemFile();

    // What to tell whoever starts the program on a workstation without a
    // configuration: the files looked for, in order, and the command that
    // writes one. One line each.
    static QStringList firstRunAdvice(const QStringList& searched);
};

// Who may read and change a configuration file, which may hold the store's
// password. The workstation's file is root's and readable by the operators'
// group (mode 640); a user's own file is that user's alone (mode 600).
struct ConfigFileAccess {
    QString path; // absolute
    bool workstationFile = false;
    mode_t mode = 0; // the permission bits
    uid_t owner = 0;
    gid_t group = 0;

    // The file's as it stands; nothing when it cannot be looked at.
    static std::optional<ConfigFileAccess> of(const QString& path);

    bool readableByEveryone() const;
    bool changeableByOthers() const;
    // Root for the workstation's file; the user running the program for a user's.
    uid_t expectedOwner() const;
    // The mode that keeps the password to those who need it: "640" or "600".
    QString privateMode() const;
    // The start-up warning for a file that holds the password and that every
    // user can read: whom it should be readable by, and the command.
    QString readableWarning() const;
};

} // namespace bp::data
