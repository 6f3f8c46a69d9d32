#!/usr/bin/env bash
# Installs every Debian package Barcode Printer needs to build, run and test.
# Idempotent and non-interactive; returns at once when everything is present.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  # test and benchmark frameworks
  googletest libgtest-dev libbenchmark-dev
  # Qt 6: widgets, printing, SQL drivers
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc libqt6sql6-psql
  # barcode oracle (tests) and peers (benchmarks: libzint's encoder, glabels-3-batch's batch labels)
  libzxing-dev zxing-cpp-tools libzint-dev glabels
  # store database clients and servers
  unixodbc unixodbc-dev tdsodbc freetds-bin odbc-postgresql postgresql libpq-dev libsqlite3-dev sqlite3
  # printing
  cups cups-bsd cups-client printer-driver-cups-pdf poppler-utils libcups2-dev
  # fonts and display
  fonts-liberation fontconfig xvfb xauth x11-apps imagemagick
  # misc tools the scripts use
  python3 procps time
)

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
