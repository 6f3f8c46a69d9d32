/*
 * Draws a bar/space module pattern into a grey bitmap and reads linear barcodes back with
 * zxing-cpp, so an encoder's output can be checked by an independent decoder. The GreyImage from
 * renderPattern goes straight into the GreyImage overload of decodeLinear.
 */
#include "tests/support/BarcodeDecoder.h"

#include <ZXing/ReadBarcode.h>

namespace bp::test_support {

GreyImage renderPattern(std::string_view pattern, int pixelsPerModule, int quietModules, int height) {
    // Total width in modules is the quiet zone on both sides plus each character's width class.
    // For example, "613" with 10 quiet modules gives 20+2+2+4 = 28 modules, which is 84 pixels at
    // 3 pixels per module.
    int modules = 2 * quietModules;
    for (const char c : pattern)
        modules += c >= '5' ? c - '5' + 1 : c - '0' + 1;

    constexpr int margin = 4; // white rows above and below the bars
    GreyImage image;
    image.width = modules * pixelsPerModule;
    image.height = height + 2 * margin;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 255);

    int x = quietModules * pixelsPerModule;
    for (const char c : pattern) {
        const bool bar = c >= '5';
        const int w = (bar ? c - '5' + 1 : c - '0' + 1) * pixelsPerModule;
        if (bar) {
            for (int y = margin; y < margin + height; ++y)
                for (int i = 0; i < w; ++i)
                    image.pixels[static_cast<std::size_t>(y) * image.width + x + i] = 0;
        }
        x += w;
    }
    return image;
}

DecodedBarcode decodeLinear(const std::uint8_t* pixels, int width, int height, int rowStride) {
    const ZXing::ImageView view(pixels, width, height, ZXing::ImageFormat::Lum, rowStride);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::LinearCodes);
    // With rotation off, only rows are scanned, so bars must run vertically as renderPattern draws
    // them.
    hints.setTryRotate(false);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);

    DecodedBarcode decoded;
    decoded.found = result.isValid();
    if (!decoded.found) return decoded;
    decoded.format = ZXing::ToString(result.format());
    decoded.symbologyIdentifier = result.symbologyIdentifier();
    decoded.bytes.assign(result.bytes().begin(), result.bytes().end());
    return decoded;
}

DecodedBarcode decodeLinear(const GreyImage& image) {
    // GreyImage rows have no padding, so the stride equals the width.
    return decodeLinear(image.pixels.data(), image.width, image.height, image.width);
}

} // namespace bp::test_support
