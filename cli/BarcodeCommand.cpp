// barcode [--hex] TEXT --width W --height H [--dpi D] [--rotation 0|90|180|270] --out FILE.png:
// one GS1-128 barcode object drawn alone on a white image of exactly its box, in whole dots as a
// label printer prints it.
#include "barcode/BarcodeObject.h"
#include "cli/Command.h"
#include "cli/HexBytes.h"
#include "labels/LabelFindings.h"
#include "platform/AtomicWrite.h"
#include "platform/text/AnsiCodePage.h"
#include "report/Units.h"

#include <QImage>
#include <QPainter>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>

namespace bp::cli {
namespace {

constexpr const char* kUsage =
    "barcode [--hex] TEXT --width W --height H [--dpi D] [--rotation 0|90|180|270] --out FILE.png";

// A finite number above zero, and not so large that the image could not be made.
std::optional<double> positiveNumber(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value > 0) || value > 100000) return std::nullopt;
    return value;
}

constexpr OptionSpec kOptions[] = {
    {"--hex", nullptr, "TEXT is hex digits, two per byte"},
    {"--width", "W", "the box's width in layout units (1/96 inch)"},
    {"--height", "H", "the box's height in layout units"},
    {"--dpi", "D", "the resolution the box is drawn at (default 203)"},
    {"--rotation", "0|90|180|270", "turns the symbol inside the box (default 0)"},
    {"--out", "FILE.png", "the PNG file to write, replaced whole or not at all"},
};

int runBarcode(const CommandContext& ctx) {
    const ParsedArgs& options = ctx.options;
    if (!options.problem().isEmpty() || options.operands().size() != 1) return usageError(ctx, kUsage);
    const bool hex = options.has("--hex");
    const QString text = options.operands().front();
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> dpi = 203;
    int rotation = 0;
    const QString out = options.value("--out");
    if (options.has("--width") && !(width = positiveNumber(options.value("--width")))) return usageError(ctx, kUsage);
    if (options.has("--height") && !(height = positiveNumber(options.value("--height"))))
        return usageError(ctx, kUsage);
    if (options.has("--dpi") && !(dpi = positiveNumber(options.value("--dpi")))) return usageError(ctx, kUsage);
    if (options.has("--rotation")) {
        const QString r = options.value("--rotation");
        if (r != "0" && r != "90" && r != "180" && r != "270") return usageError(ctx, kUsage);
        rotation = r.toInt();
    }
    if (!width || !height || out.isEmpty() || !out.endsWith(".png", Qt::CaseInsensitive))
        return usageError(ctx, kUsage);

    barcode::BarcodeObject object;
    object.barType = barcode::BarcodeType::Gs1128;
    object.wideBarRatio = 2.0;
    object.rotation = rotation;
    object.left = 0;
    object.top = 0;
    object.width = *width;
    object.height = *height;
    if (hex) {
        const std::optional<std::string> bytes = bytesFromHex(text);
        if (!bytes) return usageError(ctx, kUsage);
        // The object holds text and hands the engine its system code page bytes: these bytes exactly.
        object.text = platform::fromAnsi(*bytes);
    } else {
        object.text = text;
    }

    // The box at layout 0,0 covers device pixels 0 to Round(scale x size) each way.
    const double scale = report::scaleForDpi(*dpi);
    const report::DeviceMapping mapping{scale, scale, 0, 0};
    const report::DeviceBox box = object.deviceBox(mapping);
    if (box.width() <= 0 || box.height() <= 0) {
        ctx.err << "the box has no device pixels at " << *dpi << " dpi\n";
        return ExitUsage;
    }
    QImage image(box.width(), box.height(), QImage::Format_RGB32);
    image.setDotsPerMeterX(report::dotsPerMeter(*dpi));
    image.setDotsPerMeterY(report::dotsPerMeter(*dpi));
    if (image.isNull()) {
        ctx.err << "the box is too large at " << *dpi << " dpi\n";
        return ExitUsage;
    }
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        object.draw(painter, mapping);
    }
    // Replaced whole or not at all: a full disk leaves the old file as it was.
    if (const QString why = platform::writePngAtomically(out, image); !why.isEmpty()) {
        ctx.err << "cannot write " << out.toStdString() << ": " << why.toStdString() << '\n';
        return ExitFailure;
    }
    if (const QString failure = object.failure(); !failure.isEmpty()) {
        ctx.err << failure.toStdString() << '\n';
        return ExitFailure;
    }
    // Modules of one dot, or a symbol too long for the box at this resolution.
    if (const std::optional<labels::LabelFinding> finding = labels::inspectBarcode(object, mapping))
        ctx.err << "warning: " << finding->text.toStdString() << '\n';
    return ExitOk;
}

} // namespace

const Command& barcodeCommand() {
    static const Command command{
        "barcode",
        kUsage,
        "Draws one barcode object as a label carries it (GS1-128, wide-bar ratio 2.0) in a box of W x H\n"
        "layout units at D dpi, in whole dots as a label printer prints it, and writes it as a white PNG\n"
        "of exactly the box's device size.",
        "TEXT  the value, converted to Windows-1252 as a label's value is",
        kOptions,
        runBarcode};
    return command;
}

} // namespace bp::cli
