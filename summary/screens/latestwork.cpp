// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/latestwork.h"

#include "runtime/core/offthread.h"

namespace summary {

// Lets one piece of work run at a time while m_next holds the newest start made meanwhile,
// replacing an older one still waiting there.
LatestWork::LatestWork(QObject* parent) : m_worker(new runtime::OffThread(parent)) {}

void LatestWork::start(std::function<void()> work, std::function<void()> show)
{
    if (m_running) {
        m_next.emplace(std::move(work), std::move(show));
        return;
    }
    run(std::move(work), std::move(show));
}

void LatestWork::run(std::function<void()> work, std::function<void()> show)
{
    m_running = true;
    m_worker->run(std::move(work), [this, show = std::move(show)] {
        // Cleared before show(), so that a start() made from within show() runs at once.
        m_running = false;
        if (m_next) {
            // Emptied before run(), or the same work would be taken again when it ends.
            auto next = *std::exchange(m_next, std::nullopt);
            run(std::move(next.first), std::move(next.second));
            return;
        }
        show();
    });
}

} // namespace summary
