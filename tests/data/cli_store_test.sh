#!/usr/bin/env bash
# The lookup and sites commands on a freshly generated demo store: their output,
# exit codes and messages are an interface that scripts rely on.
#   cli_store_test.sh CLI SOURCE_DIR
set -u
cli=$1 root=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

python3 "$root/scripts/make-demo-store.py" "$tmp/demo/store.db" >/dev/null || { echo "FAIL: demo store"; exit 1; }
printf '[store]\nkind=sqlite\ndatabase=demo/store.db\n' >"$tmp/store.conf"

# run NAME EXPECTED_RC ARGS...: stdout in $tmp/out, stderr in $tmp/err
run() {
    local name=$1 want=$2 rc
    shift 2
    "$cli" "$@" >"$tmp/out" 2>"$tmp/err"
    rc=$?
    [ "$rc" -eq "$want" ] || fail "$name: exit $rc, wanted $want; stderr: $(cat "$tmp/err")"
}

run "found by id" 0 --config "$tmp/store.conf" lookup 100005
diff <(printf '%s\n' "item_id: 100005" "description: Outboard engine 40 hp, long shaft" \
    "list_price: 1,234,567.89" "bar_code: 8909454633821" "code2: OBM-40L" "ws_price: 1100000") "$tmp/out" ||
    fail "found by id: output"
[ -s "$tmp/err" ] && fail "found by id: stderr: $(cat "$tmp/err")"

run "found by barcode, null prices" 0 --config "$tmp/store.conf" lookup 9556060586516
diff <(printf '%s\n' "item_id: 100006" "description: Gift card (price at till)" "list_price: " \
    "bar_code: 9556060586516" "code2: " "ws_price: ") "$tmp/out" || fail "found by barcode: output"

# Prices arrive exactly and round halves away from zero (a double would show 2.67 and 12.12).
run "exact prices" 0 --config "$tmp/store.conf" lookup PRICE-2675
diff <(printf '%s\n' "item_id: PRICE-2675" "description: Price on a half cent (shows 2.68)" "list_price: 2.68" \
    "bar_code: " "code2: " "ws_price: 2.675") "$tmp/out" || fail "exact prices: output"
run "exact prices" 0 --config "$tmp/store.conf" lookup PRICE-12125
grep -qx "list_price: 12.13" "$tmp/out" || fail "exact prices: $(cat "$tmp/out")"

# Several matches: barcode matches first. Six lines for the first and a count on
# stderr; --all prints every match, a blank line between two.
item_100058=$(printf '%s\n' "item_id: 100058" "description: Happy Market Toothpaste 150 ml" "list_price: 30.00" \
    "bar_code: 100020" "code2: SUP-41387" "ws_price: 19.7373")
item_100020=$(printf '%s\n' "item_id: 100020" "description: Blue Lagoon Tuna chunks in brine 400 g" \
    "list_price: 55.00" "bar_code: 9553235269151" "code2: IMP-36143" "ws_price: 45.9803")
run "two matches" 0 --config "$tmp/store.conf" lookup 100020
diff <(echo "$item_100058") "$tmp/out" || fail "two matches: output"
[ "$(cat "$tmp/err")" = '2 items match "100020"' ] || fail "two matches: stderr: $(cat "$tmp/err")"
run "two matches, all" 0 --config "$tmp/store.conf" lookup --all 100020
diff <(echo "$item_100058"; echo; echo "$item_100020") "$tmp/out" || fail "two matches, all: output"
[ -s "$tmp/err" ] && fail "two matches, all: stderr: $(cat "$tmp/err")"
run "one match, all" 0 --config "$tmp/store.conf" lookup --all 100005
[ "$(wc -l <"$tmp/out")" -eq 6 ] || fail "one match, all: $(cat "$tmp/out")"
run "a barcode on two items" 0 --config "$tmp/store.conf" lookup --all 6270997070131
[ "$(grep ^item_id: "$tmp/out" | tr '\n' ' ')" = "item_id: 100039 item_id: 100059 " ] ||
    fail "a barcode on two items: $(cat "$tmp/out")"
run "--all is a code on its own" 3 --config "$tmp/store.conf" lookup --all
run "usage with --all" 2 --config "$tmp/store.conf" lookup --all 100020 100005
grep -q "lookup \[--all\] CODE" "$tmp/err" || fail "usage with --all: $(cat "$tmp/err")"

# A leading byte-order mark or a direction mark is part of the code as given,
# and a code outside Windows-1252 matches nothing.
for code in 99999999 " 100005" "100005 " "100005' or '1'='1" "" $'\xef\xbb\xbf100005' $'100005\xe2\x80\x8e'; do
    run "not found [$code]" 3 --config "$tmp/store.conf" lookup "$code"
    grep -qx "no item matches" "$tmp/err" || fail "not found [$code]: stderr"
    [ -s "$tmp/out" ] && fail "not found [$code]: printed something"
