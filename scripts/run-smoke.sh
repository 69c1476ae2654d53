#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's first command as CI runs it: `bash scripts/run.sh`, unchanged, on an Xvfb
# display of its own, without standard input. Passes once the launcher's splash is shown by
# the WORDMER1 that run.sh installed into build/run (a screenshot of it is left in
# build/run-smoke.png), then ends everything run.sh started. Fails when run.sh ends first or
# the splash does not come within WORDMERE_SMOKE_TIMEOUT seconds (1800: run.sh may have to
# install packages and build).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
timeout="${WORDMERE_SMOKE_TIMEOUT:-1800}"
splash="Kestrune Development"

for tool in Xvfb xdotool setsid; do
    command -v "$tool" >/dev/null || {
        echo "run-smoke: $tool is missing; scripts/install-deps.sh installs it" >&2
        exit 1
    }
done

scratch="$(mktemp -d)"
xvfb=
run=
finish() {
    # run.sh leads a process group of its own: the launcher it became and anything started.
    if [ -n "$run" ]; then
        kill -TERM -- "-$run" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 -- "-$run" 2>/dev/null || break; sleep 0.1; done
        kill -KILL -- "-$run" 2>/dev/null || true
    fi
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do
    grep -q '^[0-9]' "$scratch/display" 2>/dev/null && break
    kill -0 "$xvfb" 2>/dev/null || { echo "run-smoke: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
export DISPLAY=":$(head -1 "$scratch/display")"
[ "$DISPLAY" != ":" ] || { echo "run-smoke: Xvfb did not tell its display" >&2; exit 1; }

# The results go to a scratch folder, as a user may choose with WORDMERE_RESULTS_DIR.
echo "run-smoke: bash scripts/run.sh on display $DISPLAY"
WORDMERE_RESULTS_DIR="$scratch/results" setsid bash "$here/scripts/run.sh" </dev/null \
    >"$scratch/run.log" 2>&1 &
run=$!

window=
deadline=$((SECONDS + timeout))
while [ -z "$window" ]; do
    if ! kill -0 "$run" 2>/dev/null; then
        cat "$scratch/run.log"
        echo "run-smoke: FAIL: run.sh ended before the splash \"$splash\" was shown" >&2
        exit 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
        cat "$scratch/run.log"
        echo "run-smoke: FAIL: no splash \"$splash\" within $timeout s" >&2
        exit 1
    fi
    sleep 0.5
    # The splash of the launcher run.sh installed, not of some other WORDMER1.
    installed="$(readlink -f "$here/build/run/lib/wordmere/WORDMER1" 2>/dev/null || true)"
    for candidate in $(xdotool search --onlyvisible --name "^$splash\$" 2>/dev/null); do
        pid="$(xdotool getwindowpid "$candidate" 2>/dev/null || true)"
        if [ -n "$pid" ] && [ "$(readlink -f "/proc/$pid/exe")" = "$installed" ]; then
            window=$candidate
        fi
    done
done
cat "$scratch/run.log"
if command -v import >/dev/null; then
    sleep 1
    import -window root "$here/build/run-smoke.png" 2>/dev/null || true
fi
echo "run-smoke: passed: the splash \"$splash\" of $installed is shown"
