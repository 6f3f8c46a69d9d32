#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace bp::platform {

// The value types of the registry, by their Windows numbers, so that a value of
// any type can be kept and recognised, not only the strings we write ourselves.
enum class RegistryType : std::uint32_t {
    None = 0,
    String = 1,       // REG_SZ
    ExpandString = 2, // REG_EXPAND_SZ
    Binary = 3,       // REG_BINARY
    Dword = 4,        // REG_DWORD
    MultiString = 7,  // REG_MULTI_SZ
    Qword = 11,       // REG_QWORD
};

// One named value as stored: string types keep their characters (NULs
// included), every other type its raw bytes.
struct RegistryValue {
    RegistryType type = RegistryType::String;
    QString text;     // String, ExpandString
    QByteArray bytes; // every other type

    bool isString() const { return type == RegistryType::String || type == RegistryType::ExpandString; }
    bool isEmpty() const { return isString() ? text.isEmpty() : bytes.isEmpty(); }

    static RegistryValue string(const QString& text) { return {RegistryType::String, text, {}}; }
    static RegistryValue raw(RegistryType type, const QByteArray& bytes) { return {type, {}, bytes}; }
    static RegistryValue dword(std::uint32_t number);

    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

} // namespace bp::platform
