#pragma once

#include "platform/settings/RegistryHive.h"

#include <QString>

namespace bp::platform {

// The current user's registry kept as files: the key "\Software\Vendor\Product"
// is the file <root>/Vendor/Product.reg (a leading "Software" is dropped, since
// the root is already the user's software settings folder), in the text form of
// KeyFileFormat.h. The key exists while its file does.
//
// Writes are atomic: the new content goes to a temporary file in the same
// folder (".<file>.tmp-<pid>-<random>"), is flushed to disk and renamed over
// the old one, so a crash at any moment leaves either the old or the new file,
// never a partial one; the next write removes such leftovers, and only those. A
// lock on "<file>.lock" around read-modify-write keeps two programs writing at
// once from losing each other's values. Reads take no lock: a rename is atomic.
//
// Only a regular file of at most 1 MiB is read; anything else at the key
// file's place is reported when read and never replaced. A write stores only
// what reads back exactly as given, and refuses anything else.
class FileRegistry : public RegistryHive {
public:
    explicit FileRegistry(QString rootFolder);

    // $XDG_CONFIG_HOME when it is set to an absolute path, else ~/.config.
    static QString defaultRoot();

    QString keyFile(const QString& keyPath) const;

    bool keyExists(const QString& keyPath) const override;
    bool createKey(const QString& keyPath) override;
    std::optional<RegistryValue> readValue(const QString& keyPath, const QString& name) const override;
    bool writeValue(const QString& keyPath, const QString& name, const RegistryValue& value) override;

private:
    QString root_;
};

} // namespace bp::platform
