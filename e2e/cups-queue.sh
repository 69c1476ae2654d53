# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by scripts/test.sh: a CUPS scheduler with a cups-pdf queue as the default
# destination, so that the printing tests print into PDF files.
#
#   wordmere_cups_start   starts cupsd if none answers, adds the queue Wordmere-PDF and,
#                         when there is no default destination, makes it the default
#   wordmere_cups_stop    stops the cupsd that wordmere_cups_start started, nothing else
#
# Needs root (or sudo) for cupsd and lpadmin. Without CUPS installed it does nothing.

wordmere_cups_pid=""
wordmere_cups_queue="Wordmere-PDF"
wordmere_cups_ppd="lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd"

# lpstat -r exits with 0 either way; only its words tell.
wordmere_cups_running() {
    lpstat -r 2>/dev/null | grep -q "scheduler is running"
}

wordmere_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

wordmere_cups_start() {
    if [ ! -x /usr/sbin/cupsd ] || ! command -v lpadmin >/dev/null; then
        echo "cups-queue: CUPS is not installed; the print test will fail under CI" >&2
        return 0
    fi
    if ! wordmere_cups_running; then
        # Started directly (not through a function, which would run in a subshell), so
        # that $! is cupsd itself, or the sudo that passes signals on to it.
        local runner=()
        [ "$(id -u)" -eq 0 ] || runner=(sudo)
        "${runner[@]}" /usr/sbin/cupsd -f &
        wordmere_cups_pid=$!
        local tries=0
        until wordmere_cups_running; do
            tries=$((tries + 1))
            if [ "$tries" -gt 100 ] || ! kill -0 "$wordmere_cups_pid" 2>/dev/null; then
                echo "cups-queue: cupsd did not start" >&2
                return 1
            fi
            sleep 0.1
        done
    fi
    if ! lpstat -v "$wordmere_cups_queue" >/dev/null 2>&1; then
        wordmere_as_root lpadmin -p "$wordmere_cups_queue" -E -v cups-pdf:/ \
            -m "$wordmere_cups_ppd" 2>&1 | grep -v "drivers are deprecated" >&2 || true
    fi
    if ! lpstat -d 2>/dev/null | grep -q "system default destination:"; then
        wordmere_as_root lpadmin -d "$wordmere_cups_queue"
    fi
    lpstat -d
}

wordmere_cups_stop() {
    if [ -n "$wordmere_cups_pid" ]; then
        wordmere_as_root kill "$wordmere_cups_pid" 2>/dev/null || true
        wait "$wordmere_cups_pid" 2>/dev/null || true
        wordmere_cups_pid=""
    fi
}
