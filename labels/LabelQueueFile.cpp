/*
 * Stores the label queue as a small JSON file and reads it back. labelQueueJson() writes one
 * compact object per row, and rowsFromLabelQueueJson() accepts the text only when every row is
 * complete and valid. loadLabelQueue() reads the file through readSmallFile and sets a damaged
 * file aside under a free name before starting empty. saveLabelQueue() makes the folder, then
 * writes the whole text with writeFileAtomically.
 */
#include "labels/LabelQueueFile.h"

#include "data/ItemJson.h"
#include "labels/LabelList.h"
#include "labels/LabelTemplates.h"
#include "platform/AtomicWrite.h"
#include "platform/SmallFile.h"
#include "platform/UserConfigFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace bp::labels {

QString labelQueuePath() {
    return platform::userConfigFolder() + QStringLiteral("/barcode-printer/label-queue.json");
}

QByteArray labelQueueJson(const std::vector<LabelQueueRow>& rows) {
    QJsonArray array;
    for (const LabelQueueRow& row : rows)
        array.append(QJsonObject{{QStringLiteral("code"), row.code},
                                 {QStringLiteral("template"), row.templateName},
                                 {QStringLiteral("quantity"), row.quantity},
                                 {QStringLiteral("item"), data::itemToJson(row.item)}});
    // One row a line: a person can read it, and it stays small.
    QByteArray json = "{\"rows\": [";
    for (qsizetype i = 0; i < array.size(); ++i)
        json += (i > 0 ? ",\n  " : "\n  ") + QJsonDocument(array[i].toObject()).toJson(QJsonDocument::Compact);
    json += array.isEmpty() ? "]}\n" : "\n]}\n";
    return json;
}

std::optional<std::vector<LabelQueueRow>> rowsFromLabelQueueJson(const QByteArray& json, QString& why) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        why = QStringLiteral("not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset);
        return std::nullopt;
    }
    // object() of a document that is not an object is empty, so reading "rows" before the
    // isObject() check does no harm. Both conditions are tested together below.
    const QJsonValue rowsValue = document.object().value(QStringLiteral("rows"));
    if (!document.isObject() || !rowsValue.isArray()) {
        why = QStringLiteral("no list of rows");
        return std::nullopt;
    }
    std::vector<LabelQueueRow> rows;
    const QJsonArray array = rowsValue.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonObject object = array[i].toObject();
        const QJsonValue code = object.value(QStringLiteral("code"));
        const QJsonValue templateName = object.value(QStringLiteral("template"));
        const QJsonValue quantity = object.value(QStringLiteral("quantity"));
        const std::optional<data::ItemRecord> item =
            data::itemFromJson(object.value(QStringLiteral("item")).toObject());
        const int count = quantity.isDouble() ? quantity.toInt(0) : 0;
        if (!array[i].isObject() || !code.isString() || !templateName.isString() ||
            !findTemplate(templateName.toString()) || !quantity.isDouble() || quantity.toDouble() != count ||
            count < 1 || count > kMaxQuantity || !item) {
            // The first bad row fails the whole text, so a queue is never read in part. Rows are
            // counted from 1 for the operator.
            why = QStringLiteral("row %1 is not a queue row").arg(i + 1);
            return std::nullopt;
        }
        rows.push_back({code.toString(), *item, templateName.toString(), count});
    }
    return rows;
}

namespace {

// A name beside `path` that nothing holds yet, for a damaged file kept aside.
QString asideName(const QString& path) {
    QString aside = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-%1").arg(n);
    return aside;
}

} // namespace

LoadedLabelQueue loadLabelQueue(const QString& path) {
    LoadedLabelQueue loaded;
    const platform::SmallFile file = platform::readSmallFile(path, kLabelQueueFileLimit);
    QString why;
    switch (file.status) {
    case platform::SmallFile::Status::Missing:
        return loaded;
    case platform::SmallFile::Status::Failed:
        // Not read at all: left where it is, for the next start to try again.
        loaded.problem = QStringLiteral("The label queue %1 could not be read (%2); the queue starts empty and "
                                        "will not be stored.")
                             .arg(path, file.reason);
        loaded.storable = false;
        return loaded;
    // A refused file gets the same handling as text that did not parse: its reason becomes why,
    // and it falls through to being set aside.
    case platform::SmallFile::Status::Refused:
        why = file.reason;
        break;
    case platform::SmallFile::Status::Read:
        if (std::optional<std::vector<LabelQueueRow>> rows = rowsFromLabelQueueJson(file.content, why)) {
            loaded.rows = std::move(*rows);
            return loaded;
        }
        break;
    }
    const QString aside = asideName(path);
    // After a successful rename, storable stays true because the path is free again. If the rename
    // fails, storing is turned off, so a later save cannot write over the damaged file.
    if (QFile::rename(path, aside))
        loaded.problem = QStringLiteral("The label queue %1 is damaged (%2). It was kept as %3, and the queue "
                                        "starts empty.")
                             .arg(path, why, aside);
    else {
        loaded.problem = QStringLiteral("The label queue %1 is damaged (%2) and could not be kept aside; the "
                                        "queue starts empty and will not be stored.")
                             .arg(path, why);
        loaded.storable = false;
    }
    return loaded;
}

QString saveLabelQueue(const QString& path, const std::vector<LabelQueueRow>& rows) {
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // stops the write.
    if (!QDir().mkpath(folder)) return QStringLiteral("cannot make the folder %1").arg(folder);
    return platform::writeFileAtomically(path, labelQueueJson(rows));
}

} // namespace bp::labels
