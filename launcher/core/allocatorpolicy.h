// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace launcher {

// The launcher's way with memory, set once at its start (and by the benchmarks that stand in
// for it). The class summary allocates and frees blocks of many megabytes at each read; glibc
// raises its mmap threshold to the largest block freed, after which such blocks come from
// the heaps and stay there, so the process would grow at each Refresh. A fixed threshold
// keeps each large block mapped on its own, given back when freed; and once a read afresh has
// freed much (runtime::freedMuchMemory()), the heaps give back what they no longer use.
void setAllocatorPolicy();

} // namespace launcher
