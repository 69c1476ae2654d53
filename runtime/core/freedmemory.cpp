// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/freedmemory.h"

#include <atomic>

namespace runtime {

namespace {

// Keeps one process-wide callback, atomic so that one thread can replace it while another reads
// it.
std::atomic<FreedMemoryHandler> handler{nullptr};

} // namespace

void setFreedMemoryHandler(FreedMemoryHandler newHandler)
{
    handler.store(newHandler);
}

void freedMuchMemory()
{
    // Loaded once, so the pointer tested is the one called.
    if (const FreedMemoryHandler told = handler.load())
        told();
}

} // namespace runtime
