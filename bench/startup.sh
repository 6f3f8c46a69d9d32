#!/usr/bin/env bash
# Start-up of the desktop program: from process start to the connected main
# window on screen on the demo store (the window appears first, saying that it
# connects; this measures until its start-up step is done and the window has
# painted after it), and the resident memory at that moment. Runs the program
# several times under a virtual X display and prints median and spread.
# Goal: under 300 ms and under 80 MB.
#   bench/startup.sh [RUNS]          (default 15; BP_BUILD_DIR picks the build)
# The program reports that paint through the measurement hook BP_STARTUP_PROBE
# (see app/StartupProbe.h) and exits at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BP_BUILD_DIR:-$root/build}
runs=${1:-15}

cmake --build "$build" --target barcode-printer >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/scripts/make-demo-store.py" "$work/store.db" >/dev/null
mkdir -p "$work/config/barcode-printer" "$work/config/Corvessa"
printf '[store]\nkind=sqlite\ndatabase=%s\n' "$work/store.db" >"$work/config/barcode-printer/store.conf"
printf '"site"="MLE01"\n"printer"="LabelZPL"\n"template"="40 x 30"\n' >"$work/config/Corvessa/Barcode.reg"

export BP_STARTUP_PROBE=1 XDG_CONFIG_HOME="$work/config" PROGRAM="$build/app/barcode-printer" RUNS="$runs"
xvfb-run -a -s "-screen 0 1024x768x24" python3 - <<'PY'
import os, re, statistics, subprocess, sys, time

program, runs = os.environ["PROGRAM"], int(os.environ["RUNS"])
times, rss = [], []
subprocess.run([program], capture_output=True, timeout=60)  # warm the file cache once
for _ in range(runs):
    start = time.time_ns()
    done = subprocess.run([program], capture_output=True, text=True, timeout=60)
    m = re.search(r"startup-probe shown_ns=(\d+) rss_kb=(\d+)", done.stdout)
    if done.returncode != 0 or not m:
        sys.exit("startup: the program did not report its connected window:\n" + done.stdout + done.stderr)
    times.append((int(m.group(1)) - start) / 1e6)
    rss.append(int(m.group(2)) / 1024)

def line(name, unit, xs, goal):
    q = statistics.quantiles(xs, n=4) if len(xs) > 1 else [xs[0]] * 3
    print(f"{name:<24} median {statistics.median(xs):7.1f} {unit}  min {min(xs):7.1f}  max {max(xs):7.1f}"
          f"  IQR {q[2] - q[0]:5.1f}   goal < {goal} {unit}")

print(f"barcode-printer start-up on the demo store, {runs} runs (Xvfb)")
line("start to connected window", "ms", times, 300)
line("resident memory then", "MB", rss, 80)
PY
