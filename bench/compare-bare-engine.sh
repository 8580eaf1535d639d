#!/usr/bin/env bash
# The course book against a bare Qt WebEngine window (BareEngine.cpp, one view on an
# off-the-record profile that loads the same lessons), side by side, each as a ratio against
# the bare engine: time from start to the first painted window; memory (PSS) of all processes,
# the program and the engine's helper processes, with a lesson shown; click to loaded for the
# first lesson (cold) and for the lessons after it (warm, median of five). The bare engine runs
# twice: as it is, and with a warm-up (an empty page loaded at once, as the document pane does),
# which shows what the first document costs with and without that warm-up.
# Runs on a private virtual display; every run gets an empty home folder. Prints medians.
#
#   bench/compare-bare-engine.sh [BUILD_DIR] [RUNS]      (defaults: build, 5)
#
# Targets: start-up at most 1.15×, memory at most 1.1×, warm click at most 1.05× the bare engine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-5}
for program in zeran_bench_window zeran_bare_engine; do
    [[ -x "$build/$program" ]] || {
        echo "no $program in $build: build the targets zeran_bench_window and zeran_bare_engine" >&2
        exit 1
    }
done
[[ -f "$build/lek/1.htm" ]] || { echo "no sample course in $build: build sample_course" >&2; exit 1; }

if [[ "${ZERAN_COMPARE_INNER:-}" != 1 ]]; then
    ZERAN_COMPARE_INNER=1 exec "$here/../tests/with-display.sh" "$0" "$build" "$runs"
fi

variants=(zeran bare bare-warm-up)
declare -A command=(
    [zeran]="$build/zeran_bench_window"
    [bare]="$build/zeran_bare_engine $build"
    [bare-warm-up]="$build/zeran_bare_engine $build warm-up"
)
figures=(startup pss cold warm)
declare -A samples

process_tree() {
    local pids=("$1") all=() pid
    while ((${#pids[@]})); do
        pid=${pids[0]}
        pids=("${pids[@]:1}")
        all+=("$pid")
        for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
            pids+=("$child")
        done
    done
    echo "${all[@]}"
}

tree_pss_kib() {
    local total=0 pid pss
    for pid in $(process_tree "$1"); do
        pss=$(awk '/^Pss:/ { print $2; exit }' /proc/"$pid"/smaps_rollup 2>/dev/null) || continue
        total=$((total + ${pss:-0}))
    done
    echo "$total"
}

# One run of one variant; adds its figures to the samples unless told it is a rehearsal.
run_once() {
    local variant=$1 keep=$2 home line name value started
    home=$(mktemp -d)
    started=$EPOCHREALTIME
    # shellcheck disable=SC2086 # the command line splits into program and arguments
    coproc child { HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
        XDG_DATA_HOME=$home/.local/share exec ${command[$variant]} 2>/dev/null; }
    local pid=$child_PID out=${child[0]} in=${child[1]}
    while read -r name value <&"$out"; do
        case $name in
        painted) name=startup value=$(awk -v p="$value" -v s="${started/./}" 'BEGIN { printf "%.1f", (p - s) / 1000 }') ;;
        shown) name=pss value=$(tree_pss_kib "$pid") ;;
        esac
        [[ $keep == keep ]] && samples[$variant.$name]+="$value "
        [[ $name == pss ]] && break
    done
    exec {in}>&-
    wait "$pid" 2>/dev/null || true
    rm -rf "$home"
}

median() {
    tr ' ' '\n' | { grep -v '^$' || true; } | sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan"; exit }
        print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

echo "Rehearsal run of each program (not counted: fills the file cache)..."
for variant in "${variants[@]}"; do run_once "$variant" rehearsal; done
for ((run = 1; run <= runs; run++)); do
    echo "Run $run of $runs..."
    for variant in "${variants[@]}"; do run_once "$variant" keep; done
done

declare -A middle
for variant in "${variants[@]}"; do
    for figure in "${figures[@]}"; do
        middle[$variant.$figure]=$(median <<<"${samples[$variant.$figure]:-}")
    done
done

declare -A label=(
    [startup]="start to first painted window, ms"
    [pss]="memory of all processes (PSS), MiB"
    [cold]="click to loaded, first lesson, ms"
    [warm]="click to loaded, later lessons, ms"
)
declare -A target=([startup]=1.15 [pss]=1.10 [cold]="" [warm]=1.05)
echo
echo "Medians of $runs runs on $(nproc) cores; ratios against the bare engine without warm-up."
printf '%-38s %10s %10s %12s %8s %8s\n' "" "zeran" "bare" "bare+warm-up" "ratio" "target"
for figure in "${figures[@]}"; do
    z=${middle[zeran.$figure]} b=${middle[bare.$figure]} w=${middle[bare-warm-up.$figure]}
    if [[ $figure == pss ]]; then
        z=$(awk -v k="$z" 'BEGIN { printf "%.1f", k / 1024 }')
        b=$(awk -v k="$b" 'BEGIN { printf "%.1f", k / 1024 }')
        w=$(awk -v k="$w" 'BEGIN { printf "%.1f", k / 1024 }')
    fi
    awk -v l="${label[$figure]}" -v z="$z" -v b="$b" -v w="$w" -v t="${target[$figure]}" 'BEGIN {
        r = b > 0 ? z / b : 0
        verdict = t == "" ? "" : (r <= t ? "  met" : "  MISSED")
        printf "%-38s %10.1f %10.1f %12.1f %7.2f× %8s%s\n", l, z, b, w, r, (t == "" ? "-" : t "×"), verdict
    }'
done
echo
echo "The first document with and without the warm-up, in the bare engine: cold click" \
    "${middle[bare.cold]} ms without, ${middle[bare-warm-up.cold]} ms with (zeran, which warms up: ${middle[zeran.cold]} ms)."
echo "Samples:"
for variant in "${variants[@]}"; do
    for figure in "${figures[@]}"; do
        printf '  %-14s %-8s %s\n' "$variant" "$figure" "${samples[$variant.$figure]:-}"
    done
done
