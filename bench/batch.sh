#!/usr/bin/env bash
# Batch labels: 10,000 labels from a 1,000-line list (quantities 1 to 20, codes
# of the demo store, "30 x 20"), in one run beside glabels-3-batch on the same
# machine and the same items:
#   - our render --from into one PDF, lookups included (goal under 2 s), and the
#     growth of resident memory over the batch: the peak of the 10,000-label run
#     less the peak of a one-label run (goal at most 50 MB);
#   - our print --from to a private CUPS ZPL queue that is stopped, so that the
#     time is ours up to CUPS holding the job (goal under 5 s);
#   - glabels-3-batch merging the first labels of the same list (its lines
#     repeated by their quantities, one label a page) into one PDF, beside our
#     render --from of the same labels: 1,000 labels by default, since
#     glabels-3-batch's time and memory grow faster than the labels here (at
#     10,000 it had made some 1,300 pages after ten minutes, holding 7 GB);
#     GLABELS_LABELS=10000 asks for all of them.
# Needs root for the private scheduler (as the printing tests do).
#   bench/batch.sh [RUNS]          (default 3; BP_BUILD_DIR picks the build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BP_BUILD_DIR:-$root/build}
runs=${1:-3}
cli=$build/cli/barcode-printer-cli

cmake --build "$build" --target barcode-printer-cli >/dev/null

work=$(mktemp -d)
cupsd_pid=
cleanup() {
  [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

python3 "$root/scripts/make-demo-store.py" "$work/store.db" >/dev/null
printf '[store]\nkind=sqlite\ndatabase=%s\n' "$work/store.db" >"$work/store.conf"
chmod 600 "$work/store.conf"

# The list (fixed seed): 1,000 items by barcode (item id where there is none),
# quantities 1 to 20 adding up to 10,000; the same labels, one line each, for glabels.
glabels_labels=${GLABELS_LABELS:-1000}
python3 - "$work" "$glabels_labels" <<'PY'
import csv, random, sqlite3, sys
work, peer_labels = sys.argv[1], int(sys.argv[2])
db = sqlite3.connect(f"{work}/store.db")
rows = db.execute("select item_id, description, list_price, bar_code from im_item "
                  "where item_id not like '%,%' and coalesce(bar_code, '') not like '%,%' "
                  "order by item_id limit 1000").fetchall()
random.seed(14)
quantities = [random.randint(1, 20) for _ in rows]
while sum(quantities) != 10000:
    i = random.randrange(len(quantities))
    if sum(quantities) > 10000 and quantities[i] > 1: quantities[i] -= 1
    elif sum(quantities) < 10000 and quantities[i] < 20: quantities[i] += 1
with open(f"{work}/list.csv", "w") as f:
    f.write("code,quantity\n")
    for (item_id, _, _, bar_code), q in zip(rows, quantities):
        f.write(f"{bar_code or item_id},{q}\n")
with open(f"{work}/one.csv", "w") as f:
    f.write(f"{rows[0][3] or rows[0][0]},1\n")
# The first peer_labels labels of the list, for both programs.
with open(f"{work}/glabels.csv", "w", newline="") as f, open(f"{work}/peer.csv", "w") as ours:
    out = csv.writer(f)
    out.writerow(["item_id", "description", "list_price"])
    left = peer_labels
    for (item_id, description, price, bar_code), q in zip(rows, quantities):
        q = min(q, left)
        if q == 0: break
        left -= q
        ours.write(f"{bar_code or item_id},{q}\n")
        for _ in range(q):
            out.writerow([item_id, description, "" if price is None else f"{price:.2f}"])
PY

# seconds and peak resident KB of a command: "S KB"
measure() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || {
  cat "$work/stderr" >&2; return 1; }; cat "$work/time"; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2 ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2)}'; }

echo "10,000 labels (30 x 20) from a 1,000-line list on the demo store, $runs runs each"

: >"$work/pdf-times"
for _ in $(seq "$runs"); do
  read -r secs peak < <(measure "$cli" --config "$work/store.conf" render --from "$work/list.csv" --template "30 x 20" \
    --out "$work/labels.pdf")
  echo "$secs" >>"$work/pdf-times"
