#!/usr/bin/env bash
# Fuzzes the archive reader for a bounded time (seconds, default 120), seeded with the small
# archives of the test data, the real tools' corpus and the sample course. Further arguments go to
# libFuzzer (e.g. -runs=1000000). Exits non-zero when the fuzzer finds a crash, a leak or a hang;
# the input that caused it is left in the build folder.
# Usage: scripts/fuzz-archive.sh [seconds] [libFuzzer options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-120}
shift || true
build=${ZERAN_FUZZ_BUILD:-$root/build-fuzz}
# MIME structure needs no more than a few parts of a few lines, and small inputs keep the
# fuzzer fast.
max_len=4096
# Cheaper allocations: a smaller quarantine than AddressSanitizer's 256 MB (inputs this small free
# far less between an allocation and its use), and no stack kept for each allocation. For the
# stacks of a found input, run it alone: build-fuzz/fuzz/archive_fuzzer <input>.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=0}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZERAN_GUI=OFF -DZERAN_SANITIZE=ON -DZERAN_FUZZ=ON >/dev/null
cmake --build "$build" -j2 --target archive_fuzzer

seeds="$build/seeds"
corpus="$build/corpus"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus"
for folder in "$root/tests/data/archives" "$root/tests/data/mhtml-corpus" "$root/course"; do
    find "$folder" \( -name '*.mht' -o -name '*.mhtml' \) -size -$((max_len + 1))c \
        -exec cp {} "$seeds/" \;
done
echo "fuzzing for $seconds s from $(find "$seeds" -type f | wc -l) seeds"
cd "$build"
exec fuzz/archive_fuzzer "$corpus" "$seeds" -dict="$root/fuzz/mhtml.dict" -max_len="$max_len" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$@"
