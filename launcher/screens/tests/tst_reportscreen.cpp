// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/resultsentry.h"
#include "launcher/core/identity.h"
#include "launcher/core/moduletable.h"
#include "launcher/core/reporttext.h"
#include "launcher/screens/launcherscreens.h"
#include "launcher/screens/reportscreen.h"
#include "launcher/screens/reporttextbox.h"
#include "runtime/core/outbox.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/look.h"
#include "runtime/forms/screensetup.h"
#include "runtime/testing/recordingservices.h"
#include "runtime/testing/testfiles.h"
#include "summary/screens/classsummarywindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWaitCondition>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using launcher::Module;
using launcher::ReportScreen;
using launcher::ReportTextBox;

namespace {

using runtime::appendToFile;
using runtime::writeFile;

const QString CrLf = QStringLiteral("\r\n");

// Holds up every opening of a report screen's file until let go, as a share whose server
// has stopped holds up each call made on it.
class HeldShare
{
public:
    // Also runs when a failed check leaves a test early, so no worker stays blocked in the wait.
    ~HeldShare() { letGo(); }

    // The function holds the state through a shared pointer of its own. A worker still waiting
    // when the HeldShare is destroyed therefore wakes to a mutex and a flag that exist.
    launcher::OpenReport opener() const
    {
        return [state = m_state](runtime::PinnedFolder folder, const QString& fileName,
                                 const QString& lineBreak, const QString& heading) {
            {
                QMutexLocker lock(&state->mutex);
                // Counted before the wait, so that openings() includes a call that is still held
                // up.
                ++state->openings;
                // Waiting gives up the mutex, which lets letGo and openings take it meanwhile. The
                // loop tests the flag again because a wait can wake without a reason. The lock
                // ends with its block, so the real opening runs without it.
                while (state->held)
                    state->free.wait(&state->mutex);
            }
            return launcher::openReport(std::move(folder), fileName, lineBreak, heading);
        };
    }
    // The flag is not set back, so an opening made after this passes straight through.
    void letGo()
    {
        const QMutexLocker lock(&m_state->mutex);
        m_state->held = false;
        m_state->free.wakeAll();
    }
    int openings() const
    {
        const QMutexLocker lock(&m_state->mutex);
        return m_state->openings;
    }

private:
    struct State
    {
        QMutex mutex;
        QWaitCondition free;
        bool held = true;
        int openings = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// Posts a call to the screen thread every 2 ms from a thread of its own, and keeps the
// longest wait until the screen thread made it: how long the screen did not answer.
class AnswerProbe
{
public:
    // The thread starts inside the constructor. Its lambda uses the receiver and both atomics, so
    // m_thread must stay the last member: members are initialised in the order of their
    // declaration.
    AnswerProbe()
        : m_thread([this] {
              while (m_running) {
                  const auto posted = std::chrono::steady_clock::now();
                  // A queued call is run by the event loop of the thread that made the probe. If
                  // that thread is blocked for 80 ms, a call posted at the start of the block
                  // records about 80 ms.
                  QMetaObject::invokeMethod(
                      &m_receiver,
                      [this, posted] {
                          const qint64 waited =
                              std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - posted)
                                  .count();
                          // Comparing and then storing is enough, because only the receiver's
                          // thread writes this value.
                          if (waited > m_longestMicroseconds)
                              m_longestMicroseconds = waited;
                      },
                      Qt::QueuedConnection);
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          })
    {}
    ~AnswerProbe()
    {
        // The flag has to fall before the join, or the loop would not end. The join comes before
        // the members are destroyed, so the thread cannot post to a receiver that is gone.
        m_running = false;
        m_thread.join();
    }
    // Counts the calls already made, not those still queued; 12500 microseconds give 12.5.
    double longestMilliseconds() const { return double(m_longestMicroseconds) / 1000; }

private:
    QObject m_receiver;
    std::atomic<bool> m_running{true};
    std::atomic<qint64> m_longestMicroseconds{0};
    std::thread m_thread;
};

// Longest time the screen thread may leave a posted event waiting while a share stalls.
constexpr double AnswerMilliseconds = 50;

} // namespace

// Tests a report screen from the menu entry to the text in its box. Before each test init() makes
// an empty current folder and fresh forms; a test then writes a results file there, opens the
// screen with openReport() and fills the box with viewResults(). What the user would have been
// told is recorded in m_services, so an empty list of events means that nothing was said. Tests
// that look at a read in progress click the button themselves, as viewResults() waits for the end.
class ReportScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void eachEntryOpensItsOwnScreenAndReadsItsOwnFile();
    void screenFollowsItsDesign_data();
    void screenFollowsItsDesign();
    void viewResultsShowsEveryLineFollowedByCrLf_data();
    void viewResultsShowsEveryLineFollowedByCrLf();
    void missingFileThenCreated();
    void unreadableFileStopsSilentlyAndTheNextClickStartsAgain();
    void folderGoneIsSaidAndPickedUpOnceBack();
    void classSummarySaysTheFolderWentAndFollowsItBack();
    void grownFileShowsTheNewEntryOnce();
    void closeAndReopenKeepsTheTextEvenIfTheFileChanged();
    void typedTextStaysUntilTheNextViewResults();
    void tabLeavesTheBoxForTheButtons();
    void twoScreensKeepTheirOwnTexts();
    void fileOverCapacityShowsTheNewestLinesAfterANote();
    void clickDuringAFillShowsTheFileOnce();
    void copiedTextKeepsCrLf();
    void folderThatDoesNotAnswerStopsNoScreenAndIsReadOnceItAnswers();
    void closingWhileTheFolderDoesNotAnswerWaitsForNothing();
    void runsKeptOnThisComputerAreToldAboveTheFile();

private:
    ReportScreen* openReport(int code);
    ReportScreen* openHeldReport(const HeldShare& share);
    void viewResults(ReportScreen* screen);

