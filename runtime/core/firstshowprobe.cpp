/*
 * Watches one window for its first paint event, then reports the time, ends the program or does
 * both, as the environment asks. The filter only notices the paint; the work waits in a zero timer
 * until control is back in the event loop.
 */
#include "runtime/core/firstshowprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace runtime {

namespace {

class FirstShowProbe final : public QObject
{
public:
    FirstShowProbe(QObject* parent, bool report, bool exit)
        : QObject(parent), m_report(report), m_exit(exit)
    {}

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removed at once, so a second paint before the deferred deletion cannot start another
            // report.
            watched->removeEventFilter(this);
            // The window and its controls are painted and flushed in this pass; the timer
            // runs once it is over.
            QTimer::singleShot(0, watched, [report = m_report, exit = m_exit] {
                // Works on copies of the two flags, as the probe may be deleted before the timer
                // runs. With the window as its context, the timer does nothing if the window is
                // gone by then.
                if (report) {
                    const auto now = std::chrono::steady_clock::now().time_since_epoch();
                    std::fprintf(
                        stderr, "wordmere-first-show %lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                    std::fflush(stderr);
                }
                if (exit)
                    QCoreApplication::exit(0);
            });
            // Deferred because the probe is still inside its own event filter here.
            deleteLater();
        }
        // The paint is passed on, or the window would not be drawn.
        return false;
    }

    bool m_report;
    bool m_exit;
};

} // namespace

void watchFirstShow(QObject* window)
{
    static bool watched = false;
    if (watched)
        return;
    // Set before the environment is read, so the first window uses up the watch even when neither
    // variable is 1.
    watched = true;
    const bool report = qEnvironmentVariableIntValue("WORDMERE_REPORT_FIRST_SHOW") == 1;
    const bool exit = qEnvironmentVariableIntValue("WORDMERE_EXIT_AFTER_FIRST_SHOW") == 1;
    // The window owns the probe, which is thus freed even if no paint ever comes.
    if (report || exit)
        window->installEventFilter(new FirstShowProbe(window, report, exit));
}

} // namespace runtime
