// A second program for the label queue tests: it keeps a queue in a file from
// a process of its own, as the program does, so that a test can kill it at any
// moment.
//   label_queue_probe PATH COUNT    adds COUNT items one by one, each change
//                                   written at once as the queue window does
#include "data/ItemRecord.h"
#include "labels/LabelQueue.h"
#include "labels/LabelQueueFile.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    bp::labels::LabelQueue queue;
    QObject::connect(&queue, &bp::labels::LabelQueue::changed, [&] {
        if (const QString why = bp::labels::saveLabelQueue(path, queue.rows()); !why.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            std::exit(1);
        }
    });
    for (int i = 1; i <= count; ++i) {
        bp::data::ItemRecord item;
        item.setText(u"item_id", QString::number(i));
        // A long description makes each write take a while, so that kills land inside writes too.
        item.setText(u"description", QString(2000, QChar(u'a' + i % 26)));
        item.setText(u"list_price", QStringLiteral("%1.675").arg(i));
        queue.add(QString::number(i), item, QStringLiteral("30 x 20"), i % 9999 + 1);
    }
    return 0;
}