    // The folders are declared before the forms and so are removed after them.
    QTemporaryDir m_folder;
    QTemporaryDir m_dataHome; // this computer's outbox is in it
    QString m_previousFolder;
    std::unique_ptr<runtime::RecordingServices> m_services;
    std::unique_ptr<runtime::Forms> m_forms;
};

// One temporary folder serves all tests, so what the last one left is deleted first; an old
// 731.dat would otherwise show up in the next report. m_dataHome is not emptied, so runs kept in
// the outbox would be told in later reports of the same module. The test that keeps some is
// declared last.
void ReportScreenTest::init()
{
    QVERIFY(m_folder.isValid());
    for (const QString& entry :
         QDir(m_folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFileInfo info(m_folder.filePath(entry));
        // A folder can be left here when the test that puts one in place of 731.dat fails half
        // way.
        if (info.isDir())
            QDir(info.filePath()).removeRecursively();
        else
            QFile::remove(info.filePath());
    }
    QVERIFY(m_dataHome.isValid());
    // Set before any screen or outbox is made, so that they do not look into the real user's data.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    m_previousFolder = QDir::currentPath();
    // Must come before the screens are made, as they read from the current folder. It fails when
    // an earlier test left the folder renamed.
    QVERIFY(QDir::setCurrent(m_folder.path()));
    m_services = std::make_unique<runtime::RecordingServices>(launcher::programTitle());
    runtime::setUpScreens();
    m_forms = std::make_unique<runtime::Forms>(*m_services);
    launcher::declareScreens(*m_forms);
}

void ReportScreenTest::cleanup()
{
    // The forms refer to the services and go first. A test may have reset them already, which
    // makes this call do nothing.
    m_forms.reset();
    m_services.reset();
    QDir::setCurrent(m_previousFolder);
}

// Opens the report screen the way the learner does: from the main menu.
ReportScreen* ReportScreenTest::openReport(int code)
{
    runtime::Screen* menu = m_forms->show(QStringLiteral("MainMenu"));
    // The result is used unchecked, so the code must be one from the module table.
    const auto module = launcher::moduleByCode(code);
    menu->findChild<QAction*>(module->reportMenuName)->trigger();
    // A screen stays loaded when it is closed, so a second call with the same code returns the
    // same object with its text.
    return m_forms->loaded<ReportScreen>(module->reportScreen);
}

// Report731 reading through `share`.
ReportScreen* ReportScreenTest::openHeldReport(const HeldShare& share)
{
    const Module module = *launcher::moduleByCode(731);
    // Takes the place of the declaration made in init(), so it has to come before Report731 is
    // first opened. The module is copied into the function, but the share is held by reference; it
    // is used when openReport below creates the screen, while the caller's share still exists.
    m_forms->declare(module.reportScreen, [module, &share](runtime::Forms& forms) {
        return new ReportScreen(forms, module, runtime::PinnedFolder::currentDirectory(),
                                share.opener());
    });
    return openReport(731);
}

// Clicks and runs the event loop until the read has ended. When the wait runs out, the macro
// returns from this helper alone: the test is marked as failed, but its caller goes on.
void ReportScreenTest::viewResults(ReportScreen* screen)
{
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdViewResults")),
                      Qt::LeftButton);
    QTRY_VERIFY(!screen->isReading());
}

void ReportScreenTest::eachEntryOpensItsOwnScreenAndReadsItsOwnFile()
{
    // All files are written before any screen opens, so a screen that reads the wrong one shows
    // another module's code and not an empty box.
    for (const Module& m : launcher::modules()) {
        // Stored in lower case: the screen's upper-case name must still find it.
        QVERIFY(writeFile(m.resultsFile.toLower(),
                          "results of " + QByteArray::number(m.code) + "\r\n"));
    }
    for (const Module& m : launcher::modules()) {
        ReportScreen* screen = openReport(m.code);
        QVERIFY(screen);
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->objectName(), m.reportScreen);
        QCOMPARE(screen->windowTitle(), m.reportCaption);
        // Tests the one bit, since a window state can combine several.
        QVERIFY(screen->windowState() & Qt::WindowMaximized);
        // Opening a screen reads nothing; the text comes with the click.
        QCOMPARE(screen->textBox()->text(), QString());
        viewResults(screen);
        QCOMPARE(screen->textBox()->text(), QStringLiteral("results of %1\r\n").arg(m.code));
    }
    QVERIFY(m_services->events.isEmpty());
}

