#!/usr/bin/env bash
# How many compile jobs the build runs: one a core, but no more than the memory free now holds at
# 2 GiB a job (the web engine's headers make a compiler that large), and at least one.
set -euo pipefail
cores=$(nproc)
free_kib=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
by_memory=$((free_kib / (2 * 1024 * 1024)))
jobs=$((cores < by_memory ? cores : by_memory))
echo $((jobs > 1 ? jobs : 1))
