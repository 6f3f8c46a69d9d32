/*
 * Feeds isRedundantWarning a table of Qt message types and texts, each marked with whether the
 * filter must drop it, and checks every case in turn.
 */
#include "platform/session/WarningFilter.h"

#include <gtest/gtest.h>

using bp::platform::isRedundantWarning;

// What reaches stderr: Qt's own repetition of a driver error and the font
// fallback notes are dropped; anything else, and anything critical, passes.
TEST(WarningFilter, DropsOnlyWhatTheProgramAlreadySays) {
    // The same text can pass or drop by type: the critical QODBCResult::exec case passes while the
    // warning form drops, and "QODBC" in mid-sentence passes.
    const struct {
        QtMsgType type;
        const char* message;
        // True when isRedundantWarning must return true for this type and text.
        bool dropped;
    } cases[] = {
        {QtWarningMsg,
         "QODBCResult::exec: Unable to execute statement: \"[FreeTDS][SQL Server]Invalid object name "
         "'dbo.im_item'.\"",
         true},
        {QtWarningMsg, "QODBCResult::prepare: Unable to prepare statement: \"...\"", true},
        {QtWarningMsg, "QODBCDriver::open: Unknown connection attribute 'x'", true},
        {QtWarningMsg, "qGetStringData: Error while fetching data ( \"...\" )", true},
        {QtDebugMsg, "QODBCResult::data: column 3 out of range", true},
        {QtWarningMsg, "OpenType support missing for \"DejaVu Sans\", script 27", true},
        {QtCriticalMsg, "QODBCResult::exec: Unable to execute statement", false},
        {QtWarningMsg, "QSqlDatabasePrivate::removeDatabase: connection 'bp-sql-0' is still in use", false},
        {QtWarningMsg, "QPainter::begin: Paint device returned engine == 0, type: 3", false},
        {QtWarningMsg, "An error about QODBC in the middle", false},
    };
    // The message is streamed so a failure names its case.
    for (const auto& c : cases)
        EXPECT_EQ(isRedundantWarning(c.type, QString::fromUtf8(c.message)), c.dropped) << c.message;
}
