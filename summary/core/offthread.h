// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace launcher {

// Runs work on threads of its own and hands what follows back to the thread this object
// lives on (a screen's). The hand-overs go through a thread's start and a mutex of the
// standard library, which ThreadSanitizer sees, rather than through Qt's thread pool, whose
// locks it cannot see: the summary's tests run under it.
class OffThread final : public QObject
{
    Q_OBJECT

public:
    explicit OffThread(QObject* parent = nullptr);
    // Waits for nothing: work under way ends by itself, and what was to follow it here is
    // dropped (work on a share that does not answer must not hold up a window's closing).
    ~OffThread() override;

    // Runs `work` on a thread of its own, then `then` on this object's thread, unless this
    // object has gone by then. Whatever `work` wrote is seen by `then`.
    void run(std::function<void()> work, std::function<void()> then = {});
    // Waits until all work run() started has ended.
    void waitForAll();
    // Work started and not yet ended.
    int running() const;

private:
    struct Post;

    void deliver();

    std::shared_ptr<Post> m_post;
};

} // namespace launcher
