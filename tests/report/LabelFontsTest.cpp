#include "report/LabelFonts.h"

#include <gtest/gtest.h>

using namespace bp::report;

// The project installs fonts-liberation: the labels' fonts must resolve to it.
TEST(LabelFonts, ArialAndArialNarrowResolveToMetricCompatibleFonts) {
    const QList<LabelFontCheck> checks = CheckLabelFonts();
    ASSERT_EQ(checks.size(), 2);
    for (const LabelFontCheck& c : checks)
        EXPECT_TRUE(c.Ok) << c.Requested.toStdString() << " drawn by " << c.Actual.toStdString();
    EXPECT_TRUE(LabelFontWarnings().isEmpty());
    EXPECT_EQ(LabelFontFamily("Arial Narrow"), "Liberation Sans Narrow");
    EXPECT_EQ(LabelFontFamily("Tahoma"), "Tahoma"); // others are left to the system
}
