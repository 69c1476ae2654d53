#include "runtime/forms/forms.h"

#include "runtime/core/error.h"
#include "runtime/forms/screen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace runtime {

namespace {

// Start-up measurement for the benchmark, off unless asked for in the environment.
// WORDMERE_REPORT_FIRST_SHOW=1: once the program's first screen has been painted, one line
// "wordmere-first-show <ns>" goes to standard error, <ns> being the monotonic clock
// (std::chrono::steady_clock, CLOCK_MONOTONIC) in nanoseconds.
// WORDMERE_EXIT_AFTER_FIRST_SHOW=1: the program then ends.
class FirstShowProbe final : public QObject
{
public:
    static void watch(QWidget* screen)
    {
        static bool watched = false;
        if (watched)
            return;
        watched = true;
        const bool report = qEnvironmentVariableIntValue("WORDMERE_REPORT_FIRST_SHOW") == 1;
        const bool exit = qEnvironmentVariableIntValue("WORDMERE_EXIT_AFTER_FIRST_SHOW") == 1;
        if (report || exit)
            screen->installEventFilter(new FirstShowProbe(screen, report, exit));
    }

private:
    FirstShowProbe(QObject* parent, bool report, bool exit)
        : QObject(parent), m_report(report), m_exit(exit)
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The screen and its controls are painted and flushed in this pass; the timer
            // runs once it is over.
            QTimer::singleShot(0, watched, [report = m_report, exit = m_exit] {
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
            deleteLater();
        }
        return false;
    }

    bool m_report;
    bool m_exit;
};

} // namespace

Forms::Forms(Services& services) : m_services(services) {}

Forms::~Forms()
{
    for (const QPointer<Screen>& screen : std::as_const(m_loaded))
        delete screen.data();
}

void Forms::declare(const QString& name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

Screen* Forms::show(const QString& name)
{
    Screen* screen = loaded(name);
    const bool firstShowing = !screen;
    if (!screen) {
        const auto factory = m_factories.constFind(name);
        if (factory == m_factories.cend())
            throw Error(QStringLiteral("The screen %1 is not part of this program.").arg(name));
        screen = (*factory)(*this);
        screen->fitControls();
        m_loaded.insert(name, screen);
        screen->guarded([screen] { screen->load(); });
        FirstShowProbe::watch(screen);
    }
    if (screen->design().maximised && !screen->isVisible())
        screen->showMaximized();
    else
        screen->show();
    screen->raise();
    screen->activateWindow();
    if (firstShowing) {
        if (QWidget* focus = screen->firstFocus())
            focus->setFocus(Qt::OtherFocusReason);
    }
    return screen;
}

void Forms::hide(const QString& name)
{
    if (Screen* screen = loaded(name)) {
        screen->hide();
        screen->releaseWindow();
    }
}

void Forms::unload(const QString& name)
{
    if (Screen* screen = m_loaded.take(name)) {
        screen->hide();
        // The screen may be unloading itself from one of its own handlers.
        screen->deleteLater();
    }
}

void Forms::centre(Screen* screen)
{
    QScreen* display = screen->screen() ? screen->screen() : QGuiApplication::primaryScreen();
    if (!display)
        return;
    const QRect area = display->geometry();
    // Before its first showing a window still has the toolkit's default size; its layout
    // gives it the design size.
    if (QLayout* layout = screen->layout())
        layout->activate();
    const QSize outer = screen->frameGeometry().size().expandedTo(screen->sizeHint());
    screen->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

Screen* Forms::loaded(const QString& name) const
{
    return m_loaded.value(name).data();
}

bool Forms::isVisible(const QString& name) const
{
    const Screen* screen = loaded(name);
    return screen && screen->isVisible();
}

QStringList Forms::visibleScreens() const
{
    QStringList names;
    for (auto it = m_loaded.cbegin(); it != m_loaded.cend(); ++it) {
        if (it.value() && it.value()->isVisible())
            names.append(it.key());
    }
    names.sort();
    return names;
}

} // namespace runtime
