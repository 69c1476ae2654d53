#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when clang-format would change any C++ file of the project (uses .clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h'
else
    find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
fi | xargs -0 --no-run-if-empty clang-format --dry-run -Werror
