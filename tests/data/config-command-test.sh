#!/usr/bin/env bash
# config check and config init: what a workstation without a configuration is
# told, a file written with the password asked at a terminal (never echoed),
# refusals, and the check's findings.
#   config-command-test.sh CLI SOURCE_DIR
set -u
cli=$1 root=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$tmp/xdg
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
user_file=$tmp/xdg/barcode-printer/store.conf

python3 "$root/scripts/make-demo-store.py" "$tmp/store.db" --items 40 >/dev/null || { echo "FAIL: demo store"; exit 1; }

# run NAME EXPECTED_RC ARGS...: stdout in $tmp/out, stderr in $tmp/err; no terminal
run() {
    local name=$1 want=$2 rc
    shift 2
    setsid "$cli" "$@" >"$tmp/out" 2>"$tmp/err" </dev/null
    rc=$?
    [ "$rc" -eq "$want" ] || fail "$name: exit $rc, wanted $want; stdout: $(cat "$tmp/out") stderr: $(cat "$tmp/err")"
}

# at_terminal PASSWORD ARGS...: runs the CLI on a terminal of its own, types
# PASSWORD when it asks; everything the terminal showed goes to $tmp/tty.
at_terminal() {
    local password=$1
    shift
    python3 - "$password" "$cli" "$@" >"$tmp/tty" <<'PY'
import os, pty, sys, select
password, argv = sys.argv[1], sys.argv[2:]
pid, fd = pty.fork()
if pid == 0:
    os.execv(argv[0], argv)
seen = b""
typed = False
while True:
    ready, _, _ = select.select([fd], [], [], 20)
    if not ready:
        break
    try:
        data = os.read(fd, 4096)
    except OSError:
        break
    if not data:
        break
    seen += data
    if not typed and b"Password of" in seen:
        os.write(fd, password.encode() + b"\n")
        typed = True
# A program that still runs has stopped answering: it must not hang the test.
for _ in range(200):
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        break
    select.select([], [], [], 0.1)
else:
    os.kill(pid, 9)
    _, status = os.waitpid(pid, 0)
    seen += b"\n(killed: it did not finish)\n"
sys.stdout.write(seen.decode(errors="replace").replace("\r\n", "\n"))
sys.exit(os.waitstatus_to_exitcode(status))
PY
}

# A workstation with no configuration: every file searched, in order, and the command that writes one.
run "nothing configured" 1 config check
diff <(printf '%s\n' "configuration: none" "searched: $user_file" "searched: /etc/barcode-printer/store.conf" \
    "problem: no store configuration; write one with: barcode-printer-cli config init --server HOST[,PORT] --database DB") \
    "$tmp/out" || fail "nothing configured: output"
run "lookup with nothing configured" 1 lookup 100005
diff <(printf '%s\n' "Remote server details not found" \
    "No store configuration in $user_file, then /etc/barcode-printer/store.conf." \
    "Write one with: barcode-printer-cli config init --server HOST[,PORT] --database DB") "$tmp/err" ||
    fail "lookup with nothing configured: stderr"

# A SQLite store needs no password: written, mode 600, and checked.
run "init sqlite" 0 config init --kind sqlite --database "$tmp/store.db"
[ "$(stat -c %a "$user_file")" = 600 ] || fail "init sqlite: mode $(stat -c %a "$user_file")"
grep -qx "wrote $user_file (mode 600)" "$tmp/out" || fail "init sqlite: $(cat "$tmp/out")"
grep -qx "items: 40" "$tmp/out" || fail "init sqlite: items: $(cat "$tmp/out")"
grep -qx "active sites: 4" "$tmp/out" || fail "init sqlite: sites: $(cat "$tmp/out")"
grep -q "^problem:" "$tmp/out" && fail "init sqlite: $(cat "$tmp/out")"
run "lookup through it" 0 lookup 100005

# An existing file stays as it is.
cp "$user_file" "$tmp/before"
run "init over an existing file" 1 config init --kind sqlite --database "$tmp/other.db"
cmp -s "$user_file" "$tmp/before" || fail "init over an existing file: the file changed"
grep -q "exists; it stays as it is" "$tmp/err" || fail "init over an existing file: $(cat "$tmp/err")"

# The check finds what is wrong: a file every user can read, a store that is not there.
chmod 644 "$user_file"
run "world-readable" 1 config check
grep -qx "problem: $user_file can be read by every user of this computer: chmod 600 $user_file" "$tmp/out" ||
    fail "world-readable: $(cat "$tmp/out")"
# Replaced, it is as private as a new file, as the command says.
run "init --force over a world-readable file" 0 config init --kind sqlite --database "$tmp/store.db" --force
[ "$(stat -c %a "$user_file")" = 600 ] || fail "init --force over a world-readable file: mode $(stat -c %a "$user_file")"
grep -qx "wrote $user_file (mode 600)" "$tmp/out" || fail "init --force over a world-readable file: $(cat "$tmp/out")"
rm "$user_file"

# The password is asked at a terminal, never taken from elsewhere.
run "no terminal" 1 config init --server 127.0.0.1,1 --database STORE
grep -qx "config init asks for the password at a terminal; run it in one" "$tmp/err" ||
    fail "no terminal: $(cat "$tmp/err")"
[ -e "$user_file" ] && fail "no terminal: a file was written"

password='S3cret; #pw "x" \y '
at_terminal "$password" config init --server 127.0.0.1,1 --database STORE --force
rc=$?
[ "$rc" -eq 1 ] || fail "at a terminal: exit $rc (the store at port 1 is not there): $(cat "$tmp/tty")"
grep -q "Password of CORADMIN at 127.0.0.1,1: " "$tmp/tty" || fail "at a terminal: no prompt: $(cat "$tmp/tty")"
grep -qF "S3cret" "$tmp/tty" && fail "at a terminal: the password showed: $(cat "$tmp/tty")"
grep -q "^problem: DatabaseError error raised, with message : " "$tmp/tty" ||
    fail "at a terminal: the check: $(cat "$tmp/tty")"
[ "$(stat -c %a "$user_file")" = 600 ] || fail "at a terminal: mode $(stat -c %a "$user_file")"
grep -qxF 'password="S3cret; #pw \"x\" \\y "' "$user_file" || fail "at a terminal: the file: $(cat "$user_file")"
grep -qxF "store: sqlserver, server 127.0.0.1,1, database STORE, driver FreeTDS, password given" "$tmp/tty" ||
    fail "at a terminal: the store line: $(cat "$tmp/tty")"

[ "$failures" -eq 0 ] && echo "config command: all passed"
exit $((failures > 0))