// Font families are asked of the same function the look uses, because the family in use depends on
// what the computer has. 734 expects the application's own font in its box, and 736 swaps the
// usual two: proportional in the box, fixed width on the screen.
void ReportScreenTest::screenFollowsItsDesign_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("boxFamily");
    QTest::addColumn<QString>("buttonFamily");
    QTest::addColumn<QString>("screenFamily");
    const QString mono = runtime::familyFor(runtime::Face::CourierNew);
    const QString sans = runtime::familyFor(runtime::Face::MsSansSerif);
    QTest::newRow("Report731") << 731 << mono << sans << sans;
    QTest::newRow("Report734 toolkit default")
        << 734 << QApplication::font().family() << sans << sans;
    QTest::newRow("Report736 proportional") << 736 << sans << sans << mono;
    QTest::newRow("Report740") << 740 << mono << sans << sans;
}

void ReportScreenTest::screenFollowsItsDesign()
{
    QFETCH(int, code);
    ReportScreen* screen = openReport(code);
    ReportTextBox* box = screen->textBox();
    QCOMPARE(box->objectName(), QStringLiteral("Text1"));
    QTEST(box->font().family(), "boxFamily");
    // The box of 734 has the toolkit's font and so no designed size. For 736 just the pixel size
    // is compared with the Courier New font, as its family differs.
    if (code != 734)
        QCOMPARE(box->font().pixelSize(),
                 runtime::font({.face = runtime::Face::CourierNew, .points = 8.25}).pixelSize());
    QCOMPARE(box->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!box->isReadOnly());
    // The numbers are in the design's units, and pixelRect turns them into pixels here as for the
    // two buttons below.
    QCOMPARE(box->geometry(), runtime::pixelRect({240, 240, 9015, 5295}));
    auto* view = screen->findChild<QPushButton*>(QStringLiteral("cmdViewResults"));
    auto* close = screen->findChild<QPushButton*>(QStringLiteral("cmdCloseReport"));
    QCOMPARE(view->text(), QStringLiteral("&View Results"));
    QCOMPARE(close->text(), QStringLiteral("&Close Report"));
    QCOMPARE(view->geometry(), runtime::pixelRect({6480, 5880, 1215, 495}));
    QCOMPARE(close->geometry(), runtime::pixelRect({8040, 5880, 1215, 495}));
    QTEST(view->font().family(), "buttonFamily");
    QTEST(close->font().family(), "buttonFamily");
    QTEST(screen->font().family(), "screenFamily");
    QCOMPARE(screen->palette().color(QPalette::Window), QColor(0, 0, 0x80));
}