done
pages=$(pdfinfo "$work/labels.pdf" | awk '/^Pages:/ {print $2}')
read -r _ base < <(measure "$cli" --config "$work/store.conf" render --from "$work/one.csv" --template "30 x 20" \
  --out "$work/one.pdf")
printf '%-44s median %6.2f s   (%s pages; goal < 2 s)\n' "ours: render --from into one PDF" \
  "$(median <"$work/pdf-times")" "$pages"
awk -v peak="$peak" -v base="$base" 'BEGIN { printf "%-44s %6.1f MB   (peak %.1f MB less %.1f MB for one label; goal <= 50 MB)\n", \
  "ours: resident memory growth over the batch", (peak - base) / 1024, peak / 1024, base / 1024 }' 

# A private scheduler with a stopped 203-dpi ZPL queue: the jobs wait there.
mkdir -p "$work/cups"/{spool,tmp,cache,state,log}
cat >"$work/cups/cupsd.conf" <<CONF
LogLevel warn
Listen $work/cups/cups.sock
Browsing No
WebInterface No
MaxJobs 0
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$work/cups/cups-files.conf" <<CONF
ServerRoot $work/cups
RequestRoot $work/cups/spool
TempDir $work/cups/tmp
CacheDir $work/cups/cache
StateDir $work/cups/state
AccessLog $work/cups/log/access_log
ErrorLog $work/cups/log/error_log
PageLog $work/cups/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
FileDevice Yes
Sandboxing Relaxed
CONF
chmod -R a+rX "$work"
/usr/sbin/cupsd -f -c "$work/cups/cupsd.conf" -s "$work/cups/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER=$work/cups/cups.sock
for _ in $(seq 100); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.05; done
lpadmin -p LabelZPL -E -v "file://$work/out.zpl" -m drv:///sample.drv/zebra.ppd 2>/dev/null
cupsdisable LabelZPL

: >"$work/print-times"
for _ in $(seq "$runs"); do
  read -r secs _ < <(measure "$cli" --config "$work/store.conf" print --from "$work/list.csv" --template "30 x 20" \
    --printer LabelZPL)
  echo "$secs" >>"$work/print-times"
done
jobs=$(lpstat -o LabelZPL | wc -l)
printf '%-44s median %6.2f s   (%s jobs held by CUPS; goal < 5 s)\n' "ours: print --from to a stopped ZPL queue" \
  "$(median <"$work/print-times")" "$jobs"
cancel -a LabelZPL || true

# The peer: glabels-3-batch merging the first labels of the list into one PDF, beside ours on the same labels.
if command -v glabels-3-batch >/dev/null; then
  read -r secs _ < <(measure "$cli" --config "$work/store.conf" render --from "$work/peer.csv" --template "30 x 20" \
    --out "$work/peer.pdf")
  printf '%-44s        %6.2f s   (%s pages; once)\n' "ours: render --from, the first $glabels_labels labels" "$secs" \
    "$(pdfinfo "$work/peer.pdf" | awk '/^Pages:/ {print $2}')"
  sed "s|@CSV@|$work/glabels.csv|" "$root/bench/label-30x20.glabels" >"$work/labels.glabels"
  # Bounded: it may take far longer than ours.
  if read -r secs peak < <(measure timeout "${GLABELS_TIMEOUT:-1200}" xvfb-run -a glabels-3-batch \
    -o "$work/glabels.pdf" "$work/labels.glabels"); then
    printf '%-44s        %6.2f s   (%s pages, peak %.0f MB; once, under xvfb-run)\n' \
      "glabels-3-batch: the same labels into one PDF" "$secs" \
      "$(pdfinfo "$work/glabels.pdf" | awk '/^Pages:/ {print $2}')" "$(awk -v k="$peak" 'BEGIN {print k / 1024}')"
  else
    echo "glabels-3-batch: did not finish within ${GLABELS_TIMEOUT:-1200} s"
  fi
else
  echo "glabels-3-batch: not installed (scripts/install-deps.sh installs it)"
fi
