#!/usr/bin/env bash
# Runs one command as an ordinary user: as root (as CI runs), as the user nobody, for whom
# file permissions hold.
set -euo pipefail
if [[ $(id -u) -eq 0 ]]; then
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
fi
exec "$@"