// Whatever ends a line in the file, the box gives CR LF after it, and adds one after a last line
// that has no end.
void ReportScreenTest::viewResultsShowsEveryLineFollowedByCrLf_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");

    // No bytes means no line, so no CR LF is added either.
    QTest::newRow("empty file") << QByteArray("") << QString();
    QTest::newRow("results entry start")
        << QByteArray("\r\n--Begin Entry--\r\n\r\nModule               :Wordmere 731 Homonyms\r\n")
        << QStringLiteral(
               "\r\n--Begin Entry--\r\n\r\nModule               :Wordmere 731 Homonyms\r\n");
    QTest::newRow("last line without end") << QByteArray("Q54 /User Answered Correctly!")
                                           << QStringLiteral("Q54 /User Answered Correctly!\r\n");
    QTest::newRow("blank lines only")
        << QByteArray("\r\n\r\n\r\n") << QStringLiteral("\r\n\r\n\r\n");
    QTest::newRow("lf only") << QByteArray("one\ntwo\n") << QStringLiteral("one\r\ntwo\r\n");
    QTest::newRow("cr only") << QByteArray("one\rtwo\r") << QStringLiteral("one\r\ntwo\r\n");
    // The byte EB followed by CR is not valid UTF-8. In windows-1252 it is the letter ë.
    QTest::newRow("invalid utf-8 read as windows-1252")
        << QByteArray("Completed By             :Zo\xeb\r\n")
        << QString::fromUtf8("Completed By             :Zoë\r\n");
    // The length is given because the text would otherwise end at the NUL. It counts 3 characters
    // and CR LF, then 4 and CR LF: 11.
    QTest::newRow("nul byte does not end the display")
        << QByteArray("A\0B\r\nnext\r\n", 11) << QString::fromLatin1("A\0B\r\nnext\r\n", 11);
    // The blank after the equals sign is part of the line and must not be trimmed.
    QTest::newRow("trailing blanks kept") << QByteArray("Q31/User Answered Wrong= \r\n")
                                          << QStringLiteral("Q31/User Answered Wrong= \r\n");
}

void ReportScreenTest::viewResultsShowsEveryLineFollowedByCrLf()
{
    QFETCH(QByteArray, file);
    QVERIFY(writeFile(QStringLiteral("731.dat"), file));
    ReportScreen* screen = openReport(731);
    viewResults(screen);
    QTEST(screen->textBox()->text(), "text");
    QVERIFY(m_services->events.isEmpty());
}

// A file that does not exist yet is no error: the box stays empty and nothing is said. The same
// open screen finds the file once it is there.
void ReportScreenTest::missingFileThenCreated()
{
    ReportScreen* screen = openReport(732);
    viewResults(screen);
    QCOMPARE(screen->textBox()->text(), QString());
    QVERIFY(m_services->events.isEmpty());
    QVERIFY(screen->isVisible());

    QVERIFY(writeFile(QStringLiteral("732.DAT"), "first\r\n"));
    viewResults(screen);
    QCOMPARE(screen->textBox()->text(), QStringLiteral("first\r\n"));
}

void ReportScreenTest::unreadableFileStopsSilentlyAndTheNextClickStartsAgain()
{
    QVERIFY(writeFile(QStringLiteral("731.dat"), "old\r\n"));
    ReportScreen* screen = openReport(731);
    viewResults(screen);
    QVERIFY(QFile::remove(QStringLiteral("731.dat")));
    QVERIFY(QDir().mkdir(QStringLiteral("731.dat"))); // a folder cannot be read as lines

    viewResults(screen);
    // The old text is gone as well, so a failed read does not leave lines that look current.
    QCOMPARE(screen->textBox()->text(), QString());
    QVERIFY(m_services->events.isEmpty());

    // The folder has to go before a file can take its name.
    QVERIFY(QDir().rmdir(QStringLiteral("731.dat")));
    QVERIFY(writeFile(QStringLiteral("731.dat"), "new\r\n"));
    viewResults(screen);
    QCOMPARE(screen->textBox()->text(), QStringLiteral("new\r\n"));
}

