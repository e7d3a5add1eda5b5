#!/bin/sh
# Runs a test in a network namespace of its own, with only a loopback
# interface, when the system allows one: its controllers and broadcasts then
# meet nothing else on this machine (another test run, a simulator). Where
# namespaces are not available the test runs as it is; it stays on loopback.
if command -v unshare >/dev/null 2>&1 && command -v ip >/dev/null 2>&1 &&
    unshare -rn ip link set lo up 2>/dev/null; then
    exec unshare -rn sh -c 'ip link set lo up && exec "$@"' sh "$@"
fi
exec "$@"
