#include "report/ExpressionText.h"

#include <gtest/gtest.h>

using bp::report::substituteExpressions;

TEST(ExpressionText, ReplacesBracketedExpressionsAndKeepsTheRest) {
    // Each expression is shown as {expression} so the test sees exactly what was cut out.
    const auto show = [](const QString& e) { return "{" + e + "}"; };
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"no expressions", "no expressions"},
        {"MVR [frxDBDataset1.\"list_price\"]", "MVR {frxDBDataset1.\"list_price\"}"},
        {"[a] and [b]!", "{a} and {b}!"},
        {"[ds.\"odd]name\"]", "{ds.\"odd]name\"}"}, // a bracket inside double quotes
        {"['x]y' + z] tail", "{'x]y' + z} tail"},   // and inside single quotes
        {"[f([1])] end", "{f([1])} end"},           // nested brackets belong to the outer expression
        {"open [never closed", "open [never closed"},
        {"[done] then [open", "{done} then [open"},
        {"[]", "{}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(substituteExpressions(QString::fromUtf8(c.text), show).toStdString(), c.expected) << c.text;
}
