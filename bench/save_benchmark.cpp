// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints what saving a results entry costs the learner, on the real screens of 731:
//   save_benchmark [FOLDER]
// - VIEW REPORT to the results screen painted, with the folder on this computer's disk and
//   with a folder that does not answer (every call on it waits, as on a stalled share);
// - the longest time the screen thread does not answer meanwhile (an event posted every
//   2 ms from another thread);
// - VIEW REPORT to the entry saved, on this computer's disk;
// - a folder that comes back (made again at its path) to its kept entry delivered, while
//   the drill is open (it tries every 5 s).
// FOLDER is where the results folders are made (default: the system's temporary folder).
// On the offscreen platform unless a display is set.

#include "benchmarkfolder.h"
#include "responsiveness.h"

#include "drill/core/catalogue.h"
#include "drill/screens/drillprogram.h"
#include "runtime/core/deliverer.h"
#include "runtime/core/textfile.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/screen.h"
#include "runtime/forms/screensetup.h"
#include "runtime/testing/recordingservices.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

// When the results screen is first painted.
class PaintWatch final : public QObject
{
public:
    SteadyClock::time_point painted{};
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && painted == SteadyClock::time_point{})
            painted = SteadyClock::now();
        return QObject::eventFilter(watched, event);
    }
};

struct Figures
{
    double shown = 0;   // VIEW REPORT to the results screen painted
    double longest = 0; // the screen thread's longest wait, for 2 s from VIEW REPORT
    double saved = -1;  // VIEW REPORT to the entry saved; -1: not within the 2 s
};

// One learner's run on DRILL30, then VIEW REPORT.
Figures viewReport(const QString& folder, const runtime::Deliverer::Appender& appender)
{
    QTemporaryDir outbox;
    runtime::RecordingServices services(QString::fromLatin1(drill::ProgramTitle));
    runtime::Forms forms(services);
    drill::RunState run;
    run.learnerName = QStringLiteral("Student 7");
    runtime::Deliverer deliverer(folder, runtime::Outbox(outbox.path()),
                                 {.retryEvery = 0ms, .appender = appender});
    drill::declareDrillScreens(forms, run, deliverer);
    runtime::Screen* last = forms.show(drill::drillScreenName(drill::DrillCount));
    answerFor(200);

    Figures figures;
    PaintWatch watch;
    PingReceiver pings;
    std::atomic<bool> pinging{true};
    SteadyClock::time_point savedAt{};
    QObject::connect(&deliverer, &runtime::Deliverer::appended,
                     [&savedAt] { savedAt = SteadyClock::now(); });
    auto* viewReport = last->findChild<QPushButton*>(
        QString::fromLatin1(drill::drills().back().buttons.next.name));
    const auto pressed = SteadyClock::now();
    std::thread pinger = startPinging(pings, pinging);
    viewReport->click();
    if (runtime::Screen* score = forms.loaded(QString::fromLatin1(drill::screens::Score)))
        score->installEventFilter(&watch);
    answerFor(2000);
    pinging = false;
    pinger.join();
    figures.shown = std::chrono::duration<double, std::milli>(watch.painted - pressed).count();
    figures.longest = pings.longest;
    if (savedAt != SteadyClock::time_point{})
        figures.saved = std::chrono::duration<double, std::milli>(savedAt - pressed).count();
    return figures;
}

// A folder gone and made again at its path: how long until its kept entry is delivered.
double backToDelivered(const QString& root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("class"));
    QDir().mkpath(folder);
    QTemporaryDir outbox;
    runtime::Deliverer deliverer(folder, runtime::Outbox(outbox.path()), {});
    bool kept = false;
    bool delivered = false;
    QObject::connect(&deliverer, &runtime::Deliverer::kept, [&kept] { kept = true; });
    QObject::connect(&deliverer, &runtime::Deliverer::delivered,
                     [&delivered] { delivered = true; });
    answerFor(100);
    QDir(folder).removeRecursively();
    deliverer.append(QStringLiteral("731.dat"), QByteArray(4000, 'x'));
    for (const auto start = SteadyClock::now(); !kept && msSince(start) < 5000;)
        answerFor(10);
    QDir().mkpath(folder);
    const auto back = SteadyClock::now();
    while (!delivered && msSince(back) < 15000)
        answerFor(10);
    return delivered ? msSince(back) / 1000 : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    runtime::setUpScreens();
    const BenchmarkFolder root(argc, argv);
    if (!root.isValid())
        return 2;
    std::printf("Saving a results entry, on the screens of 731 (platform %s), in %s\n",
                qPrintable(QGuiApplication::platformName()), qPrintable(root.description()));

    std::vector<Figures> local;
    for (int round = 0; round < 5; ++round) {
        const QString folder = root.filePath(QStringLiteral("local-%1").arg(round));
        QDir().mkpath(folder);
        local.push_back(viewReport(folder, {}));
    }
    // A folder that does not answer: every append waits until the program ends.
    auto stalled = std::make_shared<QSemaphore>();
    const QString stalledFolder = root.filePath(QStringLiteral("stalled"));
    QDir().mkpath(stalledFolder);
    const Figures hung =
        viewReport(stalledFolder, [stalled](const runtime::PinnedFolder&, const QString&,
                                            const QByteArray&, const runtime::AppendOptions&) {
            stalled->acquire();
            return runtime::AppendOutcome::Withdrawn;
        });
    stalled->release(100);

    auto worst = [&](double Figures::*figure) {
        double value = 0;
        for (const Figures& f : local)
            value = std::max(value, f.*figure);
        return value;
    };
    std::printf("VIEW REPORT to the results screen painted: local disk %.1f ms (worst of %zu), "
                "folder not answering %.1f ms\n",
                worst(&Figures::shown), local.size(), hung.shown);
    std::printf("Longest the screen thread did not answer, 2 s from VIEW REPORT: local disk "
                "%.1f ms, folder not answering %.1f ms\n",
                worst(&Figures::longest), hung.longest);
    std::printf("VIEW REPORT to the entry saved, local disk: %.2f ms (worst of %zu)\n",
                worst(&Figures::saved), local.size());
    std::printf("A folder back at its path to its kept entry delivered, drill open: %.1f s\n",
                backToDelivered(root.filePath(QStringLiteral("back"))));
    return 0;
}
