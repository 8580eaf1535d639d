#!/usr/bin/env bash
# Starts the course book from the build folder. Without a display it runs the program on a
# virtual display and saves screenshots of what a user would see.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
# The web engine's sandbox does not run as root, and the program does not start without it;
# containers and fresh machines often have only root, so here, and only here, it is left off.
if [[ $(id -u) -eq 0 ]]; then
    echo "Running as root: the course book runs without the web engine's sandbox" \
        "(as an ordinary user it keeps it)."
    export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox ${QTWEBENGINE_CHROMIUM_FLAGS:-}"
fi
# A desktop session gives its programs a runtime folder; a shell without one (a container's)
# gets a private one for the run, which Qt would otherwise make in /tmp and warn of.
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    "$build/zeran"
else
    "$here/../tests/with-display.sh" "$here/screenshots.sh" "$build"
fi
