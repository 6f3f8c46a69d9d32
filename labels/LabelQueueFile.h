#pragma once

#include "labels/LabelQueue.h"

#include <QString>
#include <vector>

namespace bp::labels {

// Where the label queue is kept between runs, in the per-user configuration
// folder: $XDG_CONFIG_HOME/barcode-printer/label-queue.json (~/.config when
// XDG_CONFIG_HOME is unset or not absolute).
QString labelQueuePath();

// The most the queue file may hold: some 100,000 rows.
inline constexpr qint64 kLabelQueueFileLimit = 64 * 1024 * 1024;

// The queue file's text: a JSON object {"rows": [...]}, each row with its
// "code", "template", "quantity" and the "item" as found (data::itemToJson),
// so that a label prints what the operator saw.
QByteArray labelQueueJson(const std::vector<LabelQueueRow>& rows);

// The rows the text holds, or nothing when it is not a queue file whole and
// sound (`why` says what is wrong): not JSON, a row missing a field, a
// template that is none of the seven, a quantity out of range.
std::optional<std::vector<LabelQueueRow>> rowsFromLabelQueueJson(const QByteArray& json, QString& why);

// What reading the queue file found.
struct LoadedLabelQueue {
    std::vector<LabelQueueRow> rows;
    // Why the file could not be read, for the operator; empty when it was
    // read or is not there. A file that was read but not understood has been
    // kept aside under another name, which the text names.
    QString problem;
    // Whether the queue may be stored at `path`: not while something unread
    // (a file that could not be read or kept aside) is there.
    bool storable = true;
};

// Reads the queue file at `path`. None there: an empty queue. A file that is
// damaged (cut, edited by hand, ...) is never dropped and never read in part:
// it is renamed aside, to PATH.damaged (PATH.damaged-2, ... when that is
// taken), and the queue starts empty; the problem says so.
LoadedLabelQueue loadLabelQueue(const QString& path);

// Writes the rows as the queue file at `path`, whole or not at all (its
// folder made when missing). Returns why it could not, or an empty string.
QString saveLabelQueue(const QString& path, const std::vector<LabelQueueRow>& rows);

} // namespace bp::labels
