#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds the two programs and the stand-in for the modules that are
# not installed, and starts Wordmere Level I as the installed `wordmere` does: in the results
# folder ~/Wordmere, or WORDMERE_RESULTS_DIR when that is set.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"

log="$here/build/run-build.log"
mkdir -p "$here/build"
echo "Building Wordmere Level I and Wordmere 731 Homonyms (log: build/run-build.log) ..."
if ! bash "$here/scripts/build.sh" WORDMER1 731 wordmere-standin >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "The build failed; the whole log is in $log." >&2
    exit 1
fi
# The programs, laid out as a package installs them, with the same `wordmere` that starts them.
stage="$here/build/run"
rm -rf "$stage"
cmake --install "$here/build" --prefix "$stage" >>"$log" 2>&1

# The toolkit wants a private folder of the user's for its sockets; a root shell or a bare
# terminal often has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ] || [ ! -O "$XDG_RUNTIME_DIR" ]; then
    runtime_dir="${TMPDIR:-/tmp}/wordmere-runtime-$(id -u)"
    if [ -L "$runtime_dir" ] || { [ -e "$runtime_dir" ] && [ ! -O "$runtime_dir" ]; }; then
        runtime_dir="$(mktemp -d "${TMPDIR:-/tmp}/wordmere-runtime-XXXXXX")"
    fi
    mkdir -p "$runtime_dir"
    chmod 700 "$runtime_dir"
    export XDG_RUNTIME_DIR="$runtime_dir"
fi

echo "Starting Wordmere Level I; results are kept in ${WORDMERE_RESULTS_DIR:-$HOME/Wordmere}."
exec "$stage/bin/wordmere"