// The folder the launcher started in goes away (a share unmounted): the click says so
// instead of showing an empty box; once the folder is back, the next click reads it again.
void ReportScreenTest::folderGoneIsSaidAndPickedUpOnceBack()
{
    QVERIFY(writeFile(QStringLiteral("731.dat"), "first\r\n"));
    ReportScreen* screen = openReport(731);
    viewResults(screen);
    // Beside the temporary folder, so the rename stays on one file system.
    const QString aside = m_folder.path() + QStringLiteral("-aside");
    // On Unix the current directory follows a renamed folder, so a relative name would still find
    // the file. The screen has to notice that the path itself is gone.
    QVERIFY(QDir().rename(m_folder.path(), aside));

    viewResults(screen);
    QCOMPARE(screen->textBox()->text(), QString());
    QCOMPARE(
        m_services->events,
        QStringList{QStringLiteral(
            "message: 731.DAT could not be read: the results folder is no longer reachable.")});

    QVERIFY(QDir().rename(aside, m_folder.path()));
    // Written by its full path, to be sure it goes into the folder at the old place.
    QVERIFY(appendToFile(m_folder.filePath(QStringLiteral("731.dat")), "second\r\n"));
    viewResults(screen);
    QCOMPARE(screen->textBox()->text(), QStringLiteral("first\r\nsecond\r\n"));
    // Still the one message from before, so the successful read said nothing.
    QCOMPARE(m_services->events.size(), 1);

    // Another folder of the same kind at its path (a share mounted again) is taken up, and
    // the launcher's current folder, where the modules it starts save, moves along.
    QVERIFY(QDir().rename(m_folder.path(), aside));
    // A new folder at the old path, while the old one with its two lines still exists aside. The
    // text expected below can come from the new one alone.
    QVERIFY(QDir().mkdir(m_folder.path()));
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("731.dat")), "again\r\n"));
    viewResults(screen);
    QCOMPARE(screen->textBox()->text(), QStringLiteral("again\r\n"));
    // Had the current folder not moved along, this would give the path that ends in -aside.
    QCOMPARE(QDir::current().canonicalPath(), QDir(m_folder.path()).canonicalPath());
    // The temporary folder does not clean this up, and the next test renames to the same path.
    QVERIFY(QDir(aside).removeRecursively());
}

// The class summary, open while the folder goes and comes back, says so by its own look
// and sums up the file again once it is back.
void ReportScreenTest::classSummarySaysTheFolderWentAndFollowsItBack()
{
    // The entry is made by the drill module's own writer, so the summary reads the format that is
    // really saved.
    drill::RunState run;
    run.learnerName = QStringLiteral("Ana");
    const QByteArray entry = drill::resultsEntryBytes(
        run, drill::score(run), QDateTime(QDate(2026, 12, 1), QTime(9, 30, 0)));
    QVERIFY(writeFile(QStringLiteral("731.dat"), entry));
    ReportScreen* screen = openReport(731);
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdClassSummary")),
                      Qt::LeftButton);
    // The label is looked up once and followed through all three states, so the window must update
    // it in place.
    const QLabel* line = screen->classSummary()->findChild<QLabel*>(QStringLiteral("summaryLine"));
    QTRY_VERIFY(line->text().startsWith(QStringLiteral("1 run by 1 learner")));

    const QString aside = m_folder.path() + QStringLiteral("-aside");
    QVERIFY(QDir().rename(m_folder.path(), aside));
    // Nothing is clicked here. The summary has to find out by itself, and gets five seconds for
    // it.
    QTRY_COMPARE_WITH_TIMEOUT(
        line->text(),
        QStringLiteral("731.DAT could not be read: the results folder is no longer reachable."),
        5000);

    QVERIFY(QDir().rename(aside, m_folder.path()));
    // The same entry a second time: two runs, but one learner, as the name is equal.
    QVERIFY(appendToFile(m_folder.filePath(QStringLiteral("731.dat")), entry));
    QTRY_VERIFY_WITH_TIMEOUT(line->text().startsWith(QStringLiteral("2 runs by 1 learner")), 5000);
    screen->classSummary()->close();
}

void ReportScreenTest::grownFileShowsTheNewEntryOnce()
{
    QVERIFY(writeFile(QStringLiteral("731.dat"), "\r\n--Begin Entry--\r\n--End Entry--\r\n"));
    ReportScreen* screen = openReport(731);
    viewResults(screen);
    QVERIFY(appendToFile(QStringLiteral("731.dat"),
                         "\r\n--Begin Entry--\r\nsecond\r\n--End Entry--\r\n"));
    // The second click reads the whole file anew and must replace the text. If it appended, the
    // first entry would stand there twice.
    viewResults(screen);
    QCOMPARE(screen->textBox()->text(),
             QStringLiteral("\r\n--Begin Entry--\r\n--End Entry--\r\n"
                            "\r\n--Begin Entry--\r\nsecond\r\n--End Entry--\r\n"));
}

