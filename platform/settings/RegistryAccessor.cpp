/*
 * Builds little-endian DWORD values and implements the accessor's open, read and write calls over
 * the hive it was given. openKey must succeed before readString or writeString, which otherwise
 * throw std::logic_error; each call goes straight to the hive with the remembered key path.
 */
#include "platform/settings/RegistryAccessor.h"

#include "platform/settings/RegistryError.h"

#include <stdexcept>

namespace bp::platform {

RegistryValue RegistryValue::dword(std::uint32_t number) {
    QByteArray bytes(4, '\0');
    // Least significant byte first: 0x2a is stored as 2a 00 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((number >> (8 * i)) & 0xff);
    return raw(RegistryType::Dword, bytes);
}

bool RegistryAccessor::openKey(const QString& keyPath, bool canCreate) {
    // Closed first, so a failed open leaves no key open rather than the previous one.
    closeKey();
    const bool ok = canCreate ? hive_.createKey(keyPath) : hive_.keyExists(keyPath);
    if (ok) keyPath_ = keyPath;
    return ok;
}

QString RegistryAccessor::readString(const QString& name) const {
    if (!isOpen()) throw std::logic_error("RegistryAccessor::readString without an open key");
    const std::optional<RegistryValue> value = hive_.readValue(keyPath_, name);
    if (!value || value->isEmpty()) return {};
    if (!value->isString()) throw RegistryError(QStringLiteral("Invalid data type for '%1'").arg(name));
    // Text after an embedded NUL is dropped: "ab\0c" reads as "ab".
    const qsizetype nul = value->text.indexOf(QChar(u'\0'));
    return nul < 0 ? value->text : value->text.left(nul);
}

void RegistryAccessor::writeString(const QString& name, const QString& text) {
    if (!isOpen()) throw std::logic_error("RegistryAccessor::writeString without an open key");
    if (!hive_.writeValue(keyPath_, name, RegistryValue::string(text)))
        throw RegistryError(QStringLiteral("Failed to set data for '%1'").arg(name));
}

} // namespace bp::platform