done

run "sites" 0 --config "$tmp/store.conf" sites
[ "$(sort "$tmp/out" | tr '\n' ' ')" = "HUL01 MLE01 MLE02 WH01 " ] || fail "sites: $(cat "$tmp/out")"

printf '[store]\nkind=sqlite\ndatabase=missing.db\n' >"$tmp/missing.conf"
run "missing store file" 1 --config "$tmp/missing.conf" lookup 100005
grep -q "^DatabaseError error raised, with message : " "$tmp/err" || fail "missing store file: stderr"

printf '[store]\nserver=127.0.0.1,1\ndatabase=STORE\n' >"$tmp/nopass.conf"
run "no password" 1 --config "$tmp/nopass.conf" sites
grep -qx "Remote server details not found" "$tmp/err" || fail "no password: stderr"

printf '[store]\nserver=127.0.0.1,1\ndatabase=STORE\npassword=Hunter2\n' >"$tmp/open.conf"
chmod 644 "$tmp/open.conf"
run "unreachable server" 1 --config "$tmp/open.conf" lookup 100005
grep -q "^warning: .*open.conf" "$tmp/err" || fail "unreachable server: no permissions warning"
grep -q "^DatabaseError error raised, with message : " "$tmp/err" || fail "unreachable server: stderr"
grep -q Hunter2 "$tmp/err" && fail "unreachable server: the password was shown"

printf '[store]\nserver=db\nuser=sa\n' >"$tmp/bad.conf"
run "unknown key" 1 --config "$tmp/bad.conf" lookup 100005
grep -q 'ConfigurationError error raised, with message : .*unknown key "user"' "$tmp/err" || fail "unknown key: stderr"

