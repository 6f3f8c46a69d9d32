#pragma once

#include <QString>
#include <QStringList>

namespace bp::cli {

// Reads "--name value" and "--name=value" options one after the other. Every
// option of the label commands takes a value but the `flags` ("--strict"),
// which stand alone; the first "=" splits the written-together form, so
// "--set=price=1" is the option "--set" with the value "price=1".
class OptionReader {
public:
    explicit OptionReader(const QStringList& args, QStringList flags = {}) : args_(args), flags_(std::move(flags)) {}

    // The next option and its value (empty for a flag); false at the end or,
    // with `problem` set, on an argument that is no option, an option without
    // its value or a flag given one.
    bool next(QString& name, QString& value, QString& problem);

private:
    const QStringList& args_;
    const QStringList flags_;
    qsizetype at_ = 0;
};

} // namespace bp::cli
