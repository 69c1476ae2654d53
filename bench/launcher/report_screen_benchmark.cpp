// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints how Report731 copes with results files of 1, 10 and 50 MB (or the sizes named on
// the command line, in MB): how soon the first text is visible after View Results, the
// longest time the screen does not answer, how fast a keystroke, an arrow key and a scroll
// are answered while the file goes in and afterwards, how fast the accessibility text
// interface answers, and the peak memory. Each size runs in a child process of its own, so
// that its peak memory is its own.
//   report_screen_benchmark [MB ...]     (runs on the offscreen platform unless one is set)
// With --hostile, files no results file should be (a pipe, a device, a folder, a sparse
// gigabyte, a 100 MB line, lone CRs, 2-byte lines, binary, a file that grows while read) go
// in the screen's place: for each, the longest stall, whether Close Report works, the peak
// memory; then all ten report screens filled from such files at once.
//   report_screen_benchmark --hostile    (run it with DISPLAY set for a real X server)
//   report_screen_benchmark --write-sample PATH MB   writes a results file of MB megabytes

#include "launcher/core/identity.h"
#include "launcher/core/reporttext.h"
#include "launcher/screens/launcherscreens.h"
#include "launcher/screens/reportscreen.h"
#include "launcher/screens/reporttextbox.h"
#include "responsiveness.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/screensetup.h"
#include "runtime/testing/recordingservices.h"
#include "sampleentry.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 writeSample(const QString& path, qint64 size, qint64* lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    qint64 written = 0;
    *lines = 0;
    for (int run = 0; written < size; ++run) {
        written += file.write(sampleEntry(run));
        *lines += 75;
    }
    return written;
}

// A learner's input posted from another thread while the file goes in. The time from the
// posting to the end of the widget's handling, repaint included, is its response time.
class InputProbe final : public QObject
{
public:
    InputProbe(launcher::ReportTextBox* box) : m_box(box)
    {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
    }

    std::atomic<qint64> postedAt{0}; // nanoseconds since the steady clock's epoch
    double longest = 0;
    int answered = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool input = event->type() == QEvent::KeyPress || event->type() == QEvent::Wheel;
        if (!input || m_inside || postedAt.load() == 0)
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(watched, event);
        m_box->viewport()->repaint();
        m_inside = false;
        const auto posted = SteadyClock::time_point(std::chrono::nanoseconds(postedAt.exchange(0)));
        longest = std::max(longest, msSince(posted));
        ++answered;
        return true;
    }

private:
    launcher::ReportTextBox* m_box;
    bool m_inside = false;
};

// Times `work` and the repaint it causes.
double timed(QWidget* viewport, const std::function<void()>& work)
{
    const auto start = SteadyClock::now();
    work();
    viewport->repaint();
    return msSince(start);
}

// The questions a screen reader asks when the caret moves: the length, the caret, the
// line at the caret, the text and place around it.
double askLikeAScreenReader(launcher::ReportTextBox* box)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface* text = face ? face->textInterface() : nullptr;
    if (!text)
        return -1;
    const auto start = SteadyClock::now();
    const int count = text->characterCount();
    const int caret = text->cursorPosition();
    int from = 0;
    int to = 0;
    text->textAtOffset(caret, QAccessible::LineBoundary, &from, &to);
    text->textBeforeOffset(caret, QAccessible::WordBoundary, &from, &to);
    text->textAfterOffset(caret, QAccessible::CharBoundary, &from, &to);
    text->text(std::max(0, caret - 200), std::min(count - 1, caret + 200));
    text->characterRect(caret);
    text->selectionCount();
    return msSince(start);
}

struct Figures
{
    double fileMegabytes = 0;
    qint64 fileLines = 0;
    qint64 linesShown = 0;
    bool inOrder = false;
    double click = 0;
    double again = 0;
    double firstText = -1;
    double filled = -1;
    double longestStall = 0;
    double inputDuringLoad = 0;
    int inputsDuringLoad = 0;
    double inputAfterLoad = 0;
    double accessibility = 0;
    double accessibilityValue = 0;
    double accessibilityFull = 0;
    double peak = 0;
};

