#!/usr/bin/env bash
# Configures and builds the project into build/ with Ninja: everything, or only
# the targets named in BP_BUILD_TARGETS (space-separated). BP_TESTS=OFF leaves
# the tests and benchmarks out (they need the test packages); the default is ON.
# Extra arguments go to the CMake configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BP_BUILD_DIR:-$root/build}
tests=${BP_TESTS:-ON}
# Cache hits whatever folder the checkout is in (CI builds a fresh clone).
export CCACHE_BASEDIR=$root
configured=$(sed -n 's/^BP_TESTS:BOOL=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
if [ ! -f "$build/build.ninja" ] || [ "$configured" != "$tests" ] || [ $# -gt 0 ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBP_TESTS="$tests" \
    -DBP_BENCH="$tests" "$@" >/dev/null
fi
# shellcheck disable=SC2086 # a list of target names
cmake --build "$build" ${BP_BUILD_TARGETS:+--target $BP_BUILD_TARGETS}
