// Lists of labels, code,quantity[,template], as the command line's --from and
// the label queue's import read them.
#include "labels/LabelList.h"

#include "labels/LabelPipeline.h"
#include "labels/LabelTemplates.h"

#include <gtest/gtest.h>

namespace {

using namespace bp::labels;

// A line read: "line:code*quantity@template".
QString read(const LabelListLine& l) {
    return QStringLiteral("%1:%2*%3@%4").arg(l.line).arg(l.code).arg(l.quantity).arg(l.label->name);
}

TEST(LabelList, ReadsGoodLinesAndNamesEveryBadOne) {
    const QString seven = R"("30 x 20" "30 x 30" "40 x 30" "60 x 40" "50 x 20" "50 x 25 - 1" "55 x 25")";
    const struct {
        const char* list;
        const char* defaultTemplate;
        QStringList lines;    // read
        QStringList problems; // named
    } cases[] = {
        // A header is skipped; a line without a template takes the default.
        {"code,quantity,template\n100001,2\n100002,1,60 x 40\n",
         "30 x 20",
         {"2:100001*2@30 x 20", "3:100002*1@60 x 40"},
         {}},
        // Codes as written: blanks kept, quotes for commas and quotes, CRLF and a byte-order mark are no part of them.
        {"\xEF\xBB\xBF 7 ,1\r\n\"A,1\",3\r\n\"say \"\"hi\"\"\",1\r\n",
         "30 x 20",
         {"1: 7 *1@30 x 20", "2:A,1*3@30 x 20", "3:say \"hi\"*1@30 x 20"},
         {}},
        // Blanks around a quantity; an empty template field takes the default; 9999 is the most.
        {"X, 12 ,\nY,9999,55 x 25", "50 x 20", {"1:X*12@50 x 20", "2:Y*9999@55 x 25"}, {}},
        // Only the first line can be a header.
        {"A,1\nB,many\n",
         "30 x 20",
         {"1:A*1@30 x 20"},
         {"line 2: quantity \"many\" must be a whole number from 1 to 9999"}},
        {"A,1\n\nB,0\nC,-3\nD,1000000\nE,2.5\nF,1,40X30\nG,1,30 x 20,x\nH\n,1\n\"I,1\n\"J\"x,1\n",
         "30 x 20",
         {"1:A*1@30 x 20"},
         {"line 2: empty line", "line 3: quantity \"0\" must be a whole number from 1 to 9999",
          "line 4: quantity \"-3\" must be a whole number from 1 to 9999",
          "line 5: quantity \"1000000\" must be a whole number from 1 to 9999",
          "line 6: quantity \"2.5\" must be a whole number from 1 to 9999",
          "line 7: unknown template \"40X30\"; one of: " + seven,
          "line 8: 4 fields; a line is code,quantity[,template]",
          "line 9: no quantity; a line is code,quantity[,template]", "line 10: no code",
          "line 11: a quote is not closed", "line 12: text after a closing quote"}},
        // No template on the line and none by default.
        {"A,1\n", "", {}, {"line 1: no template given for this line"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const LabelList list = readLabelList(QByteArray(c.list), c.defaultTemplate);
        QStringList lines, problems;
        for (const LabelListLine& l : list.lines)
            lines << read(l);
        for (const LabelListProblem& p : list.problems)
            problems << p.text;
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(problems, c.problems);
    }
}

TEST(LabelList, PngNamesAreFileNamesNeverPaths) {
    const struct {
        int line;
        const char* itemId;
        int copy;
        const char* name;
    } cases[] = {
        {3, "100001", 1, "3-100001.png"},
        {3, "100001", 2, "3-100001-2.png"},
        {12, "MIL-000.12_a", 1, "12-MIL-000.12_a.png"},
        {1, "../../etc/x", 1, "1-.._.._etc_x.png"},
        {7, "a b/c\\d\xC3\xA9", 10, "7-a_b_c_d_-10.png"},
        {2, "", 1, "2-.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelPipeline::pngFileName(c.line, QString::fromUtf8(c.itemId), c.copy), c.name) << c.itemId;
}

} // namespace
