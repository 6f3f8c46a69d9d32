#!/usr/bin/env bash
# Configures (once) and builds the project into build/ with Ninja: everything,
# or only the targets named in BP_BUILD_TARGETS (space-separated).
# Extra arguments go to the CMake configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BP_BUILD_DIR:-$root/build}
# Cache hits whatever folder the checkout is in (CI builds a fresh clone).
export CCACHE_BASEDIR=$root
if [ ! -f "$build/build.ninja" ] || [ $# -gt 0 ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
# shellcheck disable=SC2086 # a list of target names
cmake --build "$build" ${BP_BUILD_TARGETS:+--target $BP_BUILD_TARGETS}
