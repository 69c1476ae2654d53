// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/shareworkers.h"

#include <QThreadPool>

namespace runtime {

namespace {

// Each screen keeps at most one call outstanding; this leaves room for every screen of a
// program stuck at once, and more.
constexpr int MostThreads = 64;

} // namespace

QThreadPool& shareWorkers()
{
    // Never destroyed: a QThreadPool's destructor waits for its threads.
    static QThreadPool* const pool = [] {
        auto* workers = new QThreadPool;
        workers->setMaxThreadCount(MostThreads);
        return workers;
    }();
    return *pool;
}

} // namespace runtime
