#!/usr/bin/env bash
# Builds the Debian package of Barcode Printer into build-package/:
#   barcode-printer_<version>_<arch>.deb
# (the two programs under /usr/bin, the menu entry and its icon, the manual
# pages, /etc/barcode-printer/store.conf.example). Prints the package's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BP_PACKAGE_DIR:-$root/build-package}
export CCACHE_BASEDIR=$root

"$root/scripts/install-deps.sh" runtime build
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBP_TESTS=OFF -DBP_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
ls -t "$build"/barcode-printer_*.deb | head -n 1
