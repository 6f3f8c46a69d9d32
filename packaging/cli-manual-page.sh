#!/usr/bin/env bash
# Makes barcode-printer-cli's manual page from the program's own help, so the
# page never tells another story than --help: the general help, then every
# command's help in a section of its own.
#   cli-manual-page.sh CLI OUTPUT [HELP2MAN]
set -euo pipefail
cli=$1 out=$2 help2man=${3:-help2man}
export QT_QPA_PLATFORM=offscreen
include=$(mktemp)
trap 'rm -f "$include"' EXIT
{
  echo "[COMMANDS]"
  "$cli" --help | sed -n 's/^  barcode-printer-cli \(\[--config FILE\] \)\{0,1\}\([a-z]*\).*/\2/p' | uniq |
    while read -r command; do
      echo ".SS $command"
      echo ".nf"
      # Backslashes and leading dots are troff's own.
      "$cli" "$command" --help | sed -e 's/\\/\\e/g' -e 's/^\./\\\&./'
      echo ".fi"
    done
  echo "[FILES]"
  echo ".TP"
  echo ".I ~/.config/barcode-printer/store.conf"
  echo "The user's store configuration; read first."
  echo ".TP"
  echo ".I /etc/barcode-printer/store.conf"
  echo "The workstation's store configuration."
  echo "[SEE ALSO]"
  echo ".BR barcode-printer (1)"
} >"$include"
"$help2man" --no-info --section 1 --name "the command-line companion of Barcode Printer" \
  --include "$include" "$cli" >"$out"
