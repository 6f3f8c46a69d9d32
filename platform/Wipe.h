#pragma once

#include <QByteArray>
#include <QString>
#include <cstring>

namespace bp::platform {

// Lets go of a text that held a secret (a password, a connection string),
// overwriting its characters first when this is its only reference: freed
// memory keeps what was written to it until something else is, and a core file
// or a reader of the process's memory would find it there. A text still shared
// with others is only let go: they still need it, and the last of them wipes it.
inline void wipe(QString& text) {
    if (text.isDetached() && !text.isEmpty()) explicit_bzero(text.data(), size_t(text.size()) * sizeof(QChar));
    text = QString();
}

inline void wipe(QByteArray& bytes) {
    if (bytes.isDetached() && !bytes.isEmpty()) explicit_bzero(bytes.data(), size_t(bytes.size()));
    bytes = QByteArray();
}

} // namespace bp::platform
