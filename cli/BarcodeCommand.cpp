// barcode [--hex] TEXT --width W --height H [--dpi D] [--rotation 0|90|180|270] --out FILE.png:
// one GS1-128 barcode object drawn alone on a white image of exactly its box.
#include "barcode/TfrxBarCodeView.h"
#include "cli/Command.h"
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

// Two hex digits per byte, nothing else.
std::optional<std::string> BytesFromHex(const QString& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const char hi = hex[i].toLatin1();
        const char lo = hex[i + 1].toLatin1();
        if (!std::isxdigit(static_cast<unsigned char>(hi)) || !std::isxdigit(static_cast<unsigned char>(lo)))
            return std::nullopt;
        bytes.push_back(static_cast<char>(std::stoi(std::string{hi, lo}, nullptr, 16)));
    }
    return bytes;
}

// A finite number above zero, and not so large that the image could not be made.
std::optional<double> PositiveNumber(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value > 0) || value > 100000) return std::nullopt;
    return value;
}

} // namespace

int runBarcode(const CommandContext& ctx) {
    bool hex = false;
    std::optional<QString> text;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> dpi = 203;
    int rotation = 0;
    QString out;

    const QStringList& args = ctx.args;
    bool optionsDone = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool option = !optionsDone && arg.startsWith("--");
        const bool hasValue = i + 1 < args.size();
        if (option && arg == "--") {
            optionsDone = true;
        } else if (option && arg == "--hex") {
            hex = true;
        } else if (option && arg == "--width" && hasValue) {
            if (!(width = PositiveNumber(args[++i]))) return usageError(ctx, kUsage);
        } else if (option && arg == "--height" && hasValue) {
            if (!(height = PositiveNumber(args[++i]))) return usageError(ctx, kUsage);
        } else if (option && arg == "--dpi" && hasValue) {
            if (!(dpi = PositiveNumber(args[++i]))) return usageError(ctx, kUsage);
        } else if (option && arg == "--rotation" && hasValue) {
            const QString r = args[++i];
            if (r != "0" && r != "90" && r != "180" && r != "270") return usageError(ctx, kUsage);
            rotation = r.toInt();
        } else if (option && arg == "--out" && hasValue) {
            out = args[++i];
        } else if (option) {
            return usageError(ctx, kUsage);
        } else if (!text) {
            text = arg;
        } else {
            return usageError(ctx, kUsage);
        }
    }
    if (!text || !width || !height || out.isEmpty() || !out.endsWith(".png", Qt::CaseInsensitive))
        return usageError(ctx, kUsage);

    barcode::TfrxBarCodeView object;
    object.SetBarType(barcode::BarcodeType::Gs1128);
    object.AutoSize = false;
    object.ShowText = false;
    object.WideBarRatio = 2.0;
    object.Rotation = rotation;
    object.Left = 0;
    object.Top = 0;
    object.Width = *width;
    object.Height = *height;
    if (hex) {
        const std::optional<std::string> bytes = BytesFromHex(*text);
        if (!bytes) return usageError(ctx, kUsage);
        // The object holds text and hands the engine its system code page bytes: these bytes exactly.
        object.SetText(platform::fromAnsi(*bytes));
    } else {
        object.SetText(*text);
    }

    // The box at layout 0,0 covers device pixels 0 to Round(scale x size) each way.
    const double scale = report::ScaleForDpi(*dpi);
    const report::TfrxDeviceBox box = object.DeviceBox(scale, scale, 0, 0);
    if (box.Width() <= 0 || box.Height() <= 0) {
        ctx.err << "the box has no device pixels at " << *dpi << " dpi\n";
        return ExitUsage;
    }
    QImage image(box.Width(), box.Height(), QImage::Format_RGB32);
    const int dotsPerMeter = report::RoundToInt(*dpi / report::MmPerInch * 1000);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    if (image.isNull()) {
        ctx.err << "the box is too large at " << *dpi << " dpi\n";
        return ExitUsage;
    }
    image.fill(Qt::white);
    {
        QPainter canvas(&image);
        object.Draw(canvas, scale, scale, 0, 0);
    }
    if (!image.save(out, "PNG")) {
        ctx.err << "cannot write " << out.toStdString() << '\n';
        return ExitFailure;
    }
    if (!object.ErrorText().isEmpty()) {
        ctx.err << object.ErrorText().toStdString() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace bp::cli
