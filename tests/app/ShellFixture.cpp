/*
 * Test helpers that start the main window against a throwaway SQLite store and a private settings
 * folder, drive its modal settings dialog, and read back what it wrote to the settings. TinyStore
 * creates and fills the store file in its own temporary folder when it is constructed. Shell owns
 * the store, the settings and the message recorder, so every test gets fresh copies of all three.
 * openSettings must queue its dialog work before it clicks, because the click does not return
 * until the modal dialog closes.
 */
#include "ShellFixture.h"

#include "app/OperatorSettings.h"
#include "app/SettingsDialog.h"

#include <QAbstractButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <stdexcept>

namespace bp::app::testing {

// Clicks the wrench and plays the operator in the modal settings window it opens.
void openSettings(MainWindow& window, const std::function<void(SettingsDialog&)>& operatorActs) {
    bool seen = false;
    // The click at the end blocks inside the dialog's own event loop, so the work is queued first.
    // The zero-delay callback then runs inside that loop and finds the dialog as the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        auto* settings = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
        if (settings) {
            seen = true;
            operatorActs(*settings);
            // Rejecting a dialog that operatorActs left open ends its event loop, so the click
            // below can return.
            if (settings->isVisible()) settings->reject();
        }
    });
    // Never hang: whatever is still open after a while is closed.
    QTimer guard;
    guard.setSingleShot(true);
    // Any modal window still open when the timer fires is closed, including one that operatorActs
    // opened itself.
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    // The guard is local, so it stops being able to fire once openSettings returns.
    guard.start(10000);
    QTest::mouseClick(control<QAbstractButton>(window, "AeroSpeedButton2"), Qt::LeftButton);
    // seen is set only when the active modal widget was a SettingsDialog, not just any modal
    // window.
    EXPECT_TRUE(seen) << "no settings window opened";
}

// file_ is built from dir_, which works only because dir_ is declared first and so is constructed
// first.
TinyStore::TinyStore() : file_(dir_.filePath(QStringLiteral("store.db"))) {
    exec(QStringLiteral("create table im_site (site_id varchar(16) not null primary key, status char(1))"));
    exec(QStringLiteral("create table im_item (item_id varchar(32) not null primary key, description varchar(255), "
                        "list_price decimal(16,4), bar_code varchar(32), code2 varchar(32), ws_price decimal(16,4))"));
    exec(QStringLiteral("insert into im_site values ('MLE01','A'), ('MLE02','A'), ('ADD01','I')"));
    exec(QStringLiteral("insert into im_item values ('100001','Coconut water 330 ml',1234567.891,'4001234567892',"
                        "'C2',10), ('ABC','Plain',0.5,null,null,null)"));
}

TinyStore::~TinyStore() = default;

data::StoreConfig TinyStore::config() const {
    data::StoreConfig config;
    config.kind = data::StoreConfig::Kind::Sqlite;
    config.database = file_;
    return config;
}

data::StoreConfig TinyStore::unreachableConfig() const {
    data::StoreConfig config = this->config();
    config.database = dir_.filePath(QStringLiteral("missing/store.db"));
    return config;
}

void TinyStore::exec(const QString& statement) {
    const QString name = QUuid::createUuid().toString();
    {
        // Each statement opens its own connection under a fresh UUID name, so no connection is
        // ever shared between calls.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file_);
        // A failed open or statement throws std::runtime_error, so a broken fixture stops the test
        // at once.
        if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery query(db);
        if (!query.exec(statement)) throw std::runtime_error(query.lastError().text().toStdString());
    }
    // The block above destroys db and query first, so the connection is no longer in use when it
    // is removed.
    QSqlDatabase::removeDatabase(name);
}

void Shell::storeValue(const QString& name, const platform::RegistryValue& value) {
    // A refused write throws, so a test never runs on settings it failed to prepare.
    if (!settings.writeValue(kSettingsKey, name, value)) throw std::runtime_error("cannot prepare the settings");
}

QString Shell::storedText(const QString& name) const {
    // The key is checked before the value, so a missing key and a missing value give different
    // texts.
    if (!keyExists()) return QStringLiteral("<no key>");
    const auto value = settings.readValue(kSettingsKey, name);
    return value ? value->text : QStringLiteral("<missing>");
}

bool Shell::keyExists() const {
    return settings.keyExists(kSettingsKey);
}

} // namespace bp::app::testing