Figures measureOne(qint64 megabytes)
{
    Figures figures;
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    const qint64 bytes =
        writeSample(QStringLiteral("731.dat"), megabytes * 1024 * 1024, &figures.fileLines);
    figures.fileMegabytes = double(bytes) / (1024 * 1024);

    // As with a screen reader running: Qt then sends its accessibility events.
    QAccessible::setActive(true);

    runtime::RecordingServices services(launcher::programTitle());
    runtime::setUpScreens();
    runtime::Forms forms(services);
    launcher::declareScreens(forms);
    auto* screen = static_cast<launcher::ReportScreen*>(forms.show(QStringLiteral("Report731")));
    if (!QTest::qWaitForWindowExposed(screen))
        std::fprintf(stderr, "the report screen was not exposed\n");
    QTest::qWait(200);
    launcher::ReportTextBox* box = screen->textBox();
    QWidget* viewport = box->viewport();
    auto* view = screen->findChild<QPushButton*>(QStringLiteral("cmdViewResults"));

    // Input events made on other threads need these made here first.
    QInputDevice::primaryKeyboard();
    QPointingDevice::primaryPointingDevice();
    PingReceiver pings;
    std::atomic<bool> loading{true};
    std::thread pinger = startPinging(pings, loading);

    InputProbe probe(box);
    std::thread typist([&] {
        int n = 0;
        while (loading.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(37));
            if (probe.postedAt.load() != 0)
                continue;
            probe.postedAt = SteadyClock::now().time_since_epoch().count();
            QEvent* input = nullptr;
            switch (n++ % 3) {
            case 0:
                input = new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                break;
            case 1:
                input = new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
                break;
            default:
                input = new QWheelEvent(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120),
                                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            }
            QCoreApplication::postEvent(
                input->type() == QEvent::Wheel ? static_cast<QObject*>(box->viewport()) : box,
                input);
        }
    });

    bool sawText = false;
    SteadyClock::time_point clicked;
    QObject::connect(box, &launcher::ReportTextBox::filled, box, [&] {
        if (figures.filled < 0)
            figures.filled = msSince(clicked);
    });
    class PaintWatch final : public QObject
    {
    public:
        std::function<void()> painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && painted)
                painted();
            return false;
        }
    } paintWatch;
    paintWatch.painted = [&] {
        if (!sawText && box->document()->characterCount() > 1) {
            sawText = true;
            figures.firstText = msSince(clicked);
        }
    };
    viewport->installEventFilter(&paintWatch);

    clicked = SteadyClock::now();
    QTest::mouseClick(view, Qt::LeftButton);
    figures.click = msSince(clicked);
    while (screen->isReading() || !sawText)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    figures.inputDuringLoad = probe.longest;
    figures.inputsDuringLoad = probe.answered;
    // A little longer, to catch any stall that follows the load.
    answerFor(500);
    loading = false;
    pinger.join();
    typist.join();
    QCoreApplication::processEvents();
    figures.longestStall = pings.longest;
    viewport->removeEventFilter(&paintWatch);
    box->removeEventFilter(&probe);
    box->viewport()->removeEventFilter(&probe);

    // The probe's arrows and scrolls moved the caret; the check below counts lines only.
    const QTextDocument* doc = box->document();
    figures.linesShown = doc->blockCount() - 1;
    const QString first = doc->firstBlock().text();
    const QString last = doc->lastBlock().previous().text();
    const bool noted = first.startsWith(QLatin1Char('('));
    figures.inOrder = last == QStringLiteral("--End Entry--") &&
                      (noted ? figures.linesShown - 1 <= figures.fileLines
                             : figures.linesShown == figures.fileLines);
    if (noted)
        --figures.linesShown;

    // After the load: at the start, the middle and the end of the box.
    double worst = 0;
    double worstAccessibility = 0;
    const int blocks = doc->blockCount();
    for (const int place : {0, blocks / 2, blocks - 2}) {
        QTextCursor cursor(doc->findBlockByNumber(place));
        box->setTextCursor(cursor);
        box->ensureCursorVisible();
        viewport->repaint();
        const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            worst = std::max(worst, timed(viewport, [&] { QTest::keyClick(box, k, m); }));
            worstAccessibility = std::max(worstAccessibility, askLikeAScreenReader(box));
        };
        key(Qt::Key_X);
        key(Qt::Key_Backspace);
        key(Qt::Key_Down);
        key(Qt::Key_Up);
        key(Qt::Key_Right);
        key(Qt::Key_PageDown);
        key(Qt::Key_PageUp);
        worst =
            std::max(worst, timed(viewport, [&] {
                         QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)),
                                           QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                                           Qt::NoScrollPhase, false);
                         QCoreApplication::sendEvent(viewport, &wheel);
                     }));
        QScrollBar* bar = box->verticalScrollBar();
        worst = std::max(worst, timed(viewport, [&] {
                             bar->setValue(bar->maximum() * place / std::max(1, blocks));
                         }));
    }
    // Jumps from one end to the other.
    for (const auto jump : {Qt::Key_End, Qt::Key_Home, Qt::Key_End}) {
        worst = std::max(worst,
                         timed(viewport, [&] { QTest::keyClick(box, jump, Qt::ControlModifier); }));
        worstAccessibility = std::max(worstAccessibility, askLikeAScreenReader(box));
    }
    figures.inputAfterLoad = worst;
    figures.accessibility = worstAccessibility;
    // The whole text at once: the box's value, and all of it through the text interface.
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        auto start = SteadyClock::now();
        const QString value = face->text(QAccessible::Value);
        figures.accessibilityValue = msSince(start);
        start = SteadyClock::now();
        const int count = face->textInterface()->characterCount();
        const QString all = face->textInterface()->text(0, count - 1);
        figures.accessibilityFull = msSince(start);
    }
    // View Results again on the full box: the old text goes before the new comes in.
    {
        const auto start = SteadyClock::now();
        QTest::mouseClick(view, Qt::LeftButton);
        viewport->repaint();
        figures.again = msSince(start);
        while (screen->isReading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    figures.peak = peakMegabytes();
    return figures;
}

// --- Hostile files ----------------------------------------------------------------------

const QStringList hostileKinds{
    QStringLiteral("fifo"),         QStringLiteral("dev-zero"),
    QStringLiteral("dev-urandom"),  QStringLiteral("directory"),
    QStringLiteral("sparse-1GB"),   QStringLiteral("line-100MB"),
    QStringLiteral("lone-CR-12MB"), QStringLiteral("2-byte-lines-20MB"),
    QStringLiteral("binary-20MB"),  QStringLiteral("growing"),
};

// Puts a file of `kind` at `path`; false when it could not be made.
bool makeHostile(const QString& kind, const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(native.constData(), 0644) == 0;
    if (kind == QLatin1String("dev-zero"))
        return ::symlink("/dev/zero", native.constData()) == 0;
    if (kind == QLatin1String("dev-urandom"))
        return ::symlink("/dev/urandom", native.constData()) == 0;
    if (kind == QLatin1String("directory"))
        return QDir().mkdir(path);
    if (kind == QLatin1String("sparse-1GB")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 30);
    }
    if (kind == QLatin1String("line-100MB"))
        return writeRepeated(path, 100 << 20, "x");
    if (kind == QLatin1String("lone-CR-12MB"))
        return writeRepeated(path, 12 << 20, "\r");
    if (kind == QLatin1String("2-byte-lines-20MB"))
        return writeRepeated(path, 20 << 20, "a\n");
    if (kind == QLatin1String("binary-20MB")) {
        QByteArray block(1 << 20, Qt::Uninitialized);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        for (int i = 0; i < 20; ++i) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()),
                                                  block.size() / 4);
            file.write(block);
        }
        return true;
    }
    qint64 lines = 0;
    if (kind == QLatin1String("sample-200MB"))
        return writeSample(path, 200 << 20, &lines) > 0;
    return writeSample(path, 10 << 20, &lines) > 0; // growing: grows while it is read
}

