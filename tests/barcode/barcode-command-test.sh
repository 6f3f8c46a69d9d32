#!/usr/bin/env bash
# The barcode command's contract: a PNG of exactly the box's device size and exit 0, with a line
# beginning "warning: " on stderr for modules of one dot or a symbol too long for its box; on a value
# that cannot be encoded, the image with the message, the message alone on stderr and exit 1; a usage
# line on stderr and exit 2. Needs ImageMagick's identify.
# Usage: barcode-command-test.sh PATH/TO/barcode-printer-cli
set -uo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/xdg QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$XDG_RUNTIME_DIR"
usage='usage: barcode-printer-cli barcode [--hex] TEXT --width W --height H [--dpi D] [--rotation 0|90|180|270] --out FILE.png'
failures=0

fail() {
  echo "FAILED: barcode $1"
  shift
  printf '  %s\n' "$@"
  failures=$((failures + 1))
}

# expect EXIT STDERR SIZE -- ARGS... (SIZE: WxH of the PNG written, or "none")
expect() {
  local status=$1 err=$2 size=$3
  shift 4
  rm -f "$work/out.png"
  "$cli" barcode "$@" >"$work/stdout" 2>"$work/stderr"
  local got=$? gotsize=none
  [ -f "$work/out.png" ] && gotsize=$(identify -format '%wx%h' "$work/out.png")
  if [ "$got" != "$status" ] || [ "$(cat "$work/stderr")" != "$err" ] || [ -s "$work/stdout" ] ||
    [ "$gotsize" != "$size" ]; then
    fail "$*" "exit $got (expected $status)" "stderr: $(cat "$work/stderr")" "stdout: $(cat "$work/stdout")" \
      "image: $gotsize (expected $size)"
  fi
}

out=$work/out.png
expect 0 '' 344x48 -- MIL-000123 --width 162.89765 --height 22.67718 --out "$out"
# Modules of one dot (136 units in 193 dots), and less than a dot (92 units in 91 pixels): drawn, or the
# box's message drawn instead of bars, with a warning.
expect 0 'warning: barcode modules are 1 dot wide at 203 dpi: may not scan' 193x48 -- MIL-000123 --width 91.08658 --height 22.67718 --out "$out"
expect 0 'warning: barcode too long for its box at 96 dpi: it prints without bars' 91x23 -- 12345678 --width 91.08658 --height 22.67718 --dpi 96 --out "$out"
expect 0 '' 1273x177 -- 12345678 --width 162.89765 --height 22.67718 --dpi 750 --out "$out"
expect 0 '' 48x344 -- MIL-000123 --width 22.67718 --height 162.89765 --rotation 90 --out "$out"
expect 0 '' 344x48 -- --hex 4d494c2d303030313233 --width 162.89765 --height 22.67718 --out "$out"
expect 0 '' 344x48 -- --rotation 180 --out "$out" --width 162.89765 --height 22.67718 -- --x
expect 1 'Invalid Barcode' 344x48 -- '' --width 162.89765 --height 22.67718 --out "$out"
expect 1 'Invalid Barcode' 344x48 -- --hex 41427f --width 162.89765 --height 22.67718 --out "$out"
expect 2 "$usage" none -- 12345678 --width 162.89765 --height 22.67718
expect 2 "$usage" none -- --width 162.89765 --height 22.67718 --out "$out"
expect 2 "$usage" none -- 12345678 --width 162.89765 --out "$out"
expect 2 "$usage" none -- 12345678 --width 0 --height 22.67718 --out "$out"
expect 2 "$usage" none -- 12345678 --width abc --height 22.67718 --out "$out"
expect 2 "$usage" none -- 12345678 --width 162.89765 --height 22.67718 --rotation 45 --out "$out"
expect 2 "$usage" none -- 12345678 --width 162.89765 --height 22.67718 --dpi -5 --out "$out"
expect 2 "$usage" none -- 12345678 --width 162.89765 --height 22.67718 --out "$work/out.jpg"
expect 2 "$usage" none -- --hex 4g --width 162.89765 --height 22.67718 --out "$out"
expect 2 "$usage" none -- 12 34 --width 162.89765 --height 22.67718 --out "$out"
expect 2 "$usage" none -- 12345678 --bogus --width 162.89765 --height 22.67718 --out "$out"

# The picture itself: the error image is red text on white, the symbol black bars on white.
"$cli" barcode '' --width 162.89765 --height 22.67718 --out "$work/error.png" 2>/dev/null
colours=$(convert "$work/error.png" -format '%[fx:maxima.r] %[fx:minima.g]' info:)
[ "$colours" = "1 0" ] || fail "error image" "red from $colours (expected full red over no green)"
"$cli" barcode 12345678 --width 162.89765 --height 22.67718 --out "$work/bars.png"
[ "$(convert "$work/bars.png" -format '%k' info:)" = 2 ] || fail "bars image" "more than black and white"

[ "$failures" -eq 0 ] || exit 1
echo "barcode command: all cases passed"
