// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "drill/core/answerkey.h"
#include "drill/core/catalogue.h"
#include "drill/screens/drillprogram.h"
#include "runtime/forms/screen.h"

#include "childprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

using drill::testing::DrillFixture;
using namespace drill;
using namespace std::chrono_literals;

namespace {

// Drives the drill module through its real widgets and checks the score screen, the entry written
// to 731.dat and the farewell that follows. A test builds a DrillFixture, which has folders of its
// own, then calls startRun() and answerEveryDrill(); after that the report is showing and, unless
// the test opts out, the entry is saved or kept. Tests of slow or failing saves put a HeldAppend
// in place of the append or shorten the deliverer's waits, then compare the labels, the recorded
// messages, the outbox count and the file's bytes. A finished entry is recognised by its 75 line
// ends.
const QString Score = QString::fromLatin1(screens::Score);

// The right answer for a slot, in small letters. The totals test expects full marks for these, so
// it also checks that scoring ignores case.
QString lowerKey(int slot)
{
    return QString::fromLatin1(answerSlot(slot).key).toLower();
}

// Reads a label of the score screen by its object name. The screen must be loaded and the label
// must exist, since neither pointer is checked.
QString valueOf(DrillFixture& f, const char* label)
{
    return f.forms.loaded(Score)->findChild<QLabel*>(QString::fromLatin1(label))->text();
}

QByteArray resultsFile(const DrillFixture& f)
{
    // A file that is missing or cannot be opened reads as empty, so an empty result means that no
    // entry is there, whether or not the file exists.
    QFile file(QDir(f.folder()).filePath(QStringLiteral("731.dat")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An append that waits until the test lets it go (then every later one goes at once).
struct HeldAppend
{
    // Starts with no permits, so the first append blocks in acquire(). That append has to run
    // outside the test's own thread, because the test thread is the one that calls letGo().
    QSemaphore gate;
    ~HeldAppend() { gate.release(1000); }
    // The function returned keeps `this`, so the HeldAppend must outlive the deliverer that uses
    // it. The tests declare it before the fixture, which is therefore destroyed first.
    runtime::Deliverer::Appender appender()
    {
        return [this](const runtime::PinnedFolder& folder, const QString& name,
                      const QByteArray& bytes, const runtime::AppendOptions& options) {
            // The permit is handed back as soon as it is taken, so a single letGo() opens the gate
            // for good: a later append takes the same permit and passes on.
            gate.acquire();
            gate.release();
            return runtime::appendWhole(folder, name, bytes, options);
        };
    }
    void letGo() { gate.release(); }
};

} // namespace

// A slot with a `_data` partner runs once for each row of it. No state is kept in the class, so
// the tests do not depend on their order.
class ScoreScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void totals_data()
    {
        // Correct and wrong add up to 54 in each row: an empty box counts as wrong, just as a
        // question mark does.
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("wrong");
        QTest::newRow("every key in small letters") << "keys"
                                                    << "54"
                                                    << "0";
        QTest::newRow("nothing typed") << "none"
                                       << "0"
                                       << "54";
        QTest::newRow("question marks everywhere") << "?"
                                                   << "0"
                                                   << "54";
    }
    void totals()
    {
        QFETCH(QString, answers);
        QFETCH(QString, correct);
        QFETCH(QString, wrong);
        DrillFixture f;
        f.startRun();
        // The row's word selects what is typed. "none" matches neither comparison and so falls
        // through to an empty answer.
        f.answerEveryDrill([&](int slot) {
            return answers == QLatin1String("keys") ? lowerKey(slot)
                   : answers == QLatin1String("?")  ? QStringLiteral("?")
                                                    : QString();
        });
        QCOMPARE(f.shownScreen(), Score);
        runtime::Screen* score = f.forms.loaded(Score);
        QCOMPARE(score->windowTitle(), QStringLiteral("SESSION RESULTS"));
        QVERIFY(score->isMaximized());
        QVERIFY(score->windowFlags() & Qt::FramelessWindowHint);
        // Label6 holds the name, Label7 the number of questions, Label8 those correct and Label9
        // those wrong.
        QCOMPARE(valueOf(f, "Label6"), QStringLiteral("Student 7"));
        QCOMPARE(valueOf(f, "Label7"), QStringLiteral("54"));
        QCOMPARE(valueOf(f, "Label8"), correct);
        QCOMPARE(valueOf(f, "Label9"), wrong);
        QCOMPARE(score->firstFocus()->objectName(), QStringLiteral("cmdBack"));
        QVERIFY(f.services.messages.isEmpty());

        const QByteArray file = resultsFile(f);
        // answerEveryDrill() has already waited for the save, so the file can be read at once. One
        // entry ends 75 lines with CR LF.
        QCOMPARE(file.count("\r\n"), 75);
        QVERIFY(file.contains(
            "\r\nNumber of Questions Correct              :" + correct.toLatin1() + "\r\n"));
        // The date runs straight into the time with nothing between them. An exact match is
        // possible only because the run does not take its time from the real clock.
        QVERIFY(file.contains("\r\nCompleted On             :05-14-200116:02:37\r\n"));
    }

    // The report is scored once per run: a second VIEW REPORT shows the same values and
    // writes nothing.
    void scoredOncePerRun()
    {
        DrillFixture f;
        // An empty name is accepted at the prompt; the report then shows an empty Label6.
        f.startRun(QString());
        f.answerEveryDrill([](int slot) { return lowerKey(slot); });
        const QByteArray first = resultsFile(f);
        QCOMPARE(valueOf(f, "Label6"), QString());

        f.click(Score, QStringLiteral("cmdBack"));
        QCOMPARE(f.shownScreen(), QStringLiteral("DRILL30"));
        // Going back keeps what was typed: the box still holds the small-letter answer from the
        // first pass.
        QCOMPARE(f.box(30, 1)->text(), QStringLiteral("homonyms"));
        f.click(QStringLiteral("DRILL30"), QStringLiteral("CMD_BACK"));
        // Changes two right answers, one to a wrong word and one to nothing. A fresh scoring would
        // give 52 instead of 54.
        f.type(29, 1, QStringLiteral("wrong"));
        f.click(QStringLiteral("DRILL29"), QStringLiteral("CMD_NEXT"));
        f.type(30, 1, QString());
        // DRILL30's button is named cmdNext, while DRILL29's is CMD_NEXT.
        f.click(QStringLiteral("DRILL30"), QStringLiteral("cmdNext"));
        // Slots are numbered across the drills: 51 is the first box of DRILL29 and 54 that of
        // DRILL30. Both changes did reach the run, so the unchanged 54 below shows that the score
        // was not worked out again.
        QCOMPARE(f.run.slot(51), QStringLiteral("wrong"));
        QCOMPARE(f.run.slot(54), QString());
        QCOMPARE(f.shownScreen(), Score);
        QCOMPARE(valueOf(f, "Label8"), QStringLiteral("54"));
        QCOMPARE(resultsFile(f), first);
    }

    void exitShowsTheFarewell()
    {
        DrillFixture f;
        f.startRun();
        f.answerEveryDrill([](int) { return QString(); });
        f.click(Score, QStringLiteral("cmdExit"));
        QCOMPARE(f.shownScreen(), QString::fromLatin1(screens::Thanks));
    }

    void print_data()
    {
        // An empty `failure` stands for a printer that works; any other text makes the print fail
        // with it.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("printed") << QString() << QStringList();
        QTest::newRow("no printer")
            << QStringLiteral("No printer is set up on this computer.")
            << QStringList{QStringLiteral("The form could not be printed.")};
    }
    void print()
    {
        QFETCH(QString, failure);
        QFETCH(QStringList, messages);
        DrillFixture f;
        f.startRun();
        f.answerEveryDrill([](int) { return QString(); });
        // Taken before printing, to show at the end that neither a print nor a failed one touches
        // the results file.
        const QByteArray file = resultsFile(f);
        // Drops what the run itself recorded, so the messages and prints compared below come from
        // cmdPrint alone.
        f.services.clear();
        f.services.printFailure = failure;
        f.click(Score, QStringLiteral("cmdPrint"));
        QCOMPARE(f.services.messageTexts(), messages);
        QCOMPARE(f.services.printed, failure.isEmpty() ? 1 : 0);
        if (failure.isEmpty())
            QCOMPARE(f.services.lastPrinted, f.forms.loaded(Score));
        QCOMPARE(f.shownScreen(), Score);
        QCOMPARE(valueOf(f, "Label9"), QStringLiteral("54"));
        QCOMPARE(resultsFile(f), file);
    }

    // When the entry cannot be written the learner is told once, naming the file, and
    // the report is still shown with its values. The entry is kept on this computer, and
    // added by itself once the file can be written, while the drill is still open.
    void resultsThatCannotBeSavedAreKept_data()
    {
        // Each row puts something in the way of the save: a folder or a link, under the name of
        // the results file or of its lock file. `reason` is the middle part of the message the
        // learner gets.
        QTest::addColumn<QString>("inTheWay");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder named 731.dat")
            << QStringLiteral("731.dat") << false
            << QStringLiteral("there is a folder of that name in its place.");
        QTest::newRow("731.dat a link to a file elsewhere")
            << QStringLiteral("731.dat") << true
            << QStringLiteral("it is a link to a file elsewhere, and nothing is written through "
                              "a link.");
        QTest::newRow("a folder named 731.dat.lock")
            << QStringLiteral("731.dat.lock") << false
            << QStringLiteral("731.dat.lock in the results folder is not a lock file and must be "
                              "removed.");
        QTest::newRow("731.dat.lock a link")
            << QStringLiteral("731.dat.lock") << true
            << QStringLiteral("731.dat.lock in the results folder is not a lock file and must be "
                              "removed.");
    }
    void resultsThatCannotBeSavedAreKept()
    {
        QFETCH(QString, inTheWay);
        QFETCH(bool, link);
        QFETCH(QString, reason);
        // The short retry lets the kept entry go in by itself soon after the obstacle is gone,
        // well within the five seconds allowed below.
        DrillFixture f({.retryEvery = 200ms});
        const QString path = QDir(f.folder()).filePath(inTheWay);
        // The name is the outbox folder's path with a suffix, so the file lies beside that folder
        // and not in it. The temporary folders do not clean it up, which is why the test removes
        // it itself.
        const QString elsewhere = f.outboxFolder() + QStringLiteral("-elsewhere.txt");
        QFile teachers(elsewhere);
        QVERIFY(teachers.open(QIODevice::WriteOnly));
        teachers.write("the teacher's own\n");
        teachers.close();
        // The obstacle has to be there before the run, so that the first attempt to save already
        // meets it.
        QVERIFY(link ? QFile::link(elsewhere, path) : QDir().mkdir(path));
        f.startRun();
        f.answerEveryDrill([](int slot) { return lowerKey(slot); });
        QCOMPARE(f.services.messages.size(), 1);
        QCOMPARE(f.services.messages.first().text,
                 QStringLiteral("The results could not be saved to 731.dat yet: ") + reason +
                     QStringLiteral(" They are kept on this computer and will be added to 731.dat "
                                    "as soon as the results folder can be reached."));
        QCOMPARE(f.services.messages.first().caption,
                 QStringLiteral("Wordmere 731 Homonyms Version 7.0"));
        QCOMPARE(f.shownScreen(), Score);
        QCOMPARE(valueOf(f, "Label8"), QStringLiteral("54"));
        QCOMPARE(valueOf(f, "lblSaving"),
                 QStringLiteral("The results are kept on this computer until 731.dat can be "
                                "reached."));
        // One entry waits in the outbox for this results folder. The count is per folder, hence
        // the argument.
        QCOMPARE(f.deliverer().outbox().keptCount(f.folder()), 1);

        // In the link rows this shows that nothing was written through the link into the file it
        // points to.
        QCOMPARE(teachers.open(QIODevice::ReadOnly) ? teachers.readAll() : QByteArray(),
                 QByteArray("the teacher's own\n"));
        QFile::remove(elsewhere);

        // Removing a link takes away the link itself, not its target. From here on the next retry
        // finds the way free.
        QVERIFY(link ? QFile::remove(path) : QDir().rmdir(path));
        QTRY_COMPARE_WITH_TIMEOUT(f.deliverer().outbox().keptCount(f.folder()), 0, 5000);
        QCOMPARE(resultsFile(f).count("\r\n"), 75);
        // Polled rather than compared at once, because the label need not change at the same
        // moment as the outbox count.
        QTRY_COMPARE(valueOf(f, "lblSaving"),
                     QStringLiteral("The results are now saved in 731.dat."));
        // Still the one message from the first failure: neither the retries nor the late success
        // opened another box.
        QCOMPARE(f.services.messages.size(), 1);
    }

    // The report shows at once, its four values filled, whatever the folder does; a save
    // that takes more than a moment is told below the buttons, and so is its end.
    void reportShowsWhileTheSaveIsUnderWay()
    {
        HeldAppend held;
        DrillFixture f({.appender = held.appender()});
        f.startRun();
        QElapsedTimer shown;
        // `false` skips the wait for the save, which could not end here while the gate is shut.
        f.answerEveryDrill([](int slot) { return lowerKey(slot); }, false);
        shown.start();
        QCOMPARE(f.shownScreen(), Score);
        QCOMPARE(valueOf(f, "Label8"), QStringLiteral("54"));
        // No notice at first, so a quick save does not make the label flicker. The timer was
        // started after the report was up, so it cannot overstate the delay checked below.
        QCOMPARE(valueOf(f, "lblSaving"), QString());
        QTRY_COMPARE(valueOf(f, "lblSaving"),
                     QStringLiteral("Saving the results to 731.dat\u2026"));
        QVERIFY(shown.elapsed() >= 250);
        // The notice appeared while the append was still at the gate, before a byte was written.
        QVERIFY(resultsFile(f).isEmpty());

        held.letGo();
        QVERIFY(f.waitUntilSaved());
        QCOMPARE(valueOf(f, "lblSaving"), QStringLiteral("The results are saved in 731.dat."));
        QCOMPARE(resultsFile(f).count("\r\n"), 75);
        QVERIFY(f.services.messages.isEmpty());
    }

    // A folder that does not answer: the entry is kept after the wait, and the learner told.
    void folderThatDoesNotAnswer()
    {
        HeldAppend held;
        // The append never passes the gate in time, so the deliverer gives up after 300 ms and
        // keeps the entry, which also ends the wait in answerEveryDrill(). The message has its
        // fixed wording whatever the wait is set to.
        DrillFixture f({.answerWithin = 300ms, .appender = held.appender()});
        f.startRun();
        f.answerEveryDrill([](int slot) { return lowerKey(slot); });
        QCOMPARE(f.services.messageTexts(),
                 QStringList{QStringLiteral(
                     "The results could not be saved to 731.dat yet: the results folder has not "
                     "answered for 10 seconds. They are kept on this computer and will be added "
                     "to 731.dat as soon as the results folder can be reached.")});
        QCOMPARE(f.deliverer().outbox().keptCount(f.folder()), 1);
        // Once the folder answers, the append that did not end in time writes nothing, and
        // the kept copy goes in once.
        held.letGo();
        f.deliverer().deliverNow();
        QTRY_COMPARE(f.deliverer().outbox().keptCount(f.folder()), 0);
        // 75 line ends and not 150: the late append and the kept copy together produced one entry.
        QCOMPARE(resultsFile(f).count("\r\n"), 75);
    }

    // Leaving while the entry is still being saved asks once: leaving now keeps it on this
    // computer; staying leaves once it is saved.
    void leavingWhileSaving_data()
    {
        QTest::addColumn<bool>("leaveNow");
        QTest::newRow("leave now") << true;
        QTest::newRow("leave once saved") << false;
    }
    void leavingWhileSaving()
    {
        QFETCH(bool, leaveNow);
        HeldAppend held;
        // The gate holds the append, so it is certain to be under way when the farewell's OK is
        // clicked.
        DrillFixture f({.appender = held.appender()});
        f.startRun();
        f.answerEveryDrill([](int slot) { return lowerKey(slot); }, false);
        f.click(Score, QStringLiteral("cmdExit"));
        // The answer has to be in place before the click, because the question is asked and
        // answered within it.
        f.services.questionAnswers = {leaveNow};
        f.click(QString::fromLatin1(screens::Thanks), QStringLiteral("CMD_OK"));
        QCOMPARE(f.services.questions,
                 QStringList{QStringLiteral(
                     "The results are still being saved to 731.dat. Leave now? They are then "
                     "kept on this computer and will be added to 731.dat as soon as the results "
                     "folder can be reached.")});
        // Leaving now ends the program within the click, with the entry in the outbox. Staying
        // does neither yet: the end request comes only when the append reports its end, after
        // letGo().
        QCOMPARE(f.services.endRequests, leaveNow ? 1 : 0);
        QCOMPARE(f.deliverer().outbox().keptCount(f.folder()), leaveNow ? 1 : 0);
        held.letGo();
        QVERIFY(f.waitUntilSaved());
        QTRY_COMPARE(f.services.endRequests, 1);
        QCOMPARE(f.services.questions.size(), 1);
        if (leaveNow) {
            // The append taken over before it wrote anything writes nothing: the kept copy is
            // what goes in, once.
            QTest::qWait(100);
            // The wait above gives the released append time to run, so an empty file here means
            // that it really wrote nothing.
            QCOMPARE(resultsFile(f), QByteArray());
            f.deliverer().deliverNow();
            QTRY_COMPARE(f.deliverer().outbox().keptCount(f.folder()), 0);
        }
        // Both ways lead to exactly one entry in the file.
        QCOMPARE(resultsFile(f).count("\r\n"), 75);
    }

    // An answer box's limit counts characters: an emoji is one, and never goes in half, so
    // the file gets it as typed.
    void answerBoxLimitCountsCharacters()
    {
        DrillFixture f;
        f.startRun();
        QLineEdit* box = f.box(1, 1);
        const int limit = answerSlot(1).maxLength;
        const QString emoji = QString::fromUtf8("\U0001F600");
        // This fills the box exactly: limit - 1 letters and one emoji are `limit` characters,
        // though limit + 1 QChars, since the emoji takes two.
        const QString full = QString(limit - 1, u'a') + emoji;
        box->insert(full);
        QCOMPARE(box->text(), full);
        box->insert(QStringLiteral("b"));
        QCOMPARE(box->text(), full);
        // Inserting at the front of a full box must not push the last character out; the new one
        // is refused instead.
        box->setCursorPosition(0);
        box->insert(emoji);
        QCOMPARE(box->text(), full);
        box->clear();
        // An insert that is too long is cut at a whole character. With a limit of 10, 13 emoji go
        // in and 10 stay, which is 20 QChars.
        box->insert(emoji.repeated(limit + 3));
        QCOMPARE(box->text(), emoji.repeated(limit));

        f.answerEveryDrill([&](int slot) { return slot == 1 ? full : lowerKey(slot); });
        // The answer is wrong, so the entry quotes it, and the quote must match the typed text
        // byte for byte in UTF-8.
        QVERIFY(resultsFile(f).contains("\r\nQ1 /User Answered Wrong= " + full.toUtf8() + "\r\n"));
    }

    // A name with a line separator in it is shown on one line, as the file stores it.
    void nameIsShownAsTheFileStoresIt()
    {
        DrillFixture f;
        // The line separator and the tab each become one space, on the screen and in the file
        // alike.
        f.startRun(QStringLiteral("Ann\u2028Lee\tB"));
        f.answerEveryDrill([](int slot) { return lowerKey(slot); });
        QCOMPARE(valueOf(f, "Label6"), QStringLiteral("Ann Lee B"));
        QVERIFY(resultsFile(f).contains("\r\nCompleted By             :Ann Lee B\r\n"));
    }

    // While another program holds the file's lock, the program goes on painting and answering
    // the desktop; the entry is written whole once the lock is free.
    void waitForTheLockKeepsTheEventsGoing()
    {
        DrillFixture f;
        const QString path = QDir(f.folder()).filePath(QStringLiteral("731.dat"));
        // Creates an empty results file; the temporary QFile closes it again at the end of the
        // statement. The first run then adds one entry, whose size is the measure for the second.
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        f.startRun();
        f.answerEveryDrill([](int slot) { return lowerKey(slot); });
        const QByteArray first = resultsFile(f);

        DrillFixture second;
        QVERIFY(QFile::copy(path, QDir(second.folder()).filePath(QStringLiteral("731.dat"))));
        const QString secondPath = QDir(second.folder()).filePath(QStringLiteral("731.dat"));
        // The lock must be held before the run starts, which holding() confirms; otherwise the
        // append could find the file free and the test would prove nothing.
        LockHolder other(QFile::encodeName(secondPath), 400);
        QVERIFY(other.holding());
        second.startRun();
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        // The ticker fires only while events are processed. At 20 ms, a wait of 350 ms has room
        // for about 17 ticks, so asking for 10 leaves slack for a busy machine, while a wait that
        // blocked the thread would fall short.
        ticker.start(20);
        QElapsedTimer waited;
        waited.start();
        second.answerEveryDrill([](int slot) { return lowerKey(slot); });
        QVERIFY2(waited.elapsed() >= 350, "appended while the lock was held");
        QVERIFY2(ticks >= 10,
                 qPrintable(QStringLiteral("%1 timer events while waiting").arg(ticks)));
        QCOMPARE(second.services.messages.size(), 0);
        // Name, answers and time are the same in both runs, so the entries are equally long. Twice
        // the size means the copied entry is intact and the new one is whole.
        QCOMPARE(resultsFile(second).size(), 2 * first.size());
        QCOMPARE(second.shownScreen(), Score);
    }
};

// Makes the application object that the widgets need and runs the slots. The moc output is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ScoreScreenTest)
#include "tst_scorescreen.moc"