// Closing hides the screen and keeps the object. Opening it again does not read the file, so the
// line added meanwhile stays out until the next View Results.
void ReportScreenTest::closeAndReopenKeepsTheTextEvenIfTheFileChanged()
{
    QVERIFY(writeFile(QStringLiteral("733.DAT"), "before\r\n"));
    ReportScreen* screen = openReport(733);
    viewResults(screen);
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdCloseReport")),
                      Qt::LeftButton);
    QVERIFY(!screen->isVisible());
    QVERIFY(m_forms->isVisible(QStringLiteral("MainMenu")));

    QVERIFY(appendToFile(QStringLiteral("733.DAT"), "after\r\n"));
    QCOMPARE(openReport(733), screen);
    QVERIFY(screen->isVisible());
    QCOMPARE(screen->textBox()->text(), QStringLiteral("before\r\n"));

    // Closing through the frame hides it the same way.
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    // Closes the window itself, as the frame's button does, and not through Close Report.
    screen->windowHandle()->close();
    QTRY_VERIFY(!screen->isVisible());
    QCOMPARE(openReport(733), screen);
    QCOMPARE(screen->textBox()->text(), QStringLiteral("before\r\n"));
    // Closing a report by either way must not ask the program to end.
    QCOMPARE(m_services->endRequests, 0);
}

void ReportScreenTest::typedTextStaysUntilTheNextViewResults()
{
    QVERIFY(writeFile(QStringLiteral("731.dat"), "line\r\n"));
    ReportScreen* screen = openReport(731);
    // Access keys work in the active window, so the Alt presses below depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(screen));
    viewResults(screen);
    ReportTextBox* box = screen->textBox();
    box->setFocus();
    // The text ends with CR LF, so the cursor lands on the empty line after it and the typing
    // starts a line of its own.
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("typed"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QStringLiteral("line\r\ntyped\r\n"));

    // Access keys click their button a moment later, as a button press is shown first.
    QTest::keyClick(screen, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!screen->isVisible());
    openReport(731);
    QCOMPARE(box->text(), QStringLiteral("line\r\ntyped\r\n"));

    // Reading again throws away what was typed.
    QTest::keyClick(screen, Qt::Key_V, Qt::AltModifier);
    QTRY_COMPARE(box->text(), QStringLiteral("line\r\n"));
    // The word line and its CR LF make 6 bytes, so nothing typed has reached the file.
    QCOMPARE(QFile(QStringLiteral("731.dat")).size(), qint64(6));
}

// A keyboard user can always get out of the box: Tab goes on to View Results and Close
// Report, and puts no tab into the text.
void ReportScreenTest::tabLeavesTheBoxForTheButtons()
{
    ReportScreen* screen = openReport(731);
    QVERIFY(QTest::qWaitForWindowActive(screen));
    ReportTextBox* box = screen->textBox();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdViewResults"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdCloseReport"));
    QCOMPARE(box->text(), QString());
}

void ReportScreenTest::twoScreensKeepTheirOwnTexts()
{
    QVERIFY(writeFile(QStringLiteral("731.DAT"), "homonyms\r\n"));
    QVERIFY(writeFile(QStringLiteral("736.DAT"), "contractions\r\n"));
    ReportScreen* homonyms = openReport(731);
    // Both screens are open before either is filled, so a text shared between them would show up
    // below.
    ReportScreen* contractions = openReport(736);
    QVERIFY(homonyms != contractions);
    viewResults(homonyms);
    viewResults(contractions);
    QVERIFY(homonyms->isVisible() && contractions->isVisible());
    QCOMPARE(homonyms->textBox()->text(), QStringLiteral("homonyms\r\n"));
    QCOMPARE(contractions->textBox()->text(), QStringLiteral("contractions\r\n"));
    // The list is compared in order, and the main menu stays visible behind its reports.
    QCOMPARE(m_forms->visibleScreens(),
             (QStringList{QStringLiteral("MainMenu"), QStringLiteral("Report731"),
                          QStringLiteral("Report736")}));
}

