#!/usr/bin/env bash
# Runs one command on a private Xvfb display with the openbox window manager, then tears both down.
set -euo pipefail
screen=${ZERAN_TEST_SCREEN:-1920x1080x24}
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
read -r -t 30 -u "$fd" number
exec {fd}>&-
export DISPLAY=":$number"
unset WAYLAND_DISPLAY
# Openbox owns the screen some time before it manages windows: a window mapped in between, as a
# test's first window may be on a busy machine, is never shown. Openbox runs its start-up command
# once it manages windows, and this one marks the root window.
openbox --sm-disable --startup "xprop -root -f ZERAN_WM_READY 8s -set ZERAN_WM_READY yes" \
    >/dev/null 2>&1 &
wm=$!
cleanup() { kill "$wm" "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true; }
trap cleanup EXIT
for _ in $(seq 600); do
    xprop -root ZERAN_WM_READY 2>/dev/null | grep -q '"yes"' && break
    sleep 0.05
done
xprop -root ZERAN_WM_READY 2>/dev/null | grep -q '"yes"' \
    || { echo "with-display.sh: openbox did not start in 30 s" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
# No session bus: the test's windows talk to none of the desktop's services, and the bus library
# does not start one of its own from a thread of the test (a fork that, under the sanitizers,
# hangs on the allocator's lock the fork copied).
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zeran-test-bus
"$@"
