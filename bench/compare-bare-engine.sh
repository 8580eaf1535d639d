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
# Targets: window mapped at most 1.05×, first paint at most 1.15×, memory at most 1.1×, warm click
# at most 1.05× the bare engine.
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
[[ -x "$build/zeran" ]] || { echo "no zeran in $build: build the target zeran" >&2; exit 1; }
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
figures=(mapped startup pss cold warm)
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

# Waits until the given processes have ended (up to ten seconds), so that the engine's helper
# processes of one run do not take the processor from the next run.
wait_for_end() {
    local pid
    for _ in $(seq 100); do
        for pid in "$@"; do
            [[ -d /proc/$pid ]] && break
            pid=
        done
        [[ -z $pid ]] && return
        sleep 0.1
    done
}

tree_pss_kib() {
    local total=0 pid pss
    for pid in $(process_tree "$1"); do
        pss=$(awk '/^Pss:/ { print $2; exit }' /proc/"$pid"/smaps_rollup 2>/dev/null) || continue
        total=$((total + ${pss:-0}))
    done
    echo "$total"
}

# The first top-level window mapped on the display (the window manager's frame of it), as seen
# from outside: xev reports it, the time is taken as its report is read.
map_watch_start() {
    map_fifo=$(mktemp -u)
    map_file=$(mktemp)
    mkfifo "$map_fifo"
    stdbuf -oL xev -root -event substructure >"$map_fifo" 2>/dev/null &
    map_xev=$!
    {
        local line mapping=0
        while read -r line; do
            if [[ $line == MapNotify* ]]; then
                mapping=1
            elif ((mapping)) && [[ $line == *"override NO"* ]]; then
                echo "${EPOCHREALTIME/./}" >"$map_file"
                break
            else
                mapping=0
            fi
        done
        cat >/dev/null
    } <"$map_fifo" &
    map_reader=$!
    # xev has chosen the events it is told of before the program starts.
    sleep 0.3
}

# Sets mapped_ms to the milliseconds from the start ($1, as $EPOCHREALTIME gave it) to the window
# being mapped; waits for it up to a minute.
map_watch_end() {
    local started=$1 mapped
    for _ in $(seq 600); do
        [[ -s $map_file ]] && break
        sleep 0.1
    done
    mapped=$(cat "$map_file")
    kill "$map_xev" 2>/dev/null || true
    wait "$map_xev" "$map_reader" 2>/dev/null || true
    rm -f "$map_fifo" "$map_file"
    mapped_ms=nan
    [[ -z $mapped ]] || mapped_ms=$(awk -v m="$mapped" -v s="${started/./}" 'BEGIN { printf "%.1f", (m - s) / 1000 }')
}

# One run of one variant; adds its figures to the samples unless told it is a rehearsal.
run_once() {
    local variant=$1 keep=$2 home line name value started
    home=$(mktemp -d)
    map_watch_start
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
    map_watch_end "$started"
    [[ $keep == keep ]] && samples[$variant.mapped]+="$mapped_ms "
    local processes
    read -ra processes <<<"$(process_tree "$pid")"
    exec {in}>&-
    wait "$pid" 2>/dev/null || true
    wait_for_end "${processes[@]}"
    rm -rf "$home"
}

# One start of the program itself, until its window is mapped; adds the time to the samples.
run_program_once() {
    local home started pid
    home=$(mktemp -d)
    map_watch_start
    started=$EPOCHREALTIME
    (
        # As the benchmark's own drivers, the sandbox is off only where Chromium refuses it.
        ((EUID != 0)) || export QTWEBENGINE_DISABLE_SANDBOX=1
        HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
            XDG_DATA_HOME=$home/.local/share exec "$build/zeran" >/dev/null 2>&1
    ) &
    pid=$!
    map_watch_end "$started"
    samples[program.mapped]+="$mapped_ms "
    local processes
    read -ra processes <<<"$(process_tree "$pid")"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    wait_for_end "${processes[@]}"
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
    run_program_once
done

declare -A middle
for variant in "${variants[@]}"; do
    for figure in "${figures[@]}"; do
        middle[$variant.$figure]=$(median <<<"${samples[$variant.$figure]:-}")
    done
done

declare -A label=(
    [mapped]="start to window mapped, ms"
    [startup]="start to first painted window, ms"
    [pss]="memory of all processes (PSS), MiB"
    [cold]="click to loaded, first lesson, ms"
    [warm]="click to loaded, later lessons, ms"
)
declare -A target=([mapped]=1.05 [startup]=1.15 [pss]=1.10 [cold]="" [warm]=1.05)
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
program_mapped=$(median <<<"${samples[program.mapped]:-}")
awk -v p="$program_mapped" -v b="${middle[bare.mapped]}" 'BEGIN {
    r = b > 0 ? p / b : 0
    printf "The program itself (build/zeran), start to window mapped: %.1f ms, %.2f× the bare engine.\n", p, r
}'
echo "The first document with and without the warm-up, in the bare engine: cold click" \
    "${middle[bare.cold]} ms without, ${middle[bare-warm-up.cold]} ms with (zeran, which warms up: ${middle[zeran.cold]} ms)."
echo "Samples:"
for variant in "${variants[@]}"; do
    for figure in "${figures[@]}"; do
        printf '  %-14s %-8s %s\n' "$variant" "$figure" "${samples[$variant.$figure]:-}"
    done
done
printf '  %-14s %-8s %s\n' program mapped "${samples[program.mapped]:-}"