# Hostile configurations end in a ConfigurationError naming the file, never in
# an abort (unixODBC aborted on a driver name of 1,001 characters), a hang (a
# FIFO) or a read without end (/dev/zero).
printf '[store]\nserver=db\ndatabase=STORE\npassword=Hunter2\ndriver=%s\n' "$(printf 'x%.0s' {1..1001})" >"$tmp/long.conf"
printf '[store]\nserver=db\ndatabase=STORE\npassword=Hunter2\0tail\n' >"$tmp/nul.conf"
mkfifo "$tmp/fifo.conf"
for case in "long.conf|long.conf:5: \"driver\" is longer than 256 characters" \
    "nul.conf|nul.conf:4: \"password\" holds a control character" \
    "fifo.conf|refused to read $tmp/fifo.conf: not a regular file" \
    "/dev/zero|refused to read /dev/zero: not a regular file"; do
    conf=${case%%|*} want=${case#*|}
    [ "${conf#/}" = "$conf" ] && conf=$tmp/$conf
    timeout 20 "$cli" --config "$conf" lookup 100005 >"$tmp/out" 2>"$tmp/err"
    rc=$?
    [ "$rc" -eq 1 ] || fail "$conf: exit $rc, wanted 1; stderr: $(cat "$tmp/err")"
    grep -qF "ConfigurationError error raised, with message : " "$tmp/err" && grep -qF "$want" "$tmp/err" ||
        fail "$conf: stderr: $(cat "$tmp/err")"
    grep -q Hunter2 "$tmp/err" && fail "$conf: the password was shown"
done

# A line break inside a value must not add a line: scripts read exactly six.
python3 - "$tmp/lines.db" "$root/data/demo/store-schema.sql" <<'PY' || fail "store with line breaks"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executescript(open(sys.argv[2]).read())
db.execute("insert into im_item values ('L1', 'two' || char(13, 10) || 'lines' || char(10) || 'end', 1, 'B1', 'x' || char(13) || 'y', 2)")
db.commit()
PY
printf '[store]\nkind=sqlite\ndatabase=lines.db\n' >"$tmp/lines.conf"
run "line breaks" 0 --config "$tmp/lines.conf" lookup L1
diff <(printf '%s\n' "item_id: L1" 'description: two\r\nlines\nend' "list_price: 1.00" "bar_code: B1" 'code2: x\ry' \
    "ws_price: 2") "$tmp/out" || fail "line breaks: output"

run "usage" 2 --config "$tmp/store.conf" lookup

# JSON and CSV: every field, prices as their exact decimal text, nulls as null / nothing.
run "json" 0 --config "$tmp/store.conf" lookup --format json --all 100005
diff <(printf '%s\n' '[' '{"item_id":"100005","description":"Outboard engine 40 hp, long shaft","list_price":"1234567.891","bar_code":"8909454633821","code2":"OBM-40L","ws_price":"1100000"}' ']') "$tmp/out" ||
    fail "json: output"
run "csv, quoting" 0 --config "$tmp/lines.conf" lookup --format csv L1
diff <(printf 'item_id,description,list_price,bar_code,code2,ws_price\r\nL1,"two\r\nlines\nend",1,B1,"x\ry",2\r\n') "$tmp/out" ||
    fail "csv, quoting: $(cat -A "$tmp/out")"
run "json, nothing found" 3 --config "$tmp/store.conf" lookup --format json NOPE
[ "$(cat "$tmp/out")" = "[]" ] || fail "json, nothing found: $(cat "$tmp/out")"

# A list of codes: each code's first match in list order; each code that finds nothing named with its line, exit 3.
printf '100005\nNOPE\n9556060586516\n100020\n' >"$tmp/codes.txt"
run "codes from a list" 3 --config "$tmp/store.conf" lookup --format csv --from "$tmp/codes.txt"
[ "$(cut -d, -f1 "$tmp/out" | tr -d '\r' | tr '\n' ' ')" = "item_id 100005 100006 100058 " ] ||
    fail "codes from a list: $(cat "$tmp/out")"
diff <(printf '%s\n' 'line 2: no item matches "NOPE"' 'line 4: 2 items match "100020"') "$tmp/err" ||
    fail "codes from a list: stderr: $(cat "$tmp/err")"
printf '100005\n\n' | "$cli" --config "$tmp/store.conf" lookup --from - >"$tmp/out" 2>"$tmp/err"
[ $? -eq 2 ] && [ "$(cat "$tmp/err")" = "line 2: empty line" ] || fail "an empty line: $(cat "$tmp/err")"

# Help, version and "--".
for args in "--help" "lookup --help" "print --help" "render --all --help"; do
    # shellcheck disable=SC2086 # the words are the arguments
    run "help: $args" 0 $args
    grep -q "^usage: barcode-printer-cli" "$tmp/out" && [ ! -s "$tmp/err" ] || fail "help: $args: $(cat "$tmp/out")"
done
run "render help names every option" 0 render --help
for option in --template --code --set --from --skip-missing --format --dpi --locale --strict --out --help; do
    grep -q "^  $option" "$tmp/out" || fail "render help: $option missing"
done
run "version" 0 --version
grep -qx "barcode-printer-cli [0-9.]*" "$tmp/out" || fail "version: $(cat "$tmp/out")"
run "-- ends the options" 3 --config "$tmp/store.conf" lookup -- --help
grep -qx "no item matches" "$tmp/err" || fail "-- ends the options: $(cat "$tmp/err")"

# render --from: one PDF page per label; one PNG per label named LINE-ITEMID[-N].png.
printf 'code,quantity,template\n100005,2\n9556060586516,1,60 x 40\n' >"$tmp/list.csv"
run "render a list to PDF" 0 --config "$tmp/store.conf" render --from "$tmp/list.csv" --template "30 x 30" --out "$tmp/labels.pdf"
pdfinfo -f 1 -l 3 "$tmp/labels.pdf" | grep -E "^Page +[0-9]+ size" | awk '{print $4 "x" $6}' | tr '\n' ' ' >"$tmp/sizes"
[ "$(cat "$tmp/sizes")" = "85.0394x85.0394 85.0394x85.0394 170.079x113.386 " ] || fail "render a list to PDF: $(cat "$tmp/sizes")"
run "render a list to PNGs" 0 --config "$tmp/store.conf" render --from "$tmp/list.csv" --template "30 x 30" --format png --out "$tmp/png/"
[ "$(ls "$tmp/png" | tr '\n' ' ')" = "2-100005-2.png 2-100005.png 3-100006.png " ] || fail "render a list to PNGs: $(ls "$tmp/png")"
[ "$(identify -format '%wx%h' "$tmp/png/3-100006.png")" = "480x320" ] || fail "render a list to PNGs: size"
printf '100005,1\nNOPE,1\n' >"$tmp/missing.csv"
run "render a list, a code missing" 3 --config "$tmp/store.conf" render --from "$tmp/missing.csv" --template "30 x 30" --out "$tmp/none.pdf"
[ -e "$tmp/none.pdf" ] && fail "render a list, a code missing: wrote a file"
[ "$(cat "$tmp/err")" = 'line 2: no item matches "NOPE"' ] || fail "render a list, a code missing: $(cat "$tmp/err")"

[ "$failures" -eq 0 ] && echo "all CLI checks passed"
exit "$failures"
