/*
 * Steps through the arguments one option at a time, splitting "name=value", taking the next
 * argument as the value, or leaving a flag with no value.
 */
#include "cli/OptionReader.h"

namespace bp::cli {

bool OptionReader::next(QString& name, QString& value, QString& problem) {
    if (at_ >= args_.size()) return false;
    name = args_[at_++];
    // eq must be above 0 for a split: in "--set=price=1" eq is 5, giving the name "--set" and the
    // value "price=1".
    if (const qsizetype eq = name.indexOf('='); name.startsWith("--") && eq > 0) {
        value = name.mid(eq + 1);
        name = name.left(eq);
        if (flags_.contains(name)) {
            problem = name + " takes no value";
            return false;
        }
        return true;
    }
    if (flags_.contains(name)) {
        value.clear();
        return true;
    }
    if (at_ < args_.size()) {
        value = args_[at_++];
        return true;
    }
    problem = name.startsWith("--") ? name + " needs a value" : "unexpected argument " + name;
    return false;
}

} // namespace bp::cli
