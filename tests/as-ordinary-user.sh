#!/usr/bin/env bash
# Runs one command with file permissions holding for it, as they do for an ordinary user. As
# root (as CI runs) it stays root but without the capabilities that let root read any file:
# the checkout, wherever it lies, stays readable to its owner, and a file without read rights
# is unreadable.
set -euo pipefail
if [[ $(id -u) -eq 0 ]]; then
    exec setpriv --bounding-set=-all --inh-caps=-all -- "$@"
fi
exec "$@"
