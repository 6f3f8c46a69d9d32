#pragma once

#include <QString>
#include <QStringList>

namespace bp::cli {

// Reads "--name value" and "--name=value" options one after the other. Every
// option of the label commands takes a value; the first "=" splits the
// written-together form, so "--set=price=1" is the option "--set" with the
// value "price=1".
class OptionReader {
public:
    explicit OptionReader(const QStringList& args) : args_(args) {}

    // The next option and its value; false at the end or, with `problem` set,
    // on an argument that is no option or an option without its value.
    bool next(QString& name, QString& value, QString& problem);

private:
    const QStringList& args_;
    qsizetype at_ = 0;
};

} // namespace bp::cli
