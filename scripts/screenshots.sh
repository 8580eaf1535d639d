#!/usr/bin/env bash
# Runs on a virtual display: opens the course book's window, shows a lesson, the tickets and the
# tests, and saves a screenshot of each.
set -euo pipefail
build=${1:-build}
shots="$build/screenshots"
echo "No display found: showing the course book on a virtual display instead."
"$build/zeran_tour" "$shots"
echo "Screenshots of the course book are in $shots/"
