#!/usr/bin/env bash
# Runs one command under a private headless Weston, a Wayland desktop without X11, then ends it.
# Weston draws with the CPU and lets its clients take screenshots (weston-screenshooter).
set -euo pipefail
runtime=$(mktemp -d)
weston=
cleanup() {
    if [[ -n $weston ]]; then
        kill "$weston" 2>/dev/null || true
        wait "$weston" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime
unset DISPLAY QT_QPA_PLATFORM
socket=wayland-zeran
# Weston 10 (Debian 12) names its backend by module file and its CPU renderer by a switch; later
# releases (Debian 13) take names for both.
help=$(weston --help 2>&1 || true)
if [[ $help == *--renderer=* ]]; then
    options=(--backend=headless --renderer=pixman)
else
    options=(--backend=headless-backend.so --use-pixman)
fi
weston "${options[@]}" --width=1280 --height=800 --socket="$socket" --debug --idle-time=0 \
    --no-config >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 600); do
    [[ -S $runtime/$socket ]] && break
    kill -0 "$weston" 2>/dev/null || { cat "$runtime/weston.log" >&2; exit 1; }
    sleep 0.05
done
export WAYLAND_DISPLAY=$socket
# No session bus: the test's windows talk to none of the desktop's services, and the bus library
# does not start one of its own from a thread of the test (a fork that, under the sanitizers,
# hangs on the allocator's lock the fork copied).
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zeran-test-bus
"$@"
