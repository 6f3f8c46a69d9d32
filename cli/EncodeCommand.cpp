// encode [--checksum] [--ratio R] [--hex] TEXT: the symbol values, module pattern and width of one text.
#include "barcode/BarcodeEngine.h"
#include "barcode/BarcodeError.h"
#include "barcode/Code128Encoder.h"
#include "cli/Command.h"
#include "cli/HexBytes.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace bp::cli {
namespace {

constexpr const char* kUsage = "encode [--checksum] [--ratio R] [--hex] TEXT";

} // namespace

int runEncode(const CommandContext& ctx) {
    bool checksum = false;
    bool hex = false;
    double ratio = 2.0;
    std::optional<qsizetype> textAt; // TEXT's place among the arguments

    const QStringList& args = ctx.args;
    bool optionsDone = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!optionsDone && arg == "--checksum") {
            checksum = true;
        } else if (!optionsDone && arg == "--hex") {
            hex = true;
        } else if (!optionsDone && arg == "--ratio") {
            if (++i == args.size()) return usageError(ctx, kUsage);
            bool ok = false;
            ratio = args[i].toDouble(&ok);
            // "nan" and "inf" read as numbers, but no bar can be that wide.
            if (!ok || !std::isfinite(ratio)) return usageError(ctx, kUsage);
        } else if (!optionsDone && arg == "--") {
            optionsDone = true;
        } else if (!optionsDone && arg.startsWith("--")) {
            return usageError(ctx, kUsage);
        } else if (!textAt) {
            textAt = i;
        } else {
            return usageError(ctx, kUsage);
        }
    }
    if (!textAt) return usageError(ctx, kUsage);

    barcode::BarcodeEngine engine;
    engine.type = barcode::BarcodeType::Gs1128;
    engine.checkDigit = checksum;
    engine.wideBarRatio = ratio;
    if (hex) {
        std::optional<std::string> bytes = bytesFromHex(args[*textAt]);
        if (!bytes) return usageError(ctx, kUsage);
        engine.text = std::move(*bytes);
    } else {
        // The bytes as given: a text in another encoding than the terminal's is encoded as it is.
        engine.text = ctx.rawArgs[*textAt].toStdString();
    }

    try {
        // The symbol first: a text that cannot be encoded is reported before a ratio that cannot be drawn.
        const barcode::Code128Symbol symbol = barcode::encodeGs1128(engine.text, engine.checkDigit);
        // Without the blank unit at each end.
        const int modules = barcode::BarcodeEngine::symbolWidth(symbol.pattern, engine.moduleWidths()) - 2;
        ctx.out << "values:";
        for (const std::uint8_t v : symbol.values)
            ctx.out << ' ' << static_cast<int>(v);
        ctx.out << "\npattern: " << symbol.pattern << "\nmodules: " << modules << '\n';
        return ExitOk;
    } catch (const barcode::BarcodeError& e) {
        ctx.err << e.message() << '\n';
        return ExitFailure;
    }
}

} // namespace bp::cli
