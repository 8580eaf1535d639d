#!/usr/bin/env bash
# Starts the course book from the build folder. Without a display it runs the program on a
# virtual display and saves screenshots of what a user would see.
set -euo pipefail
build=${1:-build}
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$build/zeran"
fi
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../tests/with-display.sh" "$here/screenshots.sh" "$build"
