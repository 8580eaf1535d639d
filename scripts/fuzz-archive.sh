#!/usr/bin/env bash
# Fuzzes the archive reader for a bounded time (seconds, default 120), seeded with every archive
# of the test corpora. Usage: scripts/fuzz-archive.sh [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-120}
build=${ZERAN_FUZZ_BUILD:-$root/build-fuzz}
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2
corpus="$build/corpus"
mkdir -p "$corpus"
for seed in "$root"/tests/data/archives/*.mht* "$root"/tests/data/archives/hostile/*.mht \
    "$root"/course/bilet/*.mht "$root"/course/Test/*.mht "${ZERAN_MHTML_CORPUS:-$root/../shared/mhtml-corpus}"/*.mht*; do
    [ -f "$seed" ] && cp "$seed" "$corpus/"
done
exec "$build/archive_fuzzer" "$corpus" -max_total_time="$seconds" -max_len=262144 -rss_limit_mb=2048 \
    -timeout=10 -print_final_stats=1
