// A second program for the settings store tests: it reads and writes the store
// from a process of its own, as another run of the program would.
//   settings_probe read ROOT NAME...          prints NAME=TEXT or NAME!ERROR per value
//   settings_probe write ROOT NAME TEXT
//   settings_probe hammer ROOT NAME PREFIX COUNT SIZE
//       writes NAME = PREFIX<i> padded to SIZE characters, for i = 1..COUNT
//   settings_probe fill ROOT PREFIX COUNT     writes PREFIX<i> = <i>, for i = 1..COUNT
#include "platform/settings/FileRegistry.h"
#include "platform/settings/RegistryAccessor.h"
#include "platform/settings/RegistryError.h"

#include <cstdio>
#include <cstring>

namespace {

const QString kKey = QStringLiteral("\\Software\\Corvessa\\Barcode");

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const QString command = QString::fromUtf8(argv[1]);
    bp::platform::FileRegistry hive(QString::fromUtf8(argv[2]));
    bp::platform::RegistryAccessor reg(hive);
    try {
        if (command == u"read") {
            if (!reg.openKey(kKey, false)) {
                std::puts("no key");
                return 0;
            }
            for (int i = 3; i < argc; ++i) {
                const QString name = QString::fromUtf8(argv[i]);
                try {
                    std::printf("%s=%s\n", argv[i], reg.readString(name).toUtf8().constData());
                } catch (const bp::platform::RegistryError& e) {
                    std::printf("%s!%s\n", argv[i], e.what());
                }
            }
            return 0;
        }
        if (command == u"write" && argc == 5) {
            reg.openKey(kKey, true);
            reg.writeString(QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]));
            return 0;
        }
        if (command == u"fill" && argc == 5) {
            const QString prefix = QString::fromUtf8(argv[3]);
            for (int i = 1, count = std::atoi(argv[4]); i <= count; ++i) {
                reg.openKey(kKey, true);
                reg.writeString(prefix + QString::number(i), QString::number(i));
                reg.closeKey();
            }
            return 0;
        }
        if (command == u"hammer" && argc == 7) {
            const QString name = QString::fromUtf8(argv[3]);
            const QString prefix = QString::fromUtf8(argv[4]);
            const int count = std::atoi(argv[5]);
            const int size = std::atoi(argv[6]);
            for (int i = 1; i <= count; ++i) {
                reg.openKey(kKey, true);
                reg.writeString(name, (prefix + QString::number(i)).leftJustified(size, u'.'));
                reg.closeKey();
            }
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
