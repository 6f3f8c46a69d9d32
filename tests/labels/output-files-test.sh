#!/usr/bin/env bash
# Every file the companion writes (render's PNG and PDF, barcode's PNG) is
# replaced whole or not at all: a write that fails exits 1 with the reason on
# stderr and leaves the file that was there as it was, with nothing left
# beside it.
#   output-files-test.sh CLI
# As root it runs in a private mount namespace on small tmpfs file systems that
# it fills up or makes read-only, which vanish with it. Where that is not
# possible those cases are skipped and the script exits 77 after the others.
set -u
cli=$1
if [ "${BP_PRIVATE_MOUNTS:-}" = "" ] && [ "$(id -u)" = 0 ] &&
    unshare --mount --propagation private true 2>/dev/null; then
    BP_PRIVATE_MOUNTS=1 exec unshare --mount --propagation private bash "$0" "$@"
fi
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
tmp=$(mktemp -d)
trap 'umount -q "$tmp"/* 2>/dev/null; rm -rf "$tmp"' EXIT
umask 022
failures=0 skipped=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The three writers, each given the file to write (and optionally a resolution).
render_png() { timeout 60 "$cli" render --template "30 x 20" --set item_id=A-1 --set bar_code=4006381333931 --dpi "${2:-203}" --out "$1"; }
render_pdf() { timeout 60 "$cli" render --template "30 x 20" --set item_id=A-1 --out "$1"; }
barcode_png() { timeout 60 "$cli" barcode 4006381333931 --width 162.89765 --height 22.67718 --out "$1"; }
writers="render_png:png render_pdf:pdf barcode_png:png"

# What is in a folder: names, types, permissions, sizes, and the regular files' content.
snapshot() { (cd "$1" && ls -lA --time-style=+ . && find . -maxdepth 1 -type f -exec md5sum {} + | sort); }

# refused CASE WRITER FILE REASON [DPI]: the writer fails on FILE with exit 1 and
# "cannot write FILE: REASON..." on stderr; FILE and its folder are as before.
refused() {
    local case=$1 writer=$2 file=$3 reason=$4 dpi=${5:-203} before after rc
    before=$(snapshot "$(dirname "$file")")
    "$writer" "$file" "$dpi" >"$tmp/out" 2>"$tmp/err"
    rc=$?
    after=$(snapshot "$(dirname "$file")")
    [ "$rc" -eq 1 ] || fail "$case, $writer: exit $rc; stderr: $(cat "$tmp/err")"
    grep -qiF "cannot write $file: $reason" "$tmp/err" || fail "$case, $writer: stderr: $(cat "$tmp/err")"
    [ "$before" = "$after" ] || fail "$case, $writer: the folder changed:"$'\n'"$before"$'\n'"---"$'\n'"$after"
}

# A new file gets the umask's permissions; a replaced one keeps its own, and nothing is left beside it.
mkdir "$tmp/ok"
for w in $writers; do
    writer=${w%%:*} file=$tmp/ok/new.${w#*:}
    "$writer" "$file" || fail "$writer: new file"
    [ "$(stat -c %a "$file")" = 644 ] || fail "$writer: new file mode $(stat -c %a "$file")"
    echo old >"$file" && chmod 600 "$file"
    "$writer" "$file" || fail "$writer: replacing"
    [ "$(stat -c %a "$file")" = 600 ] || fail "$writer: replaced file mode $(stat -c %a "$file")"
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" != "old\n" ] || fail "$writer: not replaced"
    rm "$file"
done
[ -z "$(ls -A "$tmp/ok")" ] || fail "left in the folder: $(ls -A "$tmp/ok")"

# Something other than a regular file at the target's place is refused, not replaced.
mkdir "$tmp/special"
for w in $writers; do
    mkfifo "$tmp/special/fifo.${w#*:}"
    refused "a FIFO" "${w%%:*}" "$tmp/special/fifo.${w#*:}" "not a regular file"
    rm "$tmp/special/fifo.${w#*:}"
done

if [ "${BP_PRIVATE_MOUNTS:-}" = 1 ]; then
    for w in $writers; do
        writer=${w%%:*} ext=${w#*:}
        # A folder on a read-only file system: the temporary file cannot be made.
        mkdir -p "$tmp/ro-$writer" && mount -t tmpfs -o size=256k tmpfs "$tmp/ro-$writer"
        "$writer" "$tmp/ro-$writer/old.$ext" >/dev/null 2>&1
        mount -o remount,ro "$tmp/ro-$writer"
        refused "a read-only folder" "$writer" "$tmp/ro-$writer/old.$ext" ""
        refused "a read-only folder" "$writer" "$tmp/ro-$writer/new.$ext" ""

        # A full disk: the old file stays whole and nothing is left beside it.
        mkdir -p "$tmp/full-$writer" && mount -t tmpfs -o size=256k tmpfs "$tmp/full-$writer"
        "$writer" "$tmp/full-$writer/old.$ext" >/dev/null 2>&1
        dd if=/dev/zero of="$tmp/full-$writer/filler" bs=4k >/dev/null 2>&1
        refused "a full disk" "$writer" "$tmp/full-$writer/old.$ext" "No space left on device"
        refused "a full disk" "$writer" "$tmp/full-$writer/new.$ext" "No space left on device"
    done
    # Room for part of a large image: the write comes up short.
    mkdir -p "$tmp/short" && mount -t tmpfs -o size=1m tmpfs "$tmp/short"
    render_png "$tmp/short/old.png" >/dev/null 2>&1
    dd if=/dev/zero of="$tmp/short/filler" bs=4k count=$((1024 / 4 - 20)) >/dev/null 2>&1
    refused "room for part of it" render_png "$tmp/short/old.png" "No space left on device" 4800
else
    echo "SKIP: a full disk and a read-only folder need root and a private mount namespace"
    skipped=1
fi

[ "$failures" -eq 0 ] || exit 1
[ "$skipped" -eq 0 ] || exit 77
echo "all output file checks passed"
