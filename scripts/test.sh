#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds, and runs every test: once in a normal build, once
# with AddressSanitizer and UndefinedBehaviorSanitizer; the in-process tests once more
# built with clang, so that the code keeps to the language rather than to one compiler; and
# the class summary's in-process tests built with ThreadSanitizer, as its reader hands its
# snapshots from thread to thread. The gcc and clang builds fail on any warning.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORDMERE_WERROR=ON >/dev/null
bash scripts/build.sh

# The printing test prints through CUPS into a cups-pdf queue; a cupsd started here is
# stopped again however the run ends.
source e2e/cups-queue.sh
trap wordmere_cups_stop EXIT
wordmere_cups_start

jobs="$(nproc)"
(cd build && ctest --output-on-failure --parallel "$jobs")
wordmere_cups_stop

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWORDMERE_SANITIZE=ON >/dev/null
cmake --build build-sanitize --parallel
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-sanitize && ctest --output-on-failure --parallel "$jobs" --label-exclude 'end-to-end|lint|packaging')

CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWORDMERE_WERROR=ON >/dev/null
cmake --build build-clang --parallel
(cd build-clang && ctest --output-on-failure --parallel "$jobs" --label-exclude 'end-to-end|lint|packaging')

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORDMERE_TSAN=ON \
    -DWORDMERE_BENCHMARKS=OFF >/dev/null
mapfile -t summary_tests < <(cd build-tsan && ctest -N -L summary | sed -n 's/^ *Test *#[0-9]*: //p')
cmake --build build-tsan --parallel --target "${summary_tests[@]}"
export TSAN_OPTIONS="halt_on_error=1:ignore_noninstrumented_modules=1:suppressions=$here/scripts/tsan.supp"
(cd build-tsan && ctest --output-on-failure --parallel "$jobs" -L summary)
