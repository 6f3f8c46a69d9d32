#!/usr/bin/env bash
# The encode command's contract: three lines on stdout and exit 0; the encoder's message alone on
# stderr and exit 1; a usage line on stderr and exit 2.
# Usage: encode-command-test.sh PATH/TO/barcode-printer-cli
set -uo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Qt warns on stderr when it has no runtime folder; that is the environment, not the command.
export XDG_RUNTIME_DIR=$work/xdg QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$XDG_RUNTIME_DIR"
usage='usage: barcode-printer-cli encode [--checksum] [--ratio R] [--hex] TEXT'
failures=0

# expect EXIT STDOUT STDERR -- ARGS...
expect() {
  local status=$1 out=$2 err=$3
  shift 4
  "$cli" encode "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$status" ] || [ "$(cat "$work/out")" != "$out" ] || [ "$(cat "$work/err")" != "$err" ]; then
    echo "FAILED: encode $*"
    echo "  exit $got (expected $status)"
    echo "  stdout: $(cat "$work/out")"
    echo "  stderr: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
}

expect 0 $'values: 105 102 12 34 56 78 20\npattern: 6051718050705061715250627250606350516151706270506\nmodules: 90' '' -- 12345678
expect 0 $'values: 104 102 65 66 98 73 67 68 6\npattern: 6051538050705150635153608052505360515350615351605161526270506\nmodules: 112' '' -- --hex 6162096364
expect 0 $'values: 105 102 12 34 56 78 20\npattern: 6051718050705061715250627250606350516151706270506\nmodules: 119' '' -- --ratio 3 12345678
expect 0 $'values: 105 102 12 34 56 78 100 20 39\npattern: 6051718050705061715250627250606350515080706151706052526270506\nmodules: 112' '' -- --checksum 12345678
expect 0 $'values: 104 102 13 13 88 5\npattern: 6051538050705160715160718151505251616270506\nmodules: 79' '' -- -- --x
expect 1 '' 'Invalid Barcode' -- ''
expect 1 '' 'Invalid Barcode' -- --hex 41427f
expect 1 '' "'x' is not a valid integer value" -- --checksum 123x
expect 1 '' $'\'\xe9\' is not a valid integer value' -- --checksum $'12\xe9' # the byte as given, not re-encoded
expect 2 '' "$usage" --
expect 2 '' "$usage" -- 12 34
expect 2 '' "$usage" -- --ratio abc 12
expect 2 '' "$usage" -- --ratio nan 12
expect 2 '' "$usage" -- --ratio inf 12
expect 2 '' "$usage" -- --ratio
expect 2 '' "$usage" -- --hex 0g
expect 2 '' "$usage" -- --hex 123
expect 2 '' "$usage" -- --bogus 12

[ "$failures" -eq 0 ] || exit 1
echo "encode command: all cases passed"
