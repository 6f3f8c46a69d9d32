#pragma once

#include "report/TfrxDataSet.h"

namespace bp::platform::sql {
class Query;
}

namespace bp::labels {

// The item query as the report dataset's rows: its open state and the current
// row's values by column. Reading never moves or closes the query.
class ItemsRowSource : public report::TfrxRowSource {
public:
    explicit ItemsRowSource(const platform::sql::Query& items) : items_(items) {}

    bool IsOpen() const override;
    QVariant FieldValue(const QString& column) const override;

private:
    const platform::sql::Query& items_;
};

} // namespace bp::labels
