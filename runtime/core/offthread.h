// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace runtime {

// The suite's one way to run work off the screen thread: work that may block on a share
// (open, read, stat, lock, listing a folder) or that takes long. Each piece of work runs on a
// thread of its own, and what follows it runs on the thread this object lives on (a
// screen's). A share whose server stops answering holds a call until it answers again,
// however long, so nothing waits for these threads, not even the program's end: a stuck
// thread ends with the program. Each user keeps at most one piece of work busy for each
// purpose, so the threads stay few. The hand-overs go through a thread's start and a mutex
// of the standard library, which ThreadSanitizer sees, rather than through Qt's thread
// pool, whose locks it cannot see.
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
    // Runs `work` on a thread of its own, with nothing to follow it.
    static void detach(std::function<void()> work);
    // Waits until all work run() started has ended.
    void waitForAll();
    // Waits until then, or for `within` at most; true when all has ended.
    bool waitForAll(std::chrono::milliseconds within);
    // Work started and not yet ended.
    int running() const;

private:
    struct Post;

public:
    // Hands what is to follow to the object's thread from any thread, as the end of work
    // does; copies may outlive the object, and then hand nothing.
    class Poster
    {
    public:
        void post(std::function<void()> then) const;

    private:
        friend class OffThread;
        std::shared_ptr<Post> m_post;
    };
    Poster poster() const;

private:
    static void handOver(Post& post, std::function<void()> then);
    void deliver();

    std::shared_ptr<Post> m_post;
};

} // namespace runtime