void ReportScreenTest::fileOverCapacityShowsTheNewestLinesAfterANote()
{
    // 10-byte lines: "0000000\r\n" numbered, more than the box holds.
    const qint64 kept = launcher::ReportCapacity.lines;
    const qint64 lines = kept + 5000;
    QByteArray file;
    file.reserve(qsizetype(lines * 10));
    for (qint64 i = 0; i < lines; ++i)
        file += QByteArray::number(i).rightJustified(8, '0') + "\r\n";
    QVERIFY(writeFile(QStringLiteral("731.dat"), file));
    ReportScreen* screen = openReport(731);
    // Clicked here and not through viewResults(), to see the screen while it is still reading.
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdViewResults")),
                      Qt::LeftButton);
    // The newest lines arrive a piece at a time.
    QVERIFY(screen->isReading());
    // An empty box has one block, so a second one means that lines have begun to arrive.
    QTRY_VERIFY(screen->textBox()->document()->blockCount() > 1);
    // So many lines can take longer than the usual wait, hence 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isReading(), 30000);

    const QStringList shown = screen->textBox()->text().split(CrLf);
    QCOMPARE(shown.size(), kept + 2); // the note, the kept lines, and after the last CR LF
    QCOMPARE(shown.first(), QStringLiteral("(%1 earlier lines of this file are not shown "
                                           "here. The newest lines follow.)")
                                .arg(lines - kept));
    // Numbering starts at 0 and the 5000 oldest lines, 0 to 4999, are left out, so the first one
    // kept reads 00005000.
    QCOMPARE(shown.at(1), QString::number(lines - kept).rightJustified(8, u'0'));
    // The last piece of the split is the empty text after the final CR LF, so the newest line is
    // the one before it.
    QCOMPARE(shown.at(shown.size() - 2), QString::number(lines - 1).rightJustified(8, u'0'));
    QVERIFY(shown.last().isEmpty());
}

void ReportScreenTest::clickDuringAFillShowsTheFileOnce()
{
    QByteArray file;
    // Enough lines that the first fill is still under way when the second click comes.
    for (int i = 0; i < 100000; ++i)
        file += "Q" + QByteArray::number(i) + " /User Answered Correctly!\r\n";
    QVERIFY(writeFile(QStringLiteral("731.dat"), file));
    ReportScreen* screen = openReport(731);
    auto* view = screen->findChild<QPushButton*>(QStringLiteral("cmdViewResults"));
    QTest::mouseClick(view, Qt::LeftButton);
    QVERIFY(screen->isReading());
    // Lets the event loop run, so that the first read can get going before it is interrupted.
    QTest::qWait(20);
    viewResults(screen);
    // 100000 lines and the empty block after the last CR LF. A file shown twice would give 200001.
    QCOMPARE(screen->textBox()->document()->blockCount(), 100001);
    // The file is plain ASCII with CR LF, so its bytes and the characters in the box are equal in
    // number.
    QCOMPARE(screen->textBox()->text().size(), file.size());
}

void ReportScreenTest::copiedTextKeepsCrLf()
{
    QVERIFY(writeFile(QStringLiteral("731.dat"), "one\r\ntwo\r\n"));
    ReportScreen* screen = openReport(731);
    viewResults(screen);
    screen->textBox()->selectAll();
    screen->textBox()->copy();
    // Qt's text box by itself copies lines with a bare LF, so the box has to put CR LF back.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("one\r\ntwo\r\n"));
}

