// Prints how Report731 copes with results files of 1, 10 and 50 MB (or the sizes named on
// the command line, in MB): how soon the first text is visible after View Results, the
// longest time the screen does not answer, how fast a keystroke, an arrow key and a scroll
// are answered while the file goes in and afterwards, how fast the accessibility text
// interface answers, and the peak memory. Each size runs in a child process of its own, so
// that its peak memory is its own.
//   report_screen_benchmark [MB ...]     (runs on the offscreen platform unless one is set)

#include "launcher/core/identity.h"
#include "launcher/core/resultsreader.h"
#include "launcher/screens/launcherscreens.h"
#include "launcher/screens/reportscreen.h"
#include "launcher/screens/reporttextbox.h"
#include "responsiveness.h"
#include "runtime/forms/forms.h"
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
    while (box->isFilling() || !sawText)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    figures.inputDuringLoad = probe.longest;
    figures.inputsDuringLoad = probe.answered;
    // A little longer, to catch any stall that follows the load.
    const auto after = SteadyClock::now();
    while (msSince(after) < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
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
        while (box->isFilling())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    figures.peak = peakMegabytes();
    return figures;
}

void printHeader()
{
    std::printf(
        "Report731, View Results on a results file of N MB (capacity %lld MB, platform %s)\n",
        launcher::ReportCapacityBytes / (1024 * 1024), qPrintable(QGuiApplication::platformName()));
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

    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("--one")) {
        printRow(measureOne(arguments.at(1).toLongLong()));
        return 0;
    }
    if (arguments.isEmpty())
        arguments = {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("50")};
    printHeader();
    for (const QString& size : std::as_const(arguments)) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QApplication::applicationFilePath(), {QStringLiteral("--one"), size});
        child.waitForFinished(-1);
        std::fputs(child.readAllStandardOutput().constData(), stdout);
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
