#pragma once

#include "cli/Command.h"

namespace bp::data {
class StoreDatabase;
class ItemQuery;
} // namespace bp::data

namespace bp::cli {

// Connects the store database by the same step as the main window, with the
// configuration named by --config or found in the usual places. The
// configuration's warnings and the step's messages go to stderr. True when
// connected.
bool ConnectStore(const CommandContext& ctx, data::StoreDatabase& store);

// Looks the code up exactly as the main window does. When nothing matches,
// says "no item matches" on stderr and returns false. Store errors propagate.
bool FindItem(const CommandContext& ctx, data::ItemQuery& items, const QString& code);

} // namespace bp::cli
