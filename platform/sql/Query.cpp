/*
 * Runs a parameterized statement through Qt SQL and keeps the whole result in memory as converted
 * rows behind a static cursor. open() reuses a kept prepared statement when the text, the
 * connection's generation and its reuse policy allow it. It then binds the values by position,
 * maps declared fields to result columns by name and converts every value. Only after a complete
 * read does it publish rows_, resultFields_ and open_. The cursor methods and value() work on
 * rows_ alone.
 */
#include "platform/sql/Query.h"

#include "platform/NumericVariant.h"
#include "platform/sql/Connection.h"
#include "platform/sql/DatabaseError.h"
#include "platform/sql/ErrorText.h"
#include "platform/text/Decimal.h"

#include <QMetaType>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace bp::platform::sql {
namespace {

// Gives the type that a null of the field carries; Any gives an invalid QMetaType, so its null is
// an invalid QVariant.
QMetaType metaTypeOf(FieldType type) {
    switch (type) {
    case FieldType::String:
        return QMetaType::fromType<QString>();
    case FieldType::Decimal:
        return QMetaType::fromType<Decimal>();
    case FieldType::Integer:
        return QMetaType::fromType<qlonglong>();
    case FieldType::Any:
        break;
    }
    return {};
}

[[noreturn]] void typeMismatch(const QString& query, const FieldDef& field, const char* expected,
                               const QVariant& value) {
    throw DatabaseError(
        QStringLiteral("%1: field '%2' expects %3, but column %4 holds %5")
            .arg(query, field.name, QLatin1String(expected), field.column, QLatin1String(value.metaType().name())));
}

// A value as the declared field holds it; a null stays null, typed.
QVariant convert(const QString& query, const FieldDef& field, const QVariant& value) {
    if (field.type == FieldType::Any) return value;
    // Null and invalid inputs both become a typed null: a NULL price in a Decimal field is a null
    // QVariant of Decimal's meta type.
    if (value.isNull() || !value.isValid()) return QVariant(metaTypeOf(field.type));
    switch (field.type) {
    case FieldType::String:
        if (value.typeId() == QMetaType::QString) return value;
        // Byte arrays are read as UTF-8; any other type, such as a number in a String field, is a
        // mismatch rather than a conversion.
        if (value.typeId() == QMetaType::QByteArray) return QString::fromUtf8(value.toByteArray());
        typeMismatch(query, field, "text", value);
    case FieldType::Decimal: {
        // Exact decimals arrive as text (the query asks the driver for high
        // precision); a driver that only has binary numbers (SQLite's REAL)
        // gives a double, taken as the decimal it prints as.
        const std::optional<Decimal> number = toDecimal(value);
        if (!number) typeMismatch(query, field, "a number", value);
        return QVariant::fromValue(*number);
    }
    case FieldType::Integer: {
        bool ok = isNumeric(value);
        QVariant number = value;
        // Text must parse as a whole number after trimming (" 42 " gives 42, "4.2" fails); other
        // types are checked by isNumeric.
        if (value.typeId() == QMetaType::QString) number = value.toString().trimmed().toLongLong(&ok);
        if (!ok) typeMismatch(query, field, "a number", value);
        if (number.typeId() == QMetaType::Double || number.typeId() == QMetaType::Float) {
            const double d = number.toDouble();
            // A floating value must survive a round trip through qlonglong: 3.0 passes, while 3.5
            // truncates to 3 and fails.
            if (d != static_cast<double>(static_cast<qlonglong>(d)))
                typeMismatch(query, field, "a whole number", value);
        }
        return number.toLongLong();
    }
    case FieldType::Any:
        break;
    }
    return value;
}

} // namespace

// Holds the prepared QSqlQuery together with the text and connection generation it was prepared
// for, which open() compares before reusing it.
struct Query::Prepared {
    explicit Prepared(const QSqlDatabase& db) : query(db) {}
    QSqlQuery query;
    QString sql;
    quint64 generation = 0;
};

Query::Query(Connection& connection, QString name) : connection_(connection), name_(std::move(name)) {}

Query::~Query() = default;

void Query::setSql(const QString& statement) {
    sql_ = statement;
}

void Query::setParameters(const QVariantList& values) {
    parameters_ = values;
}

void Query::setFields(std::vector<FieldDef> fields) {
    declared_ = std::move(fields);
}

const std::vector<FieldDef>& Query::fields() const {
    return declared_.empty() ? resultFields_ : declared_;
}

void Query::close() {
    open_ = false;
    rows_.clear();
    resultFields_.clear();
    current_ = 0;
}