struct HostileFigures
{
    QString kind;
    double fileMegabytes = 0;
    qint64 linesShown = 0;
    double filled = -1;
    double longestStall = 0;
    double close = -1;
    double peak = 0;
};

// Clicks View Results on every screen, waits for every box to be filled while posting pings,
// then clicks Close Report on each.
HostileFigures fillAndClose(const QList<launcher::ReportScreen*>& screens, const QString& grower)
{
    HostileFigures figures;
    PingReceiver pings;
    std::atomic<bool> running{true};
    std::thread pinger([&] {
        while (running.load()) {
            QCoreApplication::postEvent(&pings, new Ping(SteadyClock::now()));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // Like `yes >> 731.dat`: grows the file as fast as it can while it is read.
    std::thread growing([&] {
        if (grower.isEmpty())
            return;
        QFile file(grower);
        if (!file.open(QIODevice::Append))
            return;
        const QByteArray block = QByteArray("y\n").repeated(32 * 1024);
        while (running.load())
            file.write(block);
    });
    const auto clicked = SteadyClock::now();
    for (launcher::ReportScreen* screen : screens)
        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdViewResults")),
                          Qt::LeftButton);
    const auto filling = [&] {
        return std::any_of(screens.begin(), screens.end(),
                           [](launcher::ReportScreen* s) { return s->isReading(); });
    };
    while (filling() && msSince(clicked) < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    figures.filled = msSince(clicked);
    answerFor(500);
    for (launcher::ReportScreen* screen : screens)
        figures.linesShown += screen->textBox()->document()->blockCount() - 1;
    const auto closing = SteadyClock::now();
    for (launcher::ReportScreen* screen : screens)
        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdCloseReport")),
                          Qt::LeftButton);
    while (std::any_of(screens.begin(), screens.end(),
                       [](launcher::ReportScreen* s) { return s->isVisible(); }) &&
           msSince(closing) < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const bool closed = std::none_of(screens.begin(), screens.end(),
                                     [](launcher::ReportScreen* s) { return s->isVisible(); });
    figures.close = closed ? msSince(closing) : -1;
    running = false;
    pinger.join();
    growing.join();
    QCoreApplication::processEvents();
    figures.longestStall = pings.longest;
    figures.peak = peakMegabytes();
    return figures;
}

// One kind in Report731, or with `kind` "all-ten" every report screen at once, each on
// another kind of file.
HostileFigures measureHostile(const QString& kind)
{
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    runtime::RecordingServices services(launcher::programTitle());
    runtime::Forms forms(services);
    launcher::declareScreens(forms);
    QList<launcher::ReportScreen*> screens;
    QString grower;
    // "all-ten": another kind for each screen; "all-ten:KIND": one file of KIND for all ten.
    const bool allTen = kind.startsWith(QLatin1String("all-ten"));
    const QString sharedKind = kind.section(QLatin1Char(':'), 1);
    for (const launcher::Module& module : launcher::modules()) {
        const QString fileKind = !allTen                ? kind
                                 : sharedKind.isEmpty() ? hostileKinds.at(screens.size())
                                                        : sharedKind;
        const bool linked =
            !sharedKind.isEmpty() && !screens.isEmpty() &&
            ::link("731.DAT", QFile::encodeName(module.resultsFile).constData()) == 0;
        if (!linked && !makeHostile(fileKind, module.resultsFile))
            std::fprintf(stderr, "%s could not be made\n", qPrintable(fileKind));
        if (fileKind == QLatin1String("growing"))
            grower = module.resultsFile;
        screens.append(static_cast<launcher::ReportScreen*>(forms.show(module.reportScreen)));
        if (!allTen)
            break;
    }
    for (launcher::ReportScreen* screen : screens) {
        if (!QTest::qWaitForWindowExposed(screen))
            std::fprintf(stderr, "a report screen was not shown\n");
    }
    QTest::qWait(200);
    qint64 bytes = 0;
    for (const launcher::Module& module : launcher::modules()) {
        const QFileInfo file(module.resultsFile);
        bytes += file.isFile() && !file.isSymLink() ? file.size() : 0;
    }
    HostileFigures figures = fillAndClose(screens, grower);
    figures.kind = kind;
    figures.fileMegabytes = double(bytes) / (1024 * 1024);
    return figures;
}

void printHostileRow(const HostileFigures& f)
{
    std::printf("%-20s %9.0f %9lld %10.0f %9.1f %9s %8.0f\n", qPrintable(f.kind), f.fileMegabytes,
                f.linesShown, f.filled, f.longestStall,
                f.close < 0 ? "NO" : qPrintable(QString::number(f.close, 'f', 0)), f.peak);
    std::fflush(stdout);
}

// Runs this benchmark again with `arguments` and prints what it prints: each measurement in
// a process of its own, so that its peak memory is its own.
void printFromChild(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    std::fputs(child.readAllStandardOutput().constData(), stdout);
}

void printHeader()
{
    std::printf("Report731, View Results on a results file of N MB (capacity %lld MB, %lld lines, "
                "platform %s)\n",
                launcher::ReportCapacity.bytes / (1024 * 1024), launcher::ReportCapacity.lines,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%8s %9s %9s %6s %9s %9s %9s %9s %11s %11s %9s %9s %10s %10s %8s %8s\n", "file MB",
                "lines", "shown", "order", "click ms", "first ms", "filled ms", "stall ms",
                "input load", "input after", "again ms", "a11y ms", "a11y value", "a11y all",
                "peak MB", "limit MB");
}

void printRow(const Figures& f)
{
    std::printf("%8.1f %9lld %9lld %6s %9.1f %9.1f %9.0f %9.1f %11.1f %11.1f %9.1f %9.2f %10.1f "
                "%10.1f %8.0f "
                "%8.0f\n",
                f.fileMegabytes, f.fileLines, f.linesShown, f.inOrder ? "yes" : "NO", f.click,
                f.firstText, f.filled, f.longestStall, f.inputDuringLoad, f.inputAfterLoad, f.again,
                f.accessibility, f.accessibilityValue, f.accessibilityFull, f.peak,
                8 * f.fileMegabytes + 100);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();

    if (arguments.size() == 3 && arguments.at(0) == QLatin1String("--write-sample")) {
        qint64 lines = 0;
        return writeSample(arguments.at(1), arguments.at(2).toLongLong() << 20, &lines) > 0 ? 0 : 1;
    }
    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("--hostile-one")) {
        printHostileRow(measureHostile(arguments.at(1)));
        return 0;
    }
    if (arguments == QStringList{QStringLiteral("--hostile")}) {
        std::printf("Report screens on files that are no results files (capacity %lld MB, %lld "
                    "lines, %lld characters a line, platform %s)\n",
                    launcher::ReportCapacity.bytes / (1024 * 1024), launcher::ReportCapacity.lines,
                    launcher::ReportCapacity.lineCharacters,
                    qPrintable(QGuiApplication::platformName()));
        std::printf("%-20s %9s %9s %10s %9s %9s %8s\n", "file", "file MB", "lines", "filled ms",
                    "stall ms", "close ms", "peak MB");
        const QStringList allTen{
            QStringLiteral("all-ten"), QStringLiteral("all-ten:2-byte-lines-20MB"),
            QStringLiteral("all-ten:binary-20MB"), QStringLiteral("all-ten:sample-200MB")};
        for (const QString& kind : hostileKinds + allTen) {
            printFromChild({QStringLiteral("--hostile-one"), kind});
        }
        std::printf(
            "\nfile MB: bytes of the regular files at the start; lines: lines in the box(es);\n"
            "filled ms: click to the end of the fill; stall ms: longest wait of an event\n"
            "posted every 2 ms, from the click to 0.5 s after; close ms: Close Report to\n"
            "hidden (NO: still shown after 5 s); peak MB: the process's peak memory.\n"
            "all-ten: the ten report screens at once, one kind of file each;\n"
            "all-ten:KIND: the ten at once, each on the same file of that kind.\n");
        return 0;
    }
    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("--one")) {
        printRow(measureOne(arguments.at(1).toLongLong()));
        return 0;
    }
    if (arguments.isEmpty())
        arguments = {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("50")};
    printHeader();
    for (const QString& size : std::as_const(arguments)) {
        printFromChild({QStringLiteral("--one"), size});
    }
    std::printf(
        "\nclick ms: the View Results handler (the file is read; the first piece goes in);\n"
        "first ms: click to the first paint with text; filled ms: click to the last piece;\n"
        "stall ms: longest wait of an event posted every 2 ms, from the click to 0.5 s after;\n"
        "input load: longest answer (handling and repaint) to an arrow key or wheel posted\n"
        "during the load; input after: keystroke, backspace, arrows, page keys, wheel,\n"
        "scroll bar and Ctrl+Home/End at the start, middle and end afterwards;\n"
        "again ms: View Results once more on the full box, to the first paint;\n"
        "a11y ms: longest set of screen-reader questions (length, caret, line, word, character,\n"
        "400 characters around the caret, caret rectangle) after a key; a11y value and\n"
        "a11y all: the whole text as the box's value and through the text interface;\n"
        "limit: 8 x file + 100 MB.\n");
    return 0;
}
