#!/usr/bin/env bash
# Installs the Debian packages Barcode Printer needs, by purpose:
#   runtime  what the two programs need to run (the Debian package depends on the same)
#   build    what building them needs
#   test     what the tests, the benchmarks and the package check need
# Usage: scripts/install-deps.sh [runtime] [build] [test]   (all three when none is named)
# Idempotent and non-interactive; returns at once when everything is present.
set -euo pipefail

runtime=(
  # Qt 6 libraries, its platform plugins and SQL drivers
  libqt6widgets6 libqt6printsupport6 libqt6sql6 libqt6sql6-sqlite libqt6sql6-odbc qt6-qpa-plugins
  # the store database's clients
  unixodbc tdsodbc
  # printing and fonts
  libcups2 fonts-liberation fontconfig
)
build=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools unixodbc-dev libcups2-dev
  # the Debian package: dpkg-shlibdeps, the manual page from --help; the demo store's generator
  dpkg-dev help2man python3
)
test=(
  # test and benchmark frameworks, sanitizers and the fuzzer
  googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  # barcode oracle (tests) and peers (benchmarks: libzint's encoder, glabels-3-batch's batch labels)
  libzxing-dev zxing-cpp-tools libzint-dev glabels
  # store database servers and clients the tests run against
  libqt6sql6-psql freetds-bin odbc-postgresql postgresql libpq-dev libsqlite3-dev sqlite3
  # a private print system
  cups cups-bsd cups-client printer-driver-cups-pdf poppler-utils
  # a display for screenshots, pictures
  xvfb xauth x11-apps imagemagick
  # the package check in a clean Debian root; misc tools the scripts use
  debootstrap procps time
)

purposes=("$@")
[ ${#purposes[@]} -gt 0 ] || purposes=(runtime build test)
packages=()
for purpose in "${purposes[@]}"; do
  case "$purpose" in
  runtime) packages+=("${runtime[@]}") ;;
  build) packages+=("${build[@]}") ;;
  test) packages+=("${test[@]}") ;;
  *)
    echo "install-deps: unknown purpose $purpose (runtime, build or test)" >&2
    exit 2
    ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: run as root (or with sudo) to install them" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