void Query::open() {
    close();
    QSqlDatabase& db = connection_.ensureOpen();

    // The statement stays prepared between opens of the same text on the same
    // connection; only the values are bound anew.
    if (!prepared_ || prepared_->generation != connection_.generation() || prepared_->sql != sql_ ||
        !connection_.reusesPreparedStatements()) {
        // The old statement is released before the new one is prepared, so a failed prepare leaves
        // prepared_ empty.
        prepared_.reset();
        auto prepared = std::make_unique<Prepared>(db);
        // Forward-only: one round trip that returns the whole result, instead of
        // a server cursor fetched row by row. The rows are kept here anyway.
        prepared->query.setForwardOnly(true);
        // Decimal columns as the driver's exact text rather than a double
        // (ODBC numerics; SQLite has only binary numbers and gives doubles anyway).
        if (std::any_of(declared_.begin(), declared_.end(),
                        [](const FieldDef& field) { return field.type == FieldType::Decimal; }))
            prepared->query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!prepared->query.prepare(sql_)) {
            const QString message = errorText(prepared->query.lastError());
            connection_.closeIfLinkLost(prepared->query);
            throw DatabaseError(message);
        }
        prepared->sql = sql_;
        prepared->generation = connection_.generation();
        prepared_ = std::move(prepared);
    }

    QSqlQuery& q = prepared_->query;
    for (int i = 0; i < parameters_.size(); ++i)
        q.bindValue(i, parameters_[i]);
    if (!q.exec()) {
        const QString message = errorText(q.lastError());
        connection_.closeIfLinkLost(q);
        // A failed exec also discards the prepared statement, so the next open prepares it again.
        prepared_.reset();
        throw DatabaseError(message);
    }

    const QSqlRecord record = q.record();
    std::vector<FieldDef> resultFields;
    std::vector<int> columns;
    if (declared_.empty()) {
        for (int i = 0; i < record.count(); ++i) {
            // Without declared fields, every result column becomes an Any field named after
            // itself, so its values pass through unconverted.
            resultFields.push_back(FieldDef{record.fieldName(i), record.fieldName(i), FieldType::Any, 0, 0});
            columns.push_back(i);
        }
    } else {
        for (const FieldDef& field : declared_) {
            const int index = record.indexOf(field.column);
            if (index < 0) {
                // An unknown column fails the whole open; finish() first releases the executed
                // result.
                q.finish();
                throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(name_, field.column));
            }
            columns.push_back(index);
        }
    }
    // fields[f] and columns[f] line up: the f-th field reads result column columns[f].
    const std::vector<FieldDef>& fields = declared_.empty() ? resultFields : declared_;

    std::vector<std::vector<QVariant>> rows;
    try {
        while (q.next()) {
            std::vector<QVariant> row;
            row.reserve(columns.size());
            for (std::size_t f = 0; f < columns.size(); ++f)
                row.push_back(convert(name_, fields[f], q.value(columns[f])));
            rows.push_back(std::move(row));
        }
    } catch (...) {
        q.finish();
        throw;
    }
    // next() returning false can mean a fetch error rather than the end of the rows; lastError
    // tells the two apart.
    if (q.lastError().isValid()) {
        const QString message = errorText(q.lastError());
        connection_.closeIfLinkLost(q);
        prepared_.reset();
        throw DatabaseError(message);
    }
    q.finish(); // releases the server's cursor and the file's read lock

    // State is published only after every step has succeeded, so isOpen() never reports a partial
    // result.
    rows_ = std::move(rows);
    resultFields_ = std::move(resultFields);
    current_ = 0;
    open_ = true;
}

void Query::requireOpen() const {
    if (!open_) throw DatabaseError(QStringLiteral("%1: the query is not open").arg(name_));
}

int Query::recordCount() const {
    requireOpen();
    return static_cast<int>(rows_.size());
}

void Query::first() {
    requireOpen();
    current_ = 0;
}

void Query::next() {
    requireOpen();
    // next() stops at rows_.size(), the past-the-end position where eof() is true.
    if (current_ < rows_.size()) ++current_;
}

bool Query::eof() const {
    requireOpen();
    return current_ >= rows_.size();
}

int Query::position() const {
    requireOpen();
    return static_cast<int>(current_);
}

void Query::moveTo(int row) {
    requireOpen();
    // With 5 rows, -3 goes to 0 and 9 goes to 5, the past-the-end position.
    current_ = static_cast<std::size_t>(std::clamp(row, 0, static_cast<int>(rows_.size())));
}

void Query::orderRows(const std::function<int(const Query&)>& rank) {
    requireOpen();
    std::vector<std::pair<int, std::size_t>> order;
    order.reserve(rows_.size());
    // current_ itself walks the rows so that rank reads each row through value(); the pair keeps
    // the row's original index for the move.
    for (current_ = 0; current_ < rows_.size(); ++current_)
        order.emplace_back(rank(*this), current_);
    // stable_sort keeps the server's order among equal ranks: rows ranked 2, 1, 2 come out in the
    // order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(rows_.size());
    for (const auto& [rowRank, index] : order)
        rows.push_back(std::move(rows_[index]));
    rows_ = std::move(rows);
    current_ = 0;
}

int Query::fieldIndex(const QString& column) const {
    const std::vector<FieldDef>& list = fields();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].column.compare(column, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
    return -1;
}

QVariant Query::value(int fieldIndex) const {
    requireOpen();
    const std::vector<FieldDef>& list = fields();
    if (fieldIndex < 0 || static_cast<std::size_t>(fieldIndex) >= list.size())
        throw DatabaseError(QStringLiteral("%1: no field number %2").arg(name_).arg(fieldIndex));
    // Past the last row, including in an empty result, a typed null is returned instead of an
    // error.
    if (current_ >= rows_.size()) return QVariant(metaTypeOf(list[fieldIndex].type));
    return rows_[current_][fieldIndex];
}

QVariant Query::value(const QString& column) const {
    requireOpen();
    const int index = fieldIndex(column);
    if (index < 0) throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(name_, column));
    return value(index);
}

} // namespace bp::platform::sql
