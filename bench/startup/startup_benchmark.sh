#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up and memory of the suite's programs against a bare Qt Widgets program.
#
#   bench/startup/startup_benchmark.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR (default: build) holds bench/first-show/731 and bench/first-show/WORDMER1 (the
# programs built from their own main() and screen libraries with the first-show probe linked
# in, which the shipped programs do not carry), bench/bare_label and bench/time_first_show.
# Each program is timed RUNS times (default 20, the three taking turns, after one run each
# that is not counted) from just before it is started to its first screen painted, under its
# own Xvfb (with openbox) and under Qt's offscreen platform; the medians and their ratios to
# bare_label are printed. Then the drill module is driven with xdotool through its splash,
# introduction and name prompt and NEXT on DRILL1 to DRILL29, and its peak resident memory
# (VmHWM) with all thirty drill screens visited is compared with bare_label's.
# Needs Xvfb, openbox and xdotool.
set -euo pipefail

here=$(dirname "$(readlink -f "$0")")
build=$(readlink -f "${1:-$here/../../build}")
runs=${2:-20}
bare="$build/bench/bare_label"
timer="$build/bench/time_first_show"
drill="$build/bench/first-show/731"
launcher="$build/bench/first-show/WORDMER1"
for file in "$bare" "$timer" "$drill" "$launcher"; do
    [ -x "$file" ] || { echo "missing $file: build the tree first" >&2; exit 2; }
done
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

# shellcheck source=SCRIPTDIR/private-desktop.sh
source "$here/private-desktop.sh"
# The drill module writes its results file into the folder it runs in.
cd "$scratch"

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# time_once PLATFORM PROGRAM: milliseconds to the first screen, or nothing on failure.
time_once() {
    QT_QPA_PLATFORM=$1 "$timer" "$2"
}

# time_medians PLATFORM PROGRAM...: the median for each program, one per line. The programs
# take turns run by run, so that a change in the machine's load falls on all of them alike.
time_medians() {
    local platform=$1
    shift
    local programs=("$@") times=()
    for program in "${programs[@]}"; do
        time_once "$platform" "$program" >/dev/null # not counted: fills the file cache
        times+=("")
    done
    for ((i = 0; i < runs; i++)); do
        for p in "${!programs[@]}"; do
            times[p]+="$(time_once "$platform" "${programs[p]}")"$'\n'
        done
    done
    for p in "${!programs[@]}"; do
        printf '%s' "${times[p]}" | median
    done
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

verdict() {
    awk -v r="$1" -v limit="$2" 'BEGIN { print (r <= limit) ? "within target" : "OVER TARGET" }'
}

echo "Start-up to the first screen painted, median of $runs runs (ms); target <= 1.2 x bare_label"
printf '%-10s %-10s %10s %8s\n' platform program ms ratio
for platform in xcb offscreen; do
    mapfile -t ms < <(time_medians "$platform" "$bare" "$drill" "$launcher")
    printf '%-10s %-10s %10s %8s\n' "$platform" bare_label "${ms[0]}" 1.00
    for i in 1 2; do
        program=$([ "$i" = 1 ] && echo 731 || echo WORDMER1)
        r=$(ratio "${ms[i]}" "${ms[0]}")
        printf '%-10s %-10s %10s %8s  %s\n' "$platform" "$program" "${ms[i]}" "$r" "$(verdict "$r" 1.2)"
    done
done

# peak_kib PID: the process's peak resident set size.
peak_kib() {
    awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"
}

# start_shown PROGRAM LOG: starts PROGRAM on the X display and waits for its first screen.
start_shown() {
    QT_QPA_PLATFORM=xcb "$1" 2>"$2" &
    shown_pid=$!
    pids+=("$shown_pid")
    for ((i = 0; i < 100; i++)); do
        grep -q '^wordmere-first-show ' "$2" && return 0
        sleep 0.1
    done
    echo "$(basename "$1") showed no screen" >&2
    exit 1
}

start_shown "$bare" "$scratch/bare.log"
sleep 0.5
bare_kib=$(peak_kib "$shown_pid")
kill "$shown_pid"

start_shown "$drill" "$scratch/drill.log"
drill_pid=$shown_pid
sleep 0.5
keys() {
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.3
    done
}
keys Return # the splash's OK
keys Return # the introduction's OK
sleep 0.5
xdotool type --delay 20 "Bench"
keys Return # the name prompt
for ((n = 1; n < 30; n++)); do
    keys alt+n
done
drill_kib=$(peak_kib "$drill_pid")
# VIEW REPORT on DRILL30 saves the run: proof that all thirty drills were passed through.
keys alt+v
sleep 1
kill "$drill_pid"
if [ ! -s "$scratch/731.dat" ]; then
    echo "the drill module did not reach its report: the memory figure is not for thirty screens" >&2
    exit 1
fi

echo
echo "Peak resident memory (VmHWM, KiB) under Xvfb; target <= 1.5 x bare_label"
printf '%-34s %10s %8s\n' program KiB ratio
printf '%-34s %10s %8s\n' "bare_label, shown" "$bare_kib" 1.00
r=$(ratio "$drill_kib" "$bare_kib")
printf '%-34s %10s %8s  %s\n' "731, all thirty drills visited" "$drill_kib" "$r" "$(verdict "$r" 1.5)"
