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

constexpr OptionSpec kOptions[] = {
    {"--checksum", nullptr, "append a modulo-10 check digit to the data (digits only)"},
    {"--ratio", "R", "the wide-bar ratio the width is counted at (default 2.0)"},
    {"--hex", nullptr, "TEXT is hex digits, two per byte (\"09616209\" is TAB, a, b, TAB)"},
};

int runEncode(const CommandContext& ctx) {
    const ParsedArgs& options = ctx.options;
    if (!options.problem().isEmpty() || options.operands().size() != 1) return usageError(ctx, kUsage);
    const bool checksum = options.has("--checksum");
    const bool hex = options.has("--hex");
    double ratio = 2.0;
    if (options.has("--ratio")) {
        bool ok = false;
        ratio = options.value("--ratio").toDouble(&ok);
        // "nan" and "inf" read as numbers, but no bar can be that wide.
        if (!ok || !std::isfinite(ratio)) return usageError(ctx, kUsage);
    }
    const qsizetype textAt = options.operandPositions().front(); // TEXT's place among the arguments

    barcode::BarcodeEngine engine;
    engine.type = barcode::BarcodeType::Gs1128;
    engine.checkDigit = checksum;
    engine.wideBarRatio = ratio;
    if (hex) {
        std::optional<std::string> bytes = bytesFromHex(ctx.args[textAt]);
        if (!bytes) return usageError(ctx, kUsage);
        engine.text = std::move(*bytes);
    } else {
        // The bytes as given: a text in another encoding than the terminal's is encoded as it is.
        engine.text = ctx.rawArgs[textAt].toStdString();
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

} // namespace

const Command& encodeCommand() {
    static const Command command{
        "encode",
        kUsage,
        "Encodes TEXT as the GS1-128 symbol a label carries (FNC1 after the start character) and prints\n"
        "three lines: the symbol values, the module pattern and the width in modules.",
        "TEXT  the text to encode, its bytes as given; \"&1;\" to \"&4;\" write FNC1 to FNC4",
        kOptions,
        runEncode};
    return command;
}

} // namespace bp::cli
