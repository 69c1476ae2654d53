#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds the two programs and the stand-in for the modules that are
# not installed, and starts Wordmere Level I as the installed `wordmere` does: in the results
# folder ~/Wordmere, or WORDMERE_RESULTS_DIR when that is set.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if ! bash "$here/scripts/install-deps.sh"; then
    echo "Installing the Debian packages the suite needs failed (see above)." >&2
    exit 1
fi

mkdir -p "$here/build"
log="$here/build/run-build.log"
: >"$log"
# step WHAT COMMAND...: runs COMMAND with its output in the log; when it fails, shows the
# end of the log and which step it was, and ends with status 1.
step() {
    local what=$1
    shift
    echo "== $what: $*" >>"$log"
    if ! "$@" >>"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "$what failed; the whole log is in $log." >&2
        exit 1
    fi
}

echo "Building Wordmere Level I and Wordmere 731 Homonyms (log: build/run-build.log) ..."
# wordmere-suite: everything the install holds, and nothing else.
step "Building the programs" bash "$here/scripts/build.sh" wordmere-suite
# The programs, laid out as a package installs them, with the same `wordmere` that starts them.
stage="$here/build/run"
step "Removing the previous install" rm -rf "$stage"
step "Installing the programs into build/run" cmake --install "$here/build" --prefix "$stage"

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
