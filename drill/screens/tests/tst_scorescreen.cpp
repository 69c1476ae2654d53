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
#include <QTest>
#include <QTimer>

using drill::testing::DrillFixture;
using namespace drill;

namespace {

// Plays whole sessions through DrillFixture and checks what the score screen shows, what lands in
// the results file and which messages appear. A test starts a run, lets answerEveryDrill() ask a
// callback for the answer to each slot, and then finds the score screen shown and the entry
// written. The labels are read with valueOf() and the file with resultsFile(), so screen and file
// can be compared for the same run. Further tests cover going back, printing, saving failures,
// character limits and waiting for a lock.
const QString Score = QString::fromLatin1(screens::Score);

// The slot's right answer in small letters. Since totals() expects 54 correct from these, the
// tests that use them also rely on scoring that ignores case.
QString lowerKey(int slot)
{
    return QString::fromLatin1(answerSlot(slot).key).toLower();
}

// Reads a label of the score screen. The screen must already be loaded, so call this after
// answerEveryDrill().
QString valueOf(DrillFixture& f, const char* label)
{
    return f.forms.loaded(Score)->findChild<QLabel*>(QString::fromLatin1(label))->text();
}

// Reads the raw bytes without text translation, so the CR LF line ends can be checked exactly. A
// file that cannot be opened gives an empty array.
QByteArray resultsFile(const DrillFixture& f)
{
    QFile file(QDir(f.folder()).filePath(QStringLiteral("731.dat")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ScoreScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void totals_data()
    {
        // The answers column is a keyword for totals(), not always the text typed: "keys" picks
        // each slot's key, "?" is typed as it stands, and anything else, such as "none", leaves
        // the box empty.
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
        // startRun() was given no name here, so this is the fixture's own learner name.
        QCOMPARE(valueOf(f, "Label6"), QStringLiteral("Student 7"));
        // The total is 54 in every row, and correct and wrong add up to it: 54 + 0 or 0 + 54.
        QCOMPARE(valueOf(f, "Label7"), QStringLiteral("54"));
        QCOMPARE(valueOf(f, "Label8"), correct);
        QCOMPARE(valueOf(f, "Label9"), wrong);
        QCOMPARE(score->firstFocus()->objectName(), QStringLiteral("cmdBack"));
        QVERIFY(f.services.messages.isEmpty());

        const QByteArray file = resultsFile(f);
        // An entry has 75 line ends whatever the answers were.
        QCOMPARE(file.count("\r\n"), 75);
        // The line ends on both sides pin the complete line, so a longer number or trailing text
        // would not match.
        QVERIFY(file.contains(
            "\r\nNumber of Questions Correct              :" + correct.toLatin1() + "\r\n"));
        QVERIFY(file.contains("\r\nCompleted On             :05-14-200116:02:37\r\n"));
    }

    // The report is scored once per run: a second VIEW REPORT shows the same values and
    // writes nothing.
    void scoredOncePerRun()
    {
        DrillFixture f;
        f.startRun(QString());
        f.answerEveryDrill([](int slot) { return lowerKey(slot); });
        // Snapshot of the file after the first scoring, compared byte for byte at the end.
        const QByteArray first = resultsFile(f);
        QCOMPARE(valueOf(f, "Label6"), QString());

        f.click(Score, QStringLiteral("cmdBack"));
        QCOMPARE(f.shownScreen(), QStringLiteral("DRILL30"));
        QCOMPARE(f.box(30, 1)->text(), QStringLiteral("homonyms"));
        f.click(QStringLiteral("DRILL30"), QStringLiteral("CMD_BACK"));
        // Spoils two answers that were right: box 1 of drill 29 is slot 51 and box 1 of drill 30
        // is slot 54. Scoring again would now give 52 correct.
        f.type(29, 1, QStringLiteral("wrong"));
        f.click(QStringLiteral("DRILL29"), QStringLiteral("CMD_NEXT"));
        f.type(30, 1, QString());
        f.click(QStringLiteral("DRILL30"), QStringLiteral("cmdNext"));
        // Shows that the run did take the new answers, so the unchanged 54 below comes from not
        // scoring again and not from lost typing.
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
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("messages");
        // An empty failure stands for a print that works, and then no message is expected.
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
        const QByteArray file = resultsFile(f);
        // Drops what was recorded while answering, so the messages and the print count below
        // belong to the click on cmdPrint alone.
        f.services.clear();
        f.services.printFailure = failure;
        f.click(Score, QStringLiteral("cmdPrint"));
        // The learner gets the general message; the reason held in printFailure is not part of the
        // expected text.
        QCOMPARE(f.services.messageTexts(), messages);
        QCOMPARE(f.services.printed, failure.isEmpty() ? 1 : 0);
        if (failure.isEmpty())
            QCOMPARE(f.services.lastPrinted, f.forms.loaded(Score));
        QCOMPARE(f.shownScreen(), Score);
        QCOMPARE(valueOf(f, "Label9"), QStringLiteral("54"));
        QCOMPARE(resultsFile(f), file);
    }

    // When the entry cannot be written the learner is told once, naming the file, and
    // the report is still shown with its values.
    void resultsThatCannotBeSaved()
    {
        DrillFixture f;
        // A folder with the results file's name makes writing impossible. It has to exist before
        // the last drill is left, because that is when the entry is written.
        QVERIFY(QDir(f.folder()).mkdir(QStringLiteral("731.dat")));
        f.startRun();
        f.answerEveryDrill([](int slot) { return lowerKey(slot); });
        QCOMPARE(f.services.messages.size(), 1);
        QCOMPARE(f.services.messages.first().text,
                 QStringLiteral("The results could not be saved to 731.dat: there is a folder of "
                                "that name in its place."));
        QCOMPARE(f.services.messages.first().caption,
                 QStringLiteral("Wordmere 731 Homonyms Version 7.0"));
        QCOMPARE(f.shownScreen(), Score);
        QCOMPARE(valueOf(f, "Label8"), QStringLiteral("54"));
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
        // This text has exactly limit characters but limit + 1 UTF-16 units, as the emoji takes a
        // surrogate pair. With a limit of 10 that is 9 letters plus 2 units, 11 in all, so a limit
        // on QString length would split the emoji.
        const QString full = QString(limit - 1, u'a') + emoji;
        box->insert(full);
        QCOMPARE(box->text(), full);
        box->insert(QStringLiteral("b"));
        QCOMPARE(box->text(), full);
        // A full box must also refuse input at the front, not push the last character out.
        box->setCursorPosition(0);
        box->insert(emoji);
        QCOMPARE(box->text(), full);
        box->clear();
        // Too long an insert is cut to whole characters: of limit + 3 emojis the first limit stay.
        box->insert(emoji.repeated(limit + 3));
        QCOMPARE(box->text(), emoji.repeated(limit));

        // Slot 1 gets the full text again, which is a wrong answer, so the file quotes it and
        // shows whether the emoji survived as UTF-8.
        f.answerEveryDrill([&](int slot) { return slot == 1 ? full : lowerKey(slot); });
        QVERIFY(resultsFile(f).contains("\r\nQ1 /User Answered Wrong= " + full.toUtf8() + "\r\n"));
    }

    // A name with a line separator in it is shown on one line, as the file stores it.
    void nameIsShownAsTheFileStoresIt()
    {
        DrillFixture f;
        // The line separator and the tab each become one space, both in the label and in the file.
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
        // Creates an empty results file; the temporary QFile closes it at once. The first entry is
        // thus appended to an existing file, just like the second one later.
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        f.startRun();
        f.answerEveryDrill([](int slot) { return lowerKey(slot); });
        const QByteArray first = resultsFile(f);

        // The second session has its own folder and starts from a copy holding one entry.
        DrillFixture second;
        QVERIFY(QFile::copy(path, QDir(second.folder()).filePath(QStringLiteral("731.dat"))));
        const QString secondPath = QDir(second.folder()).filePath(QStringLiteral("731.dat"));
        LockHolder other(QFile::encodeName(secondPath), 400);
        // The lock must be held before the run begins, or there would be nothing to wait for.
        QVERIFY(other.holding());
        second.startRun();
        int ticks = 0;
        QTimer ticker;
        // The counter rises only when events are processed, which makes it the measure of whether
        // the wait keeps them going.
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(20);
        QElapsedTimer waited;
        waited.start();
        second.answerEveryDrill([](int slot) { return lowerKey(slot); });
        // Time is in milliseconds. The stopwatch starts after the lock was taken, so some of the
        // holding time has already passed and the bound needs slack.
        QVERIFY2(waited.elapsed() >= 350, "appended while the lock was held");
        // A 20 ms timer can fire about 17 times in 350 ms; asking for 10 leaves room for late
        // ticks.
        QVERIFY2(ticks >= 10,
                 qPrintable(QStringLiteral("%1 timer events while waiting").arg(ticks)));
        QCOMPARE(second.services.messages.size(), 0);
        // Both runs use the same name and answers, so their entries are equally long and a whole
        // second entry doubles the size.
        QCOMPARE(resultsFile(second).size(), 2 * first.size());
        QCOMPARE(second.shownScreen(), Score);
    }
};

QTEST_MAIN(ScoreScreenTest)
#include "tst_scorescreen.moc"
