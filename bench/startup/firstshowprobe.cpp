// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into a program for the start-up benchmark, never into the shipped ones: once the
// program's first window has been painted, one line "wordmere-first-show <ns>" goes to
// standard error, <ns> being the monotonic clock (std::chrono::steady_clock,
// CLOCK_MONOTONIC) in nanoseconds. It hooks itself in when the program makes its
// application object, so the program's own code is left as it is.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class FirstShowProbe final : public QObject
{
public:
    using QObject::QObject;

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
            !static_cast<QWidget*>(watched)->isWindow())
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        // The window and its controls are painted and flushed in this pass; the timer runs
        // once it is over.
        QTimer::singleShot(0, this, [this] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::fprintf(stderr, "wordmere-first-show %lld\n",
                         static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stderr);
            deleteLater();
        });
        return false;
    }
};

void watchFirstShow()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstShowProbe(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstShow)
