// The label queue: its rows, and the file it is kept in between runs.
#include "labels/LabelQueue.h"

#include "data/ItemRecord.h"
#include "labels/LabelQueueFile.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <signal.h>
#include <thread>

namespace {

using namespace bp;
using labels::LabelQueue;
using labels::LabelQueueRow;

data::ItemRecord itemWith(const QString& id, const QString& price = {}) {
    data::ItemRecord item;
    item.setText(u"item_id", id);
    item.setText(u"list_price", price);
    return item;
}

// The queue as "code item template xquantity" lines.
QStringList rows(const std::vector<LabelQueueRow>& rows) {
    QStringList lines;
    for (const LabelQueueRow& row : rows)
        lines << QStringLiteral("%1 %2 %3 x%4")
                     .arg(row.code, row.item.displayText(u"item_id"), row.templateName)
                     .arg(row.quantity);
    return lines;
}

TEST(LabelQueue, SameItemOnTheSameTemplateCountsUp) {
    LabelQueue queue;
    int changes = 0;
    QObject::connect(&queue, &LabelQueue::changed, [&] { ++changes; });
    queue.add("4001", itemWith("100001"), "30 x 20");
    queue.add("100001", itemWith("100001"), "30 x 20"); // the same item by its id
    queue.add("4001", itemWith("100001"), "60 x 40");   // another template: a row of its own
    queue.add("ABC", itemWith("ABC"), "30 x 20", 9998);
    queue.add("ABC", itemWith("ABC"), "30 x 20", 5); // never past 9999
    EXPECT_EQ(rows(queue.rows()),
              QStringList({"4001 100001 30 x 20 x2", "4001 100001 60 x 40 x1", "ABC ABC 30 x 20 x9999"}));
    EXPECT_EQ(changes, 5);

    EXPECT_FALSE(queue.setQuantity(0, 0));
    EXPECT_FALSE(queue.setQuantity(0, 10000));
    EXPECT_FALSE(queue.setTemplate(0, "40X30"));
    EXPECT_TRUE(queue.setData(queue.index(0, LabelQueue::QuantityColumn), 7));
    EXPECT_TRUE(queue.setData(queue.index(1, LabelQueue::TemplateColumn), "55 x 25"));
    EXPECT_FALSE(queue.setData(queue.index(1, LabelQueue::CodeColumn), "X")); // only template and quantity
    queue.takeOne(0);
    queue.takeOne(1); // its last label: the row goes
    queue.removeRowsAt({1, 1, 5});
    EXPECT_EQ(rows(queue.rows()), QStringList({"4001 100001 30 x 20 x6"}));
    EXPECT_EQ(queue.labelCount(), 6);
}

TEST(LabelQueueFile, KeepsTheItemsAsFoundExactly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("config/barcode-printer/label-queue.json");
    data::ItemRecord item = itemWith("MIL-1", "2.675");
    item.setText(u"description", "Milk \"fresh\", 1 l\n\u00e9");
    item.setText(u"ws_price", "1234567.891");
    const std::vector<LabelQueueRow> rows = {{" 4001 ", item, "55 x 25", 12}, {"ABC", itemWith("ABC"), "30 x 20", 1}};
    ASSERT_EQ(labels::saveLabelQueue(path, rows), ""); // its folder made
    const labels::LoadedLabelQueue loaded = labels::loadLabelQueue(path);
    EXPECT_EQ(loaded.problem, "");
    EXPECT_TRUE(loaded.rows == rows);
    EXPECT_EQ(loaded.rows.at(0).item.displayText(u"list_price"), "2.68"); // 2.675 kept exactly, not as a double
    EXPECT_TRUE(loaded.rows.at(1).item.value(u"list_price")->isNull());
    // No file: an empty queue, nothing said.
    const labels::LoadedLabelQueue none = labels::loadLabelQueue(dir.filePath("none.json"));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.problem, "");
    EXPECT_TRUE(none.storable);
}

// A damaged file is said once, kept aside whole, and the queue starts empty.
TEST(LabelQueueFile, DamagedFileIsKeptAsideNeverDropped) {
    const QByteArray good = labels::labelQueueJson({{"A", itemWith("A"), "30 x 20", 2}});
    const struct {
        QByteArray content;
        const char* why;
    } cases[] = {
        {good.left(good.size() / 2), "not JSON"},
        {"[]", "no list of rows"},
        {QByteArray(good).replace("30 x 20", "30x20"), "row 1 is not a queue row"},
        {QByteArray(good).replace("\"quantity\":2", "\"quantity\":0"), "row 1 is not a queue row"},
        {QByteArray(good).replace("\"quantity\":2", "\"quantity\":2.5"), "row 1 is not a queue row"},
        {QByteArray(good).replace("\"list_price\":null", "\"list_price\":3"), "row 1 is not a queue row"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("label-queue.json");
    int kept = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        const labels::LoadedLabelQueue loaded = labels::loadLabelQueue(path);
        const QString aside = path + (kept == 0 ? QString(".damaged") : QStringLiteral(".damaged-%1").arg(kept + 1));
        ++kept;
        EXPECT_TRUE(loaded.rows.empty());
        EXPECT_TRUE(loaded.storable);
        EXPECT_TRUE(loaded.problem.contains(c.why)) << loaded.problem.toStdString();
        EXPECT_TRUE(loaded.problem.contains(aside)) << loaded.problem.toStdString();
        EXPECT_FALSE(QFile::exists(path));
        QFile keptFile(aside);
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(keptFile.readAll(), c.content);
    }
}

// A program killed while it keeps the queue leaves the file as one whole
// version, and the next start finds every row that was written.
TEST(LabelQueueFile, KillingTheWriterAnywhereLeavesAWholeQueue) {
    QTemporaryDir dir;
    const QString path = dir.filePath("label-queue.json");
    int lastRows = 0;
    for (int round = 0; round < 6; ++round) {
        QFile::remove(path);
        QProcess writer;
        writer.start(QStringLiteral(LABEL_QUEUE_PROBE), {path, "100000"});
        ASSERT_TRUE(writer.waitForStarted(10000));
        std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(30, 400)));
        ::kill(pid_t(writer.processId()), SIGKILL);
        writer.waitForFinished(10000);

        const labels::LoadedLabelQueue loaded = labels::loadLabelQueue(path);
        ASSERT_EQ(loaded.problem, "");
        // Row i holds item i, so a whole version holds items 1..n in order.
        for (std::size_t i = 0; i < loaded.rows.size(); ++i)
            ASSERT_EQ(loaded.rows[i].item.displayText(u"item_id"), QString::number(i + 1));
        lastRows = int(loaded.rows.size());
    }
    EXPECT_GT(lastRows, 0) << "the writer never got to write: kill later";
}

} // namespace
