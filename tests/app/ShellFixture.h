#pragma once

#include "app/MainWindow.h"
#include "data/StoreConfig.h"
#include "data/StoreDatabase.h"
#include "platform/settings/FileRegistry.h"
#include "platform/ui/MessageRecorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// A control of a window by its objectName, as the windows name their controls;
// fails the test when there is none of that name and type.
template <class Widget = QWidget>
Widget* control(const QWidget& window, const char* name) {
    Widget* widget = window.findChild<Widget*>(QLatin1String(name));
    if (!widget) ADD_FAILURE() << "no control named " << name;
    return widget;
}

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace bp::app {
class SettingsDialog;
}

namespace bp::app::testing {

// Types a code as a barcode scanner does, its characters and then Enter, into
// whatever has the keyboard.
// Characters beyond ASCII (a scanner in another keyboard mode) arrive as key
// events carrying their text, as the window system delivers them.
inline void scan(const QString& code) {
    for (const QChar c : code) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &press);
            QApplication::sendEvent(QApplication::focusWidget(), &release);
        }
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Clicks the wrench and plays the operator in the modal settings window it opens.
void openSettings(MainWindow& window, const std::function<void(SettingsDialog&)>& operatorActs);

// A tiny store file, made afresh per test:
//   sites MLE01 (A), MLE02 (A), ADD01 (I)
//   items 100001 "Coconut water 330 ml" 1234567.891 barcode 4001234567892; ABC "Plain" 0.5 no barcode
class TinyStore {
public:
    TinyStore();
    ~TinyStore();
    data::StoreConfig config() const;            // reaches the store
    data::StoreConfig unreachableConfig() const; // a store file that does not exist
    void exec(const QString& statement);         // changes the store behind the program's back

private:
    QTemporaryDir dir_;
    QString file_;
};

// A settings store that refuses every write, as a read-only one would.
class RefusingHive : public platform::FileRegistry {
public:
    using FileRegistry::FileRegistry;
    bool createKey(const QString&) override { return false; }
    bool writeValue(const QString&, const QString&, const platform::RegistryValue&) override { return false; }
};

// The main window started the way main() starts it, on a tiny store, with its
// own settings folder and every message box recorded instead of shown.
class Shell {
public:
    TinyStore store;
    QTemporaryDir settingsDir;
    platform::FileRegistry settings{settingsDir.path()};
    platform::MessageRecorder boxes;
    data::StoreDatabase database;

    // Creates the main window (running its creation step) and shows it.
    template <class Window = MainWindow>
    std::unique_ptr<Window> start(bool reachable = true) {
        const data::StoreConfig config = reachable ? store.config() : store.unreachableConfig();
        auto window = std::make_unique<Window>(
            database, [config] { return config; }, settings);
        window->show();
        return window;
    }

    void storeValue(const QString& name, const platform::RegistryValue& value);
    // The value as a fresh read sees it ("<missing>" when absent, "<no key>" without the key).
    QString storedText(const QString& name) const;
    bool keyExists() const;
};

} // namespace bp::app::testing
