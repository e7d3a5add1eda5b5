#!/bin/sh
# Installs the build into a temporary prefix and checks the layout: the
# programs in their program folder with the report project, the logo and the
# translations beside them, links in bin that resolve to that folder, the
# desktop entry and the icon. The installed command-line tool, started through
# its link, must find its report project and write a record.
#
#   installlayout.sh CMAKE BUILD_DIR SOURCE_DIR KT390_SIM
set -u
cmake=$1
build=$2
source=$3
sim=$4

tmp=$(mktemp -d "${TMPDIR:-/tmp}/corvanta-install.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/usr"
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || {
    cat "$tmp/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
}

programdir="$prefix/lib/corvanta-printer"
for program in corvanta-printer corvanta-cli; do
    [ -x "$programdir/$program" ] || fail "$programdir/$program is missing"
    [ -L "$prefix/bin/$program" ] || fail "$prefix/bin/$program is not a link"
    [ "$(readlink -f "$prefix/bin/$program")" = "$(readlink -f "$programdir/$program")" ] ||
        fail "$prefix/bin/$program does not lead to $programdir/$program"
done
for file in Protokoll.rav logo.svg; do
    cmp -s "$source/share/report/$file" "$programdir/$file" || fail "$programdir/$file differs or is missing"
done
for qm in "$build"/bin/lang/*.qm; do
    [ -f "$qm" ] || fail "the build has no translations"
    cmp -s "$qm" "$programdir/lang/$(basename "$qm")" || fail "$programdir/lang/$(basename "$qm") is missing"
done

entry="$prefix/share/applications/corvanta-printer.desktop"
if [ -f "$entry" ]; then
    grep -qx "Exec=$prefix/bin/corvanta-printer" "$entry" || fail "the desktop entry does not start $prefix/bin/corvanta-printer"
    grep -qx "Icon=corvanta-printer" "$entry" || fail "the desktop entry names another icon"
    if command -v desktop-file-validate >/dev/null 2>&1; then
        desktop-file-validate "$entry" || fail "desktop-file-validate refuses the desktop entry"
    else
        echo "desktop-file-validate is not installed: the entry's syntax is not checked"
    fi
else
    fail "$entry is missing"
fi
cmp -s "$source/share/icons/app.svg" "$prefix/share/icons/hicolor/scalable/apps/corvanta-printer.svg" ||
    fail "the application icon is missing"

# Started through the link, the tool looks for the report project beside its
# real file: a record comes out only if the link resolves.
"$sim" make-logs --out "$tmp/logs" --kind process --count 1 --seed 5 >/dev/null || fail "kt390-sim make-logs"
log=$(find "$tmp/logs" -name '*.blg' | head -n 1)
if [ -n "$log" ]; then
    (cd "$tmp" && "$prefix/bin/corvanta-cli" report "$log" --pdf "$tmp/record.pdf") >"$tmp/report.log" 2>&1 ||
        fail "the installed corvanta-cli cannot build a record: $(cat "$tmp/report.log")"
    [ -s "$tmp/record.pdf" ] || fail "the installed corvanta-cli wrote no record"
fi

[ $status -eq 0 ] && echo "PASS: installed layout under $prefix"
exit $status
