#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program's main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh runtime build
# The tests need packages this script does not install: a new build folder
# leaves them out; one that has them (scripts/test.sh ran here) keeps them.
configured=$(sed -n 's/^BP_TESTS:BOOL=//p' build/CMakeCache.txt 2>/dev/null || true)
BP_TESTS=${configured:-OFF} BP_BUILD_TARGETS="barcode-printer barcode-printer-cli" scripts/build.sh

# The embedded demo store (SQLite), made from the committed schema with a fixed
# seed; remade only when its generator or schema changed.
demo=build/demo
if [ ! -f "$demo/store.db" ] || [ scripts/make-demo-store.py -nt "$demo/store.db" ] ||
  [ data/demo/store-schema.sql -nt "$demo/store.db" ]; then
  python3 scripts/make-demo-store.py "$demo/store.db"
fi
printf '[store]\nkind=sqlite\ndatabase=%s\n' "$root/$demo/store.db" >"$demo/store.conf"
# The desktop program takes no arguments and reads the per-user or the
# workstation's store.conf: point it at the demo store only when neither exists,
# so that a real configuration is never replaced.
user_conf=${XDG_CONFIG_HOME:-$HOME/.config}/barcode-printer/store.conf
if [ ! -e "$user_conf" ] && [ ! -e /etc/barcode-printer/store.conf ]; then
  mkdir -p "$(dirname "$user_conf")"
  install -m 600 "$demo/store.conf" "$user_conf"
  echo "run.sh: no store configuration found; wrote $user_conf for the demo store"
fi

# The store answers: one lookup on the demo store through the command-line companion.
build/cli/barcode-printer-cli --config "$demo/store.conf" lookup 100005

# The main job: the desktop program. It needs a display to open its window on.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset);" \
    "start it under a virtual one with 'xvfb-run -a scripts/run.sh', or work headless with" \
    "build/cli/barcode-printer-cli (e.g. build/cli/barcode-printer-cli --config $demo/store.conf lookup 100005)" >&2
  exit 1
fi
exec build/app/barcode-printer