// The share stops answering: the screen goes on answering, says so in the box, and starts
// no second worker for a second click; once the share answers, the file is shown as it is
// then, once.
void ReportScreenTest::folderThatDoesNotAnswerStopsNoScreenAndIsReadOnceItAnswers()
{
    QVERIFY(writeFile(QStringLiteral("731.dat"), "first\r\n"));
    HeldShare share;
    ReportScreen* screen = openHeldReport(share);
    auto* view = screen->findChild<QPushButton*>(QStringLiteral("cmdViewResults"));
    const QString noAnswer = ReportScreen::noAnswerText(QStringLiteral("731.DAT"));
    QCOMPARE(noAnswer,
             QStringLiteral("731.DAT could not be read: the results folder does not answer."));
    // Kept outside the block, so the value is judged after the probe's thread has ended.
    double longest = 0;
    {
        // Its block covers just the time in which the share is held, so the probe does not measure
        // the filling of the box later on.
        const AnswerProbe probe;
        QElapsedTimer click;
        click.start();
        QTest::mouseClick(view, Qt::LeftButton);
        // The opening is stuck from its start, so a click that returns at once shows that it runs
        // on another thread.
        QVERIFY(click.elapsed() < AnswerMilliseconds);
        QVERIFY(screen->isReading());
        // The screen says so after NoAnswerMilliseconds; two more seconds allow for a slow
        // machine.
        QTRY_COMPARE_WITH_TIMEOUT(screen->textBox()->text(), noAnswer,
                                  launcher::ReportReader::NoAnswerMilliseconds + 2000);
        QCOMPARE(share.openings(), 1);

        // Added while the first opening is held, to show further down that the file is read as it
        // is after the share answers.
        QVERIFY(appendToFile(QStringLiteral("731.dat"), "second\r\n"));
        QTest::mouseClick(view, Qt::LeftButton);
        QCOMPARE(screen->textBox()->text(), noAnswer);
        // Time for a second worker to show itself, if the click had started one.
        QTest::qWait(200);
        QCOMPARE(share.openings(), 1);
        longest = probe.longestMilliseconds();
    }
    QVERIFY2(longest < AnswerMilliseconds, qPrintable(QString::number(longest)));

    share.letGo();
    QTRY_VERIFY(!screen->isReading());
    // Each line appears once, though two clicks were made.
    QCOMPARE(screen->textBox()->text(), QStringLiteral("first\r\nsecond\r\n"));
    // The opening that was held, and one more for the click made while it waited.
    QCOMPARE(share.openings(), 2);
    // The missing answer was told in the box alone, not by a message.
    QVERIFY(m_services->events.isEmpty());
}

// A read held up by the share holds up neither closing the screen nor the program's end.
void ReportScreenTest::closingWhileTheFolderDoesNotAnswerWaitsForNothing()
{
    QVERIFY(writeFile(QStringLiteral("731.dat"), "first\r\n"));
    HeldShare share;
    ReportScreen* screen = openHeldReport(share);
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdViewResults")),
                      Qt::LeftButton);
    // Gives the worker time to reach the held opening before the screen is destroyed.
    QTest::qWait(20);
    QElapsedTimer closing;
    closing.start();
    // Destroys the screen while its read is stuck. Waiting for the worker here would hang, since
    // the share is let go at the end of this function at the earliest.
    m_forms.reset();
    QVERIFY2(closing.elapsed() < AnswerMilliseconds,
             qPrintable(QString::number(closing.elapsed())));
    // Proves that a read was really held up during the closing; without one the time measured
    // would say nothing.
    QCOMPARE(share.openings(), 1);
}

// The drill module's runs that this computer keeps for the folder, not yet in its results
// file, are told above the file's lines, and alone while the file cannot be read; a screen
// of another module says nothing of them.
void ReportScreenTest::runsKeptOnThisComputerAreToldAboveTheFile()
{
    // Kept runs belong to a folder and a file name, so the path is taken from PinnedFolder, as the
    // screen's own folder is.
    const QString folder = runtime::PinnedFolder::currentDirectory().path();
    const runtime::Outbox outbox;
    outbox.keep(folder, QStringLiteral("731.dat"), -1, "first kept entry\r\n");
    QVERIFY(writeFile(QStringLiteral("731.dat"), "saved\r\n"));
    QVERIFY(writeFile(QStringLiteral("732.DAT"), "other\r\n"));
    ReportScreen* screen = openReport(731);
    viewResults(screen);
    // One run has its own wording, with "it will"; from the second on the text says "they will".
    // The name shown is 731.DAT, though the run was kept for 731.dat.
    const QString one = QStringLiteral(
        "This computer still keeps 1 run for this folder that could not be saved yet; it will "
        "be added to 731.DAT as soon as the results folder can be reached.\r\n");
    QCOMPARE(screen->textBox()->text(), one + QStringLiteral("saved\r\n"));

    outbox.keep(folder, QStringLiteral("731.dat"), -1, "second kept entry\r\n");
    // With the file gone the note has to stand alone, and the missing file itself is still not
    // reported.
    QVERIFY(QFile::remove(QStringLiteral("731.dat")));
    viewResults(screen);
    QCOMPARE(screen->textBox()->text(),
             QStringLiteral("This computer still keeps 2 runs for this folder that could not be "
                            "saved yet; they will be added to 731.DAT as soon as the results "
                            "folder can be reached.\r\n"));

    ReportScreen* other = openReport(732);
    viewResults(other);
    QCOMPARE(other->textBox()->text(), QStringLiteral("other\r\n"));
    QVERIFY(m_services->events.isEmpty());
}

QTEST_MAIN(ReportScreenTest)
#include "tst_reportscreen.moc"
