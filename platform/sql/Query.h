#pragma once

#include "platform/sql/FieldDef.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace bp::platform::sql {

class Connection;

// A query with a static cursor, in the manner of an ADO query: a statement with
// "?" markers, the values for them, and on open the whole result read into
// memory at once. The statement text never carries a value; values always go to
// the server as parameters.
//
// Fields are either declared (setFields: the given list, matched to result
// columns by name, each value converted to the declared type) or, when none are
// declared, taken from the result.
class Query {
public:
    explicit Query(Connection& connection, QString name = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    QString name() const { return name_; }

    // Changing the statement or the parameters does not touch an open result;
    // they take effect at the next open.
    void setSql(const QString& statement);
    QString sql() const { return sql_; }
    void setParameters(const QVariantList& values);
    QVariantList parameters() const { return parameters_; }

    void setFields(std::vector<FieldDef> fields);
    // The declared fields, or after an open without declared ones, the result's.
    const std::vector<FieldDef>& fields() const;

    // Runs the statement (opening the connection first when it is closed) and
    // reads the whole result; the cursor stands on the first row. Throws
    // DatabaseError with the server's or driver's text, and stays closed; when
    // the failure shows that the link to the server is gone, the connection is
    // closed as well, and the next statement opens it again.
    void open();
    void close();
    bool isOpen() const { return open_; }

    // The static cursor. Throw DatabaseError on a closed query.
    int recordCount() const;
    void first();
    void next();
    bool eof() const;
    // The current row's number from 0 (recordCount() past the last row), and a
    // move to any row; a number out of range goes to the nearest end.
    int position() const;
    void moveTo(int row);

    // Puts the rows in another order after the fetch, leaving the statement as
    // it is: lower ranks first, rows of the same rank in the order the server
    // gave them. `rank` reads each row through this query, its cursor on that
    // row. The cursor ends on the first row.
    void orderRows(const std::function<int(const Query&)>& rank);

    // The current row's value of the field reading `column` (compared without
    // case). A null value is a null QVariant of the field's type (QString for
    // strings, platform::Decimal for decimals); past the last row every value is null.
    // Throws DatabaseError on a closed query or an unknown column.
    QVariant value(const QString& column) const;
    QVariant value(int fieldIndex) const;
    bool isNull(const QString& column) const { return value(column).isNull(); }
    int fieldIndex(const QString& column) const; // -1 when unknown

private:
    void requireOpen() const;

    Connection& connection_;
    QString name_;
    QString sql_;
    QVariantList parameters_;
    std::vector<FieldDef> declared_;
    std::vector<FieldDef> resultFields_;
    std::vector<std::vector<QVariant>> rows_;
    std::size_t current_ = 0;
    bool open_ = false;

    struct Prepared; // a statement kept prepared between opens
    std::unique_ptr<Prepared> prepared_;
};

} // namespace bp::platform::sql
