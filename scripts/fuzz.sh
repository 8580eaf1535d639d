#!/usr/bin/env bash
# Fuzzes the archive reader and the old-engine rewriters, each for a bounded time (seconds a
# target, default 120), seeded from the test data and the sample course. A target is one of
# archive, conditional_comments, old_style_sheet, old_engine_page, page_encoding,
# old_engine_rule, modal_features, old_movie_text, or all of them in turn. Further arguments go
# to libFuzzer (e.g. -runs=1000000). Exits non-zero when a fuzzer finds a crash, a leak or a slow
# input (beyond its time limit); the input that caused it is left in the build folder.
# Usage: scripts/fuzz.sh [target|all] [seconds] [libFuzzer options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:-all}
seconds=${2:-120}
shift $(($# < 2 ? $# : 2))
build=${ZERAN_FUZZ_BUILD:-$root/build-fuzz}
rewriters=(conditional_comments old_style_sheet old_engine_page page_encoding old_engine_rule
           modal_features old_movie_text)
# Cheaper allocations: a smaller quarantine than AddressSanitizer's 256 MB (inputs this small free
# far less between an allocation and its use), and no stack kept for each allocation. For the
# stacks of a found input, run it alone: build-fuzz/fuzz/<target>_fuzzer <input>.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=0}

case $target in
all) targets=(archive "${rewriters[@]}") ;;
archive | conditional_comments | old_style_sheet | old_engine_page | page_encoding | \
    old_engine_rule | modal_features | old_movie_text) targets=("$target") ;;
*)
    echo "fuzz.sh: no target $target" >&2
    exit 2
    ;;
esac

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZERAN_GUI=OFF -DZERAN_SANITIZE=ON -DZERAN_FUZZ=ON >/dev/null
cmake --build "$build" -j2 --target "${targets[@]/%/_fuzzer}"

# Copies the seed files (find's name tests) of the test data, the sample course and fuzz/seeds
# (short pieces that never close, which a page may repeat), those below 1 MB, into $seeds.
collect_seeds() {
    local folders=("$root/tests/data" "$root/course" "$root/fuzz/seeds")
    find "${folders[@]}" -type f \( "$@" \) -size -1024k -exec cp --backup=numbered {} "$seeds/" \;
}

fuzz() {
    local name=$1
    shift
    seeds="$build/seeds/$name"
    local corpus="$build/corpus/$name"
    rm -rf "$seeds"
    mkdir -p "$seeds" "$corpus"
    local options
    if [ "$name" = archive ]; then
        # MIME structure needs no more than a few parts of a few lines, and small inputs keep
        # the fuzzer fast.
        options=(-dict="$root/fuzz/mhtml.dict" -max_len=4096 -timeout=10)
        collect_seeds -name '*.mht' -o -name '*.mhtml'
    elif [ "$name" = old_movie_text ]; then
        # Movies, and the tags of movies, which the target also takes as such. A short input is
        # also repeated, as for the other rewriters.
        options=(-max_len=16384 -timeout=2)
        collect_seeds -name '*.swf' -o -name '*.swf-tags'
    else
        # A short input is also rewritten repeated to 256 KB (fuzz/FuzzInput.h), which a linear
        # rewriter does within a tenth of a second even under the sanitizers, and a rewriting
        # that reads the page again for every piece in seconds: two seconds is a slow input,
        # with room for a machine that is busy with something else.
        options=(-dict="$root/fuzz/oldengine.dict" -max_len=16384 -timeout=2)
        collect_seeds -iname '*.htm' -o -iname '*.html' -o -name '*.css' -o -name '*.htc' \
            -o -name '*.xml' -o -name '*.js' -o -name '*.txt'
    fi
    echo "== fuzzing $name for $seconds s from $(find "$seeds" -type f | wc -l) seeds"
    (cd "$build" && "fuzz/${name}_fuzzer" "$corpus" "$seeds" "${options[@]}" \
        -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$@")
}

for name in "${targets[@]}"; do
    fuzz "$name" "$@"
done
