#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Configures and builds the suite into build/ (programs in build/bin): every target, or
# only the targets named on the command line.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build build --parallel "${targets[@]}"
