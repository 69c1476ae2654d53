// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <utility>

namespace runtime {
class OffThread;
} // namespace runtime

namespace summary {

// Work a window has done on a worker whenever what it depends on changes (the Stopped line,
// the class list's lines walk every learner): only the outcome of the latest start is shown.
// Started while it runs, that start waits for the work under way to end, whose outcome is
// then dropped; a later start takes its place.
class LatestWork
{
public:
    explicit LatestWork(QObject* parent);

    // Runs `work` on a worker, then `show` on the screen thread.
    void start(std::function<void()> work, std::function<void()> show);
    bool isRunning() const { return m_running; }

private:
    void run(std::function<void()> work, std::function<void()> show);

    runtime::OffThread* m_worker;
    bool m_running = false;
    std::optional<std::pair<std::function<void()>, std::function<void()>>> m_next;
};

} // namespace summary
