#pragma once

#include "cli/Command.h"

namespace bp::data {
class StoreDatabase;
class ItemRecord;
} // namespace bp::data

namespace bp::cli {

// Connects the store database by the same step as the main window, with the
// configuration named by --config or found in the usual places. The
// configuration's warnings and the step's messages go to stderr. True when
// connected.
bool connectStore(const CommandContext& ctx, data::StoreDatabase& store);

// Connects and looks the code up exactly as the main window does, leaving the
// first match (barcode matches come first) in `item`. ExitOk when found;
// ExitNotFound after "no item matches" on stderr; ExitFailure when the store
// cannot be reached or the lookup fails (the message went to stderr).
int fetchItem(const CommandContext& ctx, const QString& code, data::ItemRecord& item);

} // namespace bp::cli
