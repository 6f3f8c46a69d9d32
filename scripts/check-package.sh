#!/usr/bin/env bash
# Checks the Debian package for real: builds it (scripts/package.sh), makes a
# clean Debian 12 root with debootstrap from the same archive apt uses here,
# installs the package there with apt (which brings its runtime dependencies
# and nothing else), then runs barcode-printer-cli --version, a lookup on a
# SQLite store and a render inside that root. Needs root and the network.
# The downloaded base system is kept in build-package/ so later runs start
# from it; the root itself is made afresh every run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BP_PACKAGE_DIR:-$root/build-package}
started=$(date +%s)

"$root/scripts/install-deps.sh" runtime build test
package=$("$root/scripts/package.sh" | tail -n 1)
echo "check-package: $package"

# No build or test package may be needed at run time.
depends=$(dpkg-deb -f "$package" Depends)
echo "check-package: Depends: $depends"
if grep -Eq -- '-dev\b|\b(gcc|g\+\+|clang|cmake|postgresql|cups)\b' <<<"$depends"; then
  echo "check-package: the package depends on a build or server package" >&2
  exit 1
fi

mirror=http://deb.debian.org/debian
base="$build/bookworm-minbase.tgz"
if [ ! -f "$base" ]; then
  echo "check-package: fetching a minimal Debian 12 system (once)"
  debootstrap --variant=minbase --make-tarball="$base" bookworm "$build/debootstrap-work" "$mirror" >/dev/null
  rm -rf "$build/debootstrap-work"
fi

target="$build/root"
cleanup() {
  umount "$target/dev/pts" "$target/dev" "$target/proc" 2>/dev/null || true
  # Never into a mount still standing (the host's /dev): stay on the root's own file system.
  rm -rf --one-file-system "$target"
}
trap cleanup EXIT
cleanup
echo "check-package: making a clean Debian 12 root"
debootstrap --variant=minbase --unpack-tarball="$base" bookworm "$target" "$mirror" >/dev/null
mount -t proc proc "$target/proc"
mount --bind /dev "$target/dev"
mount --bind /dev/pts "$target/dev/pts"
cp /etc/resolv.conf "$target/etc/resolv.conf"

# A small store to look up in: the demo store, made here.
python3 "$root/scripts/make-demo-store.py" "$target/tmp/store.db" --items 200 >/dev/null
printf '[store]\nkind=sqlite\ndatabase=/tmp/store.db\n' >"$target/tmp/store.conf"
cp "$package" "$target/tmp/"

in_root() { chroot "$target" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root QT_QPA_PLATFORM=offscreen "$@"; }
echo "check-package: installing the package with apt"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "/tmp/$(basename "$package")" >/dev/null

echo "check-package: running it"
in_root barcode-printer-cli --version
in_root barcode-printer-cli --config /tmp/store.conf lookup 100005
in_root barcode-printer-cli --config /tmp/store.conf render --template "30 x 20" --code 100005 --out /tmp/label.png
test -s "$target/tmp/label.png"
in_root test -x /usr/bin/barcode-printer
in_root test -f /usr/share/applications/barcode-printer.desktop
in_root test -f /etc/barcode-printer/store.conf.example
in_root getent group barcode-printer >/dev/null
if in_root dpkg -l | grep -Eq '^ii +[^ ]*-dev\b'; then
  echo "check-package: a -dev package came with it" >&2
  exit 1
fi
echo "check-package: passed in $(($(date +%s) - started)) s"
