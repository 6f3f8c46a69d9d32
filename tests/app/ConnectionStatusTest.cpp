// What the main window says about its store connection, against the SQL
// Server test double: the window first while a silent server is waited for,
// and a status line that says "Connected to database" only while it is.
#include "ShellFixture.h"
#include "app/MainWindow.h"
#include "tests/support/SqlServerDouble.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace bp;
using namespace bp::app;
using bp::app::testing::scan;
using bp::app::testing::Shell;
using bp::test::SqlServerDouble;

namespace {

class ConnectionStatus : public ::testing::Test {
protected:
    void SetUp() override {
        if (SqlServerDouble::directory().isEmpty()) GTEST_SKIP() << "the SQL Server test double is not there";
    }

    void startDouble(const QStringList& flags = {}) {
        QString error;
        ASSERT_TRUE(server.start(&error, flags)) << error.toStdString();
    }

    data::StoreConfig config() const {
        data::StoreConfig c;
        c.server = server.server();
        c.database = "STORE";
        c.password = "secret";
        c.loginTimeoutSeconds = 2;
        c.queryTimeoutSeconds = 2;
        return c;
    }

    std::unique_ptr<MainWindow> window(MainWindow::StartUp startUp) {
        const data::StoreConfig c = config();
        return std::make_unique<MainWindow>(
            shell.database, [c] { return c; }, shell.settings, nullptr, startUp);
    }

    QString status(const MainWindow& w) const { return control<QLabel>(w, "lblDB")->text(); }

    SqlServerDouble server;
    Shell shell;
};

// What the window shows when it first paints.
class FirstPaint : public QObject {
public:
    struct Seen {
        QString status;
        Qt::CursorShape cursor;
        qsizetype boxes;
    };
    FirstPaint(MainWindow& window, const platform::MessageRecorder& boxes) : window_(window), boxes_(boxes) {
        window.installEventFilter(this);
    }
    std::optional<Seen> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen)
            seen = Seen{control<QLabel>(window_, "lblDB")->text(), window_.cursor().shape(), boxes_.boxes().size()};
        return false;
    }

private:
    MainWindow& window_;
    const platform::MessageRecorder& boxes_;
};

} // namespace

// A server that logs in and then answers nothing: the window is on screen at
// once, saying that it connects, with the wait cursor; the start-up step then
// fails after one query timeout, says so, and the window is not connected.
TEST_F(ConnectionStatus, WindowIsShownConnectingBeforeASilentServerTimesOut) {
    startDouble({"--silent-after-login"});
    auto w = window(MainWindow::StartUp::AfterShown);
    FirstPaint firstPaint(*w, shell.boxes);
    bool finished = false;
    QObject::connect(w.get(), &MainWindow::startUpFinished, [&finished] { finished = true; });
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&finished] { return finished; }, 30000));

    ASSERT_TRUE(firstPaint.seen);
    EXPECT_EQ(firstPaint.seen->status, "Connecting to database...");
    EXPECT_EQ(firstPaint.seen->cursor, Qt::WaitCursor);
    EXPECT_EQ(firstPaint.seen->boxes, 0) << "the connection step ran before the window was shown";

    ASSERT_EQ(shell.boxes.messages().size(), 1);
    EXPECT_TRUE(shell.boxes.messages()[0].startsWith("DatabaseError error raised, with message : [FreeTDS]"))
        << shell.boxes.messages()[0].toStdString();
    EXPECT_EQ(status(*w), "");
    EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
    EXPECT_FALSE(shell.database.connection.isConnected());
}

// The server goes away and comes back: the lookup that meets the broken link
// says in the status line that the connection was lost (and its error in the
// box), and the first lookup that succeeds again says it is back.
TEST_F(ConnectionStatus, StatusLineSaysWhenTheConnectionIsLostAndWhenItIsBack) {
    startDouble();
    auto w = window(MainWindow::StartUp::Now);
    w->show();
    QApplication::setActiveWindow(w.get());
    control<QLineEdit>(*w, "edit1")->setFocus();
    ASSERT_EQ(status(*w), "Connected to database");
    enum class Server { Up, Stops, Down, Back };
    const struct {
        Server server;
        const char* code;
        const char *status, *shown;
        int errors; // error boxes so far
    } steps[] = {
        {Server::Up, "10001", "Connected to database", "10001", 0},
        {Server::Stops, "10002", "Connection to the database lost", "", 1},
        {Server::Down, "10002", "Connection to the database lost", "", 2},
        {Server::Back, "10002", "Connected to database", "10002", 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.status);
        QString error;
        if (step.server == Server::Stops) server.stop();
        if (step.server == Server::Back) {
            ASSERT_TRUE(server.startAgain(&error)) << error.toStdString();
        }
        scan(step.code);
        EXPECT_EQ(status(*w), step.status);
        EXPECT_EQ(control<QLabel>(*w, "DBText3")->text(), step.shown);
        EXPECT_EQ(shell.boxes.errors().size(), step.errors);
        EXPECT_EQ(control<QLineEdit>(*w, "edit1")->selectedText(), step.code);
    }
}
