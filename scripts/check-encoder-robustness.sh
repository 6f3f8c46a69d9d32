#!/usr/bin/env bash
# Robustness checks of the encoder:
#  1. the encoder tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/);
#  2. the libFuzzer target for about 30 s on a copy of the seed corpus (build-fuzz/, clang).
# Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

echo "robustness: encoder tests with ASan and UBSan"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBP_SANITIZE=ON -DBP_ENCODER_ONLY=ON >/dev/null
cmake --build "$root/build-asan" --target barcode_encoder_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure --timeout 300 -j2

echo "robustness: fuzzing the encoder"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBP_FUZZ=ON -DBP_ENCODER_ONLY=ON >/dev/null
cmake --build "$root/build-fuzz" --target code128_fuzzer

# The fuzzer adds what it finds to its first corpus folder: give it a copy, keep the committed seeds as they are.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$root/tests/barcode/fuzz-corpus/"* "$work/corpus/"
(cd "$work" && "$root/build-fuzz/tests/barcode/code128_fuzzer" -max_total_time=30 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$work/corpus" 2>"$work/fuzz.log") || {
  tail -n 60 "$work/fuzz.log" >&2
  echo "robustness: the fuzzer found a failure (input saved in the log above)" >&2
  exit 1
}
grep -E '^stat::number_of_executed_units|^Done' "$work/fuzz.log" || true
echo "robustness: encoder checks passed"
