#pragma once

// Test support: draw a module pattern into a grey image and read barcodes back with an independent
// decoder (zxing-cpp). Plain C++, no Qt, so the encoder-only builds can use it too.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bp::test_support {

// An 8-bit grey image, one byte per pixel, 0 black and 255 white, rows without padding.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Draws a module pattern ("5"-"8" bars, "0"-"3" spaces of width class 1-4) with pixelsPerModule
// pixels per module, a white quiet zone of quietModules modules at each side and a white margin
// above and below.
GreyImage renderPattern(std::string_view pattern, int pixelsPerModule = 3, int quietModules = 10, int height = 24);

struct DecodedBarcode {
    bool found = false;
    std::string format;              // e.g. "Code128"
    std::string symbologyIdentifier; // e.g. "]C1" for GS1-128
    std::string bytes;               // the content as the decoder reports it, byte for byte
};

// Reads the first linear barcode in a grey image (any of the decoder's linear formats).
DecodedBarcode decodeLinear(const std::uint8_t* pixels, int width, int height, int rowStride);
DecodedBarcode decodeLinear(const GreyImage& image);

} // namespace bp::test_support
