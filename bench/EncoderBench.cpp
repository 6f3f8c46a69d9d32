// Our GS1-128 encoder side by side with libzint's ZBarcode_Encode on the same data.
//
// Data: the 13-digit retail number 5901234123457 and the 32-character item id
// "CV-000123456789-BLUE-XL-20240517". Ours encodes the text as the labels do (FNC1 after the start,
// code sets chosen automatically; symbol values and module pattern). libzint gets the nearest
// comparable input in two ways:
//  - BARCODE_GS1_128: GS1 needs application identifiers, so the retail number goes in as the GTIN
//    "[01]05901234123457" (AI 01 with a leading zero, check digit verified by zint) and the item id
//    as "[91]CV-..." (AI 91, company internal, alphanumeric); both are slightly longer than our text;
//  - BARCODE_CODE128: exactly our bytes, Code 128 without FNC1.
#include "barcode/BarcodeEngine.h"
#include "barcode/Code128Encoder.h"

#include <benchmark/benchmark.h>
#include <string>
#include <zint.h>

namespace {

using namespace bp::barcode;

const std::string kRetail = "5901234123457";
const std::string kItemId = "CV-000123456789-BLUE-XL-20240517";

void oursReusingStorage(benchmark::State& state, const std::string& text) {
    Code128Symbol symbol;
    for (auto _ : state) {
        encodeGs1128(text, false, symbol);
        benchmark::DoNotOptimize(symbol.pattern.data());
    }
}

void oursFreshResult(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        Code128Symbol symbol = encodeGs1128(text);
        benchmark::DoNotOptimize(symbol.pattern.data());
    }
}

// What a barcode object does to measure itself: widths from the ratio, pattern, symbol width.
void oursEngineSymbolWidth(benchmark::State& state, const std::string& text) {
    BarcodeEngine engine;
    engine.type = BarcodeType::Gs1128;
    engine.text = text;
    for (auto _ : state) {
        const ModuleWidths widths = engine.moduleWidths();
        benchmark::DoNotOptimize(BarcodeEngine::symbolWidth(engine.modulePattern(), widths));
    }
}

void zint(benchmark::State& state, int symbology, const std::string& input) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->input_mode = DATA_MODE;
    const auto* data = reinterpret_cast<const unsigned char*>(input.data());
    const int length = static_cast<int>(input.size());
    if (ZBarcode_Encode(symbol, data, length) >= ZINT_ERROR) {
        state.SkipWithError(symbol->errtxt);
        ZBarcode_Delete(symbol);
        return;
    }
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        benchmark::DoNotOptimize(ZBarcode_Encode(symbol, data, length));
    }
    ZBarcode_Delete(symbol);
}

BENCHMARK_CAPTURE(oursReusingStorage, retail13, kRetail);
BENCHMARK_CAPTURE(oursFreshResult, retail13, kRetail);
BENCHMARK_CAPTURE(oursEngineSymbolWidth, retail13, kRetail);
BENCHMARK_CAPTURE(zint, gs1_128_retail13_as_01_gtin, BARCODE_GS1_128, "[01]0" + kRetail);
BENCHMARK_CAPTURE(zint, code128_retail13, BARCODE_CODE128, kRetail);

BENCHMARK_CAPTURE(oursReusingStorage, item_id32, kItemId);
BENCHMARK_CAPTURE(oursFreshResult, item_id32, kItemId);
BENCHMARK_CAPTURE(oursEngineSymbolWidth, item_id32, kItemId);
BENCHMARK_CAPTURE(zint, gs1_128_item_id32_as_91, BARCODE_GS1_128, "[91]" + kItemId);
BENCHMARK_CAPTURE(zint, code128_item_id32, BARCODE_CODE128, kItemId);

} // namespace

BENCHMARK_MAIN();
