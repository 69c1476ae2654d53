// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace runtime {

// What the program does once a part of it has freed much memory at once (a class summary
// read afresh): nothing, unless the program's main said otherwise. How memory goes back to
// the system is the allocator's business, which is the whole program's, not a library's.
using FreedMemoryHandler = void (*)();
void setFreedMemoryHandler(FreedMemoryHandler handler);
// Tells the handler; may be called on any thread (it may take a while: call it on a worker).
void freedMuchMemory();

} // namespace runtime
