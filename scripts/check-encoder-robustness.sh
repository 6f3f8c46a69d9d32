#!/usr/bin/env bash
# Robustness check of the encoder: the libFuzzer target for about 30 s on a
# copy of the seed corpus (build-fuzz/, clang, with ASan and UBSan). The
# encoder's tests under the sanitizers run with all the others in
# scripts/check-sanitizers.sh. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export CCACHE_BASEDIR=$root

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
