#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program's main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh
scripts/build.sh

# Until the desktop program lands, the main job is the command-line companion.
build/cli/barcode-printer-cli encode 5901234123457
