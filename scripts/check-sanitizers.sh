#!/usr/bin/env bash
# The whole test suite again, built with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer into build-sanitize/. Any report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BP_SANITIZE_BUILD_DIR:-$root/build-sanitize}
export CCACHE_BASEDIR=$root

echo "sanitizers: building the project with ASan and UBSan"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBP_SANITIZE=ON -DBP_BENCH=OFF >/dev/null
fi
cmake --build "$build"

echo "sanitizers: running every test"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --timeout 900 -j2
echo "sanitizers: clean"
