/*
 * Builds the report that checkStore returns when a workstation is set up. It loads the
 * configuration as the programs do and stops at the first stage that fails: an unreadable file, no
 * file at all, or no connection. Otherwise it reports the file's permissions through
 * ConfigFileAccess, the store's details without the password, the connection result, and the item
 * and active-site counts queried over the new connection. Each line is a fact or a problem, and
 * each problem names the command or step that would remedy it.
 */
#include "data/StoreCheck.h"

#include "data/SiteLookup.h"
#include "data/StoreConfig.h"
#include "data/StoreConnection.h"
#include "data/StoreDatabase.h"
#include "platform/sql/DatabaseError.h"
#include "platform/sql/Query.h"

#include <QFileInfo>
#include <grp.h>
#include <pwd.h>

namespace bp::data {
namespace {

// A plain statement of what was found; fact and problem only set the flag that tells the two kinds
// of line apart.
StoreCheckLine fact(const QString& text) {
    return {false, text};
}

StoreCheckLine problem(const QString& text) {
    return {true, text};
}

// Falls back to the number when the user database has no entry for it, so an orphaned uid still
// shows, e.g. "1005".
QString ownerName(uid_t uid) {
    const passwd* pw = ::getpwuid(uid);
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

QString groupName(gid_t gid) {
    const group* gr = ::getgrgid(gid);
    return gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(gid);
}

// Who may read or change the file that holds the store's password.
void checkPermissions(const QString& path, QList<StoreCheckLine>& lines) {
    // A file that cannot be looked at adds no lines at all; checkStore still goes on to the store.
    const std::optional<ConfigFileAccess> access = ConfigFileAccess::of(path);
    if (!access) return;
    // Prints the mode in octal, padded to at least three digits with '0': 0640 shows as "640",
    // 0007 as "007", and 04755 keeps all four digits.
    lines << fact(QStringLiteral("permissions: %1, owner %2, group %3")
                      .arg(unsigned(access->mode), 3, 8, QLatin1Char('0'))
                      .arg(ownerName(access->owner), groupName(access->group)));
    if (access->readableByEveryone())
        lines << problem(QStringLiteral("%1 can be read by every user of this computer: chmod %2 %1")
                             .arg(path, access->privateMode()));
    if (access->changeableByOthers())
        lines << problem(QStringLiteral("%1 can be changed by other users: chmod go-w %1").arg(path));
    // The expected owner is root for the workstation's file and the user running the check for a
    // per-user file, so the remedy names chown root or chown to that user.
    if (access->owner != access->expectedOwner()) {
        if (access->workstationFile)
            lines << problem(
                QStringLiteral("%1 belongs to %2, not to root: chown root %1").arg(path, ownerName(access->owner)));
        else
            lines << problem(QStringLiteral("%1 belongs to %2, not to you: chown %3 %1")
                                 .arg(path, ownerName(access->owner), ownerName(access->expectedOwner())));
    }
}

int countItems(StoreDatabase& store) {
    // Uses its own query named "itemCount" on the store's connection rather than the shared site
    // query; errors are left to checkStore's handler.
    platform::sql::Query count(store.connection, QStringLiteral("itemCount"));
    count.setSql(QStringLiteral("select count(*) from dbo.im_item"));
    count.open();
    return count.value(0).toInt();
}

} // namespace

QList<StoreCheckLine> checkStore(const QString& explicitFile) {
    QList<StoreCheckLine> lines;
    StoreConfig config;
    try {
        config = StoreConfig::load(explicitFile);
    } catch (const ConfigurationError& e) {
        // The file named is the explicit one, or "?" when the failing file came from the search,
        // since the error text itself names it.
        lines << fact(
            QStringLiteral("configuration: %1").arg(explicitFile.isEmpty() ? QStringLiteral("?") : explicitFile));
        lines << problem(e.text());
        return lines;
    }
    // An empty sourceFile means load() found no file; searchedFiles then lists the paths tried,
    // per-user first.
    if (config.sourceFile.isEmpty()) {
        lines << fact(QStringLiteral("configuration: none"));
        for (const QString& searched : config.searchedFiles)
            lines << fact(QStringLiteral("searched: %1").arg(searched));
        lines << problem(QStringLiteral("no store configuration; write one with: %1").arg(kConfigInitCommand));
        return lines;
    }
    // Relative paths are made absolute so that the chmod and chown commands in the problem lines
    // work from any folder.
    const QString file = QFileInfo(config.sourceFile).absoluteFilePath();
    lines << fact(QStringLiteral("configuration: %1").arg(file));
    checkPermissions(file, lines);
    // For sqlite the database is the store file's path; for the others the driver shows as FreeTDS
    // when none is given, and the password only as "given" or "missing".
    if (config.kind == StoreConfig::Kind::Sqlite)
        lines << fact(QStringLiteral("store: sqlite, file %1").arg(config.database));
    else
        lines << fact(QStringLiteral("store: %1, server %2, database %3, driver %4, password %5")
                          .arg(platform::sql::kindName(config.kind), config.server, config.database,
                               config.driver.isEmpty() ? QStringLiteral("FreeTDS") : config.driver,
                               config.password.isEmpty() ? QStringLiteral("missing") : QStringLiteral("given")));

    StoreDatabase store;
    QStringList messages;
    // connectStore may report several lines in one message, such as the first-run advice; each
    // line becomes its own problem.
    connectStore(store, config, [&](const QString& message) { messages << message.split(u'\n'); });
    // Success is judged by the connection's state rather than by whether a message came, and the
    // counts are only tried over a live connection.
    if (!store.connection.isConnected()) {
        for (const QString& message : messages)
            lines << problem(message);
        return lines;
    }
    lines << fact(QStringLiteral("connection: ok"));
    // A database error ends the counting; the lines gathered so far stay in the report and the
    // error is added as one problem.
    try {
        const int items = countItems(store);
        lines << fact(QStringLiteral("items: %1").arg(items));
        if (items == 0) lines << problem(QStringLiteral("the store holds no items in dbo.im_item"));
        // Reuses the store's site query through activeSites, which leaves that query open on the
        // active-sites statement.
        const int sites = int(activeSites(store).size());
        lines << fact(QStringLiteral("active sites: %1").arg(sites));
        if (sites == 0) lines << problem(QStringLiteral("no active site (status 'A') in im_site"));
    } catch (const platform::sql::DatabaseError& e) {
        lines << problem(e.text());
    }
    return lines;
}

} // namespace bp::data
