#pragma once

#include <QList>
#include <QString>

namespace bp::data {

// One line of a store configuration check: a fact ("items: 3000") or a
// problem, which the line says what to do about.
struct StoreCheckLine {
    bool problem = false;
    QString text;
};

// Checks what the programs would use to reach the store, as an IT person sets a
// workstation up: which configuration file (`explicitFile`, or the first of
// the per-user and the workstation's files; every file searched when there is
// none), whether its permissions keep the password to those who need it,
// whether it reads, whether the store answers, and how many items and active
// sites it holds. Never shows the password.
QList<StoreCheckLine> checkStore(const QString& explicitFile);

} // namespace bp::data
