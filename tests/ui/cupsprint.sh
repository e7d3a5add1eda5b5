#!/bin/sh
# Prints a batch record through the main window onto a real print queue and
# checks what comes out. Starts a print server of its own (own socket, state,
# spool and logs in a temporary folder; browsing off, no network port), adds a
# PDF queue to it, runs the print program (tst_cupsprint) against it and reads
# the PDF that the queue writes into the user's PDF folder.
#
#   cupsprint.sh PRINT_PROGRAM DEPS_SCRIPT
#
# Exit status 0 passed, 1 failed, 77 skipped (no print server possible here).
set -u

program=$1
deps=$2
queue=PDF
skip() {
    echo "SKIP: $*"
    exit 77
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || skip "starting a print server with the PDF backend needs root"

have_cups() {
    command -v cupsd >/dev/null 2>&1 && command -v lpadmin >/dev/null 2>&1 &&
        [ -x /usr/lib/cups/backend/cups-pdf ] && [ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ] &&
        command -v pdftotext >/dev/null 2>&1
}
if ! have_cups; then
    if command -v apt-get >/dev/null 2>&1 && [ -f "$deps" ]; then
        (
            . "$deps"
            corvanta_install_deps "cups printer-driver-cups-pdf poppler-utils"
        ) || skip "the packages cups and printer-driver-cups-pdf cannot be installed"
    fi
    have_cups || skip "cups and printer-driver-cups-pdf are not installed"
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/corvanta-cups.XXXXXX") || fail "no temporary folder"
# The scheduler's filters run as an unprivileged user and must reach the spool.
chmod 755 "$tmp"
server_pid=""
printed=""
cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null
        i=0
        while kill -0 "$server_pid" 2>/dev/null && [ $i -lt 50 ]; do
            sleep 0.1
            i=$((i + 1))
        done
        kill -9 "$server_pid" 2>/dev/null
        wait "$server_pid" 2>/dev/null
    fi
    [ -n "$printed" ] && rm -f "$printed"
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# A copy of the system configuration with everything that could reach the
# network or the system's own scheduler replaced.
mkdir -p "$tmp/etc" "$tmp/state" "$tmp/cache" "$tmp/spool/tmp" "$tmp/log"
socket="$tmp/cups.sock"
conf=/etc/cups/cupsd.conf
[ -f "$conf" ] || conf=/usr/share/cups/cupsd.conf.default
[ -f "$conf" ] || skip "no cupsd.conf to start from"
grep -v -i -E '^[[:space:]]*(Listen|Port|SSLListen|SSLPort|Browsing|BrowseLocalProtocols|BrowseAddress|BrowseAllow|BrowseDeny|BrowseOrder|BrowseWebIF|WebInterface|IdleExitTimeout)([[:space:]]|$)' \
    "$conf" >"$tmp/etc/cupsd.conf"
cat >>"$tmp/etc/cupsd.conf" <<EOF
Listen $socket
Browsing No
BrowseLocalProtocols none
WebInterface No
LogLevel info
EOF
files=/etc/cups/cups-files.conf
{
    [ -f "$files" ] && grep -v -i -E '^[[:space:]]*(ServerRoot|StateDir|CacheDir|RequestRoot|TempDir|AccessLog|ErrorLog|PageLog|Printcap|ServerKeychain)([[:space:]]|$)' "$files"
    cat <<EOF
ServerRoot $tmp/etc
StateDir $tmp/state
CacheDir $tmp/cache
RequestRoot $tmp/spool
TempDir $tmp/spool/tmp
AccessLog $tmp/log/access_log
ErrorLog $tmp/log/error_log
PageLog $tmp/log/page_log
Printcap $tmp/state/printcap
ServerKeychain $tmp/etc/ssl
EOF
} >"$tmp/etc/cups-files.conf"

# The scheduler in the foreground, bounded in time even if this script is
# killed before it can stop it.
timeout 500 cupsd -f -c "$tmp/etc/cupsd.conf" -s "$tmp/etc/cups-files.conf" >"$tmp/log/cupsd.out" 2>&1 &
server_pid=$!
export CUPS_SERVER="$socket"
i=0
until [ -S "$socket" ] && timeout 5 lpstat -r >/dev/null 2>&1; do
    kill -0 "$server_pid" 2>/dev/null || fail "the print server did not start: $(cat "$tmp/log/cupsd.out" "$tmp/log/error_log" 2>/dev/null)"
    i=$((i + 1))
    [ $i -lt 100 ] || fail "the print server does not answer"
    sleep 0.1
done
timeout 60 lpadmin -p "$queue" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>"$tmp/log/lpadmin.err" ||
    fail "the queue cannot be added: $(cat "$tmp/log/lpadmin.err")"
# The queue takes PostScript; converted by Ghostscript the fonts lose their
# character maps and the PDF's text cannot be read back. Cairo keeps them.
if command -v pdftocairo >/dev/null 2>&1; then
    timeout 60 lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo 2>"$tmp/log/lpadmin.err" ||
        fail "the queue's renderer cannot be set: $(cat "$tmp/log/lpadmin.err")"
fi

# The PDF backend writes into the folder of the job's user that its
# configuration names (by default the user's home folder ${HOME}/PDF).
user=$(id -un)
home=$(getent passwd "$user" | cut -d: -f6)
out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\{1,\}//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
[ -n "$out" ] || out='/var/spool/cups-pdf/${USER}'
out=$(printf '%s\n' "$out" | sed -e "s|\${HOME}|$home|g" -e "s|\${USER}|$user|g")
touch "$tmp/started"
sleep 1 # file times of one second's resolution: the PDF must be newer

expect="$tmp/expect.txt"
CORVANTA_TEST_PRINTER="$queue" CORVANTA_PRINT_EXPECT="$expect" timeout 180 "$program" ||
    fail "printing through the main window failed"
[ -s "$expect" ] || fail "the print program left no expected texts"

# The job runs through the filters and the backend after the program ends.
i=0
while :; do
    printed=$(find "$out" -maxdepth 1 -name '*.pdf' -newer "$tmp/started" 2>/dev/null | head -n 1)
    [ -n "$printed" ] && [ -z "$(timeout 5 lpstat -o "$queue" 2>/dev/null)" ] && break
    i=$((i + 1))
    [ $i -lt 120 ] || fail "no PDF in $out after 120 s; jobs: $(lpstat -W all -o 2>&1); log: $(tail -n 20 "$tmp/log/error_log" 2>/dev/null)"
    sleep 1
done
sleep 1 # the backend closes the file after the job leaves the queue
timeout 60 pdftotext -layout "$printed" "$tmp/printed.txt" || fail "pdftotext cannot read $printed"
status=0
while IFS= read -r text; do
    [ -n "$text" ] || continue
    if grep -qF -- "$text" "$tmp/printed.txt"; then
        echo "printed: $text"
    else
        echo "missing on the printout: $text" >&2
        status=1
    fi
done <"$expect"
[ $status -eq 0 ] || fail "the printout lacks texts; it reads: $(cat "$tmp/printed.txt")"
echo "PASS: $printed"
exit 0
