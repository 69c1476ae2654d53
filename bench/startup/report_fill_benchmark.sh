#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

# How long View Results takes, seen from outside: the built launcher on its own Xvfb (with
# openbox), driven with xdotool to Report731 on a results file of each size, then Alt+V.
# Then Ctrl+End is pressed and the report window photographed over and over: while lines
# still go in, each Ctrl+End shows another end of the text. Printed are the time from the
# key press to the first change on screen and to the last change (the fill is over when the
# window has not changed for a second).
#
#   bench/startup/report_fill_benchmark.sh [BUILD_DIR] [MB ...]    (default sizes: 1 10 50 200)
#
# Needs Xvfb, openbox, xdotool and ImageMagick's import. Each photograph takes a few tens
# of milliseconds, which bounds the figures' precision.
set -euo pipefail

here=$(dirname "$(readlink -f "$0")")
build=$(readlink -f "${1:-$here/../../build}")
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1 10 50 200)
launcher="$build/bin/WORDMER1"
writer="$build/bench/report_screen_benchmark"
for file in "$launcher" "$writer"; do
    [ -x "$file" ] || { echo "missing $file: build the tree first" >&2; exit 2; }
done
for tool in Xvfb openbox xdotool import; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

# shellcheck source=SCRIPTDIR/private-desktop.sh
source "$here/private-desktop.sh"

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# wait_window TITLE: the id of the visible window of that title.
wait_window() {
    local id
    for ((i = 0; i < 150; i++)); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window \"$1\"" >&2
    exit 1
}

# The upper part of the window: after Ctrl+End the text cursor, which blinks, is on the
# last line, lower down.
photo() {
    import -window "$1" -crop 600x120+0+40 +repage rgb:- 2>/dev/null | md5sum
}

printf '%8s %12s %12s\n' "file MB" "first ms" "filled ms"
for mb in "${sizes[@]}"; do
    folder="$scratch/$mb"
    mkdir -p "$folder"
    "$writer" --write-sample "$folder/731.DAT" "$mb" 2>/dev/null
    (cd "$folder" && exec "$launcher" 2>/dev/null) &
    program=$!
    pids+=("$program")
    logo=$(wait_window "Kestrune Development")
    sleep 0.5
    xdotool windowactivate --sync "$logo" key Return
    menu=$(wait_window "Main Menu - Kestrune Development")
    xdotool windowactivate --sync "$menu" key alt+p
    sleep 0.3
    xdotool key h
    report=$(wait_window "Report Wordmere 731 Homonyms")
    xdotool windowactivate --sync "$report"
    sleep 1.5 # maximised and painted
    before=$(photo "$report")
    pressed=$(now_ms)
    xdotool key alt+v
    first=""
    last=$pressed
    shot=$before
    while :; do
        xdotool key ctrl+End
        current=$(photo "$report")
        t=$(now_ms)
        if [ "$current" != "$shot" ]; then
            shot=$current
            last=$t
            [ -n "$first" ] || first=$((t - pressed))
        fi
        [ $((t - last)) -ge 1000 ] && break
        [ $((t - pressed)) -ge 60000 ] && break
        sleep 0.05 # so that the photographs do not keep the X server busy
    done
    printf '%8s %12s %12s\n' "$mb" "${first:-none}" "$((last - pressed))"
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
done
