#!/usr/bin/env bash
# The long soak run: 10,000 random user actions in the real main window on a private virtual
# display, over the soak's own course, whose documents open dialogs that a reader closes at
# random. Prints its seed (to replay a run) and its result; exits non-zero on a failure. The
# soak lies in BUILD_DIR/soak/, beside its course; a sanitizer build (build-asan) runs it too.
#
#   scripts/soak.sh [BUILD_DIR] [ACTIONS] [SEED]     (defaults: build, 10000, a fresh seed)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
actions=${2:-10000}
soak="$build/soak/SoakTest"
[[ -x "$soak" ]] || { echo "no soak program at $soak: build the target SoakTest first" >&2; exit 1; }
# A smaller screen than the tests' own keeps each repaint of the maximized window cheap.
export ZERAN_TEST_SCREEN=${ZERAN_TEST_SCREEN:-1280x800x24}
exec "$here/../tests/with-display.sh" "$soak" "$actions" ${3:+"$3"}
