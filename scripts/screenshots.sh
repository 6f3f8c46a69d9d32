#!/usr/bin/env bash
# Takes the README's pictures of the main window (an item found) and of the
# settings window, under a virtual X display on the demo store:
#   docs/main-window.png, docs/settings-window.png, docs/label-queue.png
# and of the print dialog on a "50 x 25 - 1" label, over a private CUPS
# scheduler with a PDF and a ZPL queue (as root, like the printing tests):
#   docs/print-dialog.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BP_BUILD_DIR:-$root/build}
code=${1:-100005}

cmake --build "$build" --target app_screenshots print_dialog_screenshot >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/scripts/make-demo-store.py" "$work/store.db" >/dev/null
printf '[store]\nkind=sqlite\ndatabase=%s\n' "$work/store.db" >"$work/store.conf"

# The operator's settings, as a workstation would have them.
mkdir -p "$work/config/Corvessa"
cat >"$work/config/Corvessa/Barcode.reg" <<'REG'
"site"="MLE01"
"printer"="LabelZPL"
"template"="40 x 30"
REG

XDG_CONFIG_HOME="$work/config" xvfb-run -a -s "-screen 0 1024x768x24" \
    "$build/tests/app/app_screenshots" --config "$work/store.conf" --code "$code" --out "$root/docs"

sed -i 's/^"template"=.*/"template"="50 x 25 - 1"/' "$work/config/Corvessa/Barcode.reg"
XDG_CONFIG_HOME="$work/config" xvfb-run -a -s "-screen 0 1024x768x24" \
    "$build/tests/printing/print_dialog_screenshot" --config "$work/store.conf" --code "$code" \
    --out "$root/docs/print-dialog.png"
echo "screenshots: $root/docs/main-window.png $root/docs/settings-window.png $root/docs/label-queue.png" \
  "$root/docs/print-dialog.png"
