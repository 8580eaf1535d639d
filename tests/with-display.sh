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
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
cleanup() { kill "$wm" "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true; }
trap cleanup EXIT
# The window manager must own the screen before the first window maps.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
export QT_QPA_PLATFORM=xcb
"$@"
