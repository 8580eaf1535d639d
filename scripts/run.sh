#!/usr/bin/env bash
# Starts the course book from the build folder. Without a display it runs the program on a
# virtual display and saves screenshots of what a user would see.
set -euo pipefail
build=${1:-build}
# The web engine's sandbox does not run as root, and the program does not start without it;
# containers and fresh machines often have only root, so here, and only here, it is left off.
if [[ $(id -u) -eq 0 ]]; then
    echo "Running as root: the course book runs without the web engine's sandbox" \
        "(as an ordinary user it keeps it)."
    export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox ${QTWEBENGINE_CHROMIUM_FLAGS:-}"
fi
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$build/zeran"
fi
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../tests/with-display.sh" "$here/screenshots.sh" "$build"
