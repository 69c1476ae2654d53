// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/core/allocatorpolicy.h"

#include "runtime/core/freedmemory.h"

#include <cstdlib> // defines __GLIBC__ with glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace launcher {

void setAllocatorPolicy()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    runtime::setFreedMemoryHandler([] { malloc_trim(0); });
#endif
}

} // namespace launcher
