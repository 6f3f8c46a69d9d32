#!/usr/bin/env bash
# The project's whole check: installs what is missing, builds, runs every test.
# Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh runtime build test
# Qt warns on stderr when a session has no runtime folder (CI, su); give it one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=/tmp/runtime-$(id -u)
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
BP_TESTS=ON scripts/build.sh

# GUI tests run without a display.
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 600 -j2

scripts/check-sanitizers.sh
scripts/check-encoder-robustness.sh
scripts/check-package.sh

echo "test.sh: all tests passed"
