// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/offthread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace launcher {

// Shared by the object and the threads it started, which may outlive it.
struct OffThread::Post
{
    std::mutex mutex;
    std::condition_variable ended;
    OffThread* receiver = nullptr; // null once the object has gone
    std::deque<std::function<void()>> arrived;
    int running = 0;
};

OffThread::OffThread(QObject* parent) : QObject(parent), m_post(std::make_shared<Post>())
{
    m_post->receiver = this;
}

OffThread::~OffThread()
{
    const std::lock_guard lock(m_post->mutex);
    m_post->receiver = nullptr;
    m_post->arrived.clear();
}

void OffThread::run(std::function<void()> work, std::function<void()> then)
{
    {
        const std::lock_guard lock(m_post->mutex);
        ++m_post->running;
    }
    std::thread([post = m_post, work = std::move(work), then = std::move(then)]() mutable {
        work();
        work = nullptr; // what it held goes here, off the receiver's thread
        const std::lock_guard lock(post->mutex);
        --post->running;
        post->ended.notify_all();
        if (!post->receiver || !then)
            return;
        post->arrived.push_back(std::move(then));
        // Under the lock, so the receiver cannot go meanwhile; Qt drops the call once it has.
        QMetaObject::invokeMethod(post->receiver, &OffThread::deliver, Qt::QueuedConnection);
    }).detach();
}

void OffThread::deliver()
{
    std::deque<std::function<void()>> arrived;
    {
        const std::lock_guard lock(m_post->mutex);
        arrived.swap(m_post->arrived);
    }
    for (const auto& then : arrived)
        then();
}

void OffThread::waitForAll()
{
    std::unique_lock lock(m_post->mutex);
    m_post->ended.wait(lock, [this] { return m_post->running == 0; });
}

int OffThread::running() const
{
    const std::lock_guard lock(m_post->mutex);
    return m_post->running;
}

} // namespace launcher
