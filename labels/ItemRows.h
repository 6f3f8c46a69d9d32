#pragma once

#include "data/ItemRecord.h"
#include "report/RowSource.h"

namespace bp::labels {

// An item record as the current row of the templates' dataset.
class ItemRows : public report::RowSource {
public:
    explicit ItemRows(const data::ItemRecord& item) : item_(item) {}
    std::optional<QVariant> value(QStringView field) const override { return item_.value(field); }

private:
    const data::ItemRecord& item_;
};

} // namespace bp::labels
