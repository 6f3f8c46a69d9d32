#include "report/LabelFonts.h"

#include <gtest/gtest.h>

using namespace bp::report;

// The project installs fonts-liberation: the labels' fonts must resolve to it.
TEST(LabelFonts, ArialAndArialNarrowResolveToMetricCompatibleFonts) {
    const QList<LabelFontCheck> checks = checkLabelFonts();
    ASSERT_EQ(checks.size(), 2);
    for (const LabelFontCheck& c : checks)
        EXPECT_TRUE(c.ok) << c.requested.toStdString() << " drawn by " << c.actual.toStdString();
    EXPECT_TRUE(labelFontWarnings().isEmpty());
    EXPECT_EQ(labelFontFamily("Arial Narrow"), "Liberation Sans Narrow");
    EXPECT_EQ(labelFontFamily("Tahoma"), "Tahoma"); // others are left to the system
}
