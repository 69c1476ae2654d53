// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "drill/core/catalogue.h"
#include "drill/screens/drillprogram.h"
#include "runtime/forms/screen.h"

#include <QLineEdit>
#include <QTest>

using drill::testing::DrillFixture;
using namespace drill;

// CHECK ANSWER on the real screens: the messages in order, the beep before a reveal, and
// nothing changed afterwards.
class DrillCheckTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row lists what goes into the boxes in order, one entry per box, and the full list of
    // recorded events. A beep is an event of its own, so DRILL9 with "?" and "they're" gives three
    // events for two boxes: beep, reveal, praise.
    void typicalSequences_data()
    {
        QTest::addColumn<int>("drill");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("events");
        const QString e = QStringLiteral("message: ");
        QTest::newRow("DRILL11 right in small letters")
            << 11 << QStringList{QStringLiteral("blew")}
            << QStringList{e + QStringLiteral("Congratulations! You did it right!")};
        QTest::newRow("DRILL9 reveal then right")
            << 9 << QStringList{QStringLiteral("?"), QStringLiteral("they're")}
            << QStringList{QStringLiteral("beep"),
                           e + QStringLiteral("(1) The correct answer to this question is THERE!"),
                           e + QStringLiteral("(2) You got the answer right, good job!")};
        // A capital first letter still counts as right, and the empty second box gets its own
        // message instead of stopping the check or being passed over.
        QTest::newRow("DRILL4 capital first letter, then empty")
            << 4 << QStringList{QStringLiteral("For"), QString()}
            << QStringList{e + QStringLiteral("(1) Clever! Good Answer!"),
                           e + QStringLiteral("You must attempt to answer the question (2) in "
                                              "order to check the answer! You have not entered "
                                              "anything as an answer!")};
        // The comma alone is not enough: "by,four" is rejected, while "buy, for", with the space,
        // is accepted in the other box.
        QTest::newRow("DRILL7 missing space after the comma")
            << 7 << QStringList{QStringLiteral("buy, for"), QStringLiteral("by,four")}
            << QStringList{e + QStringLiteral("(1) Great job! You got the answer right!"),
                           e + QStringLiteral("(2) Oops! The answer you have given is not one of "
                                              "the example given.  Please check your spelling "
                                              "and try again.")};
        // DRILL13 has two spaces after "answer!" where DRILL4 has one, so the two expected texts
        // can't be shared.
        QStringList allEmpty;
        for (int box = 1; box <= 4; ++box) {
            allEmpty.append(e + QStringLiteral("You must attempt to answer the question (%1) in "
                                               "order to check the answer!  You have not entered "
                                               "anything as an answer!")
                                    .arg(box));
        }
        QTest::newRow("DRILL13 every box empty") << 13 << QStringList(4) << allEmpty;
    }
    void typicalSequences()
    {
        QFETCH(int, drill);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, events);
        DrillFixture f;
        f.startRun();
        f.nextTo(drill);
        for (int box = 1; box <= typed.size(); ++box)
            f.type(drill, box, typed.at(box - 1));
        // Copied after the typing and just before the check, so that any slot written by CHECK
        // ANSWER itself shows up as a difference.
        const RunState before = f.run;
        // Drops what was recorded on the way to the drill, leaving only the events of the click
        // below.
        f.services.clear();

        // While each message is up, the drill is still the screen shown.
        QStringList shownUnder;
        f.services.onMessageBox = [&](const QString&) { shownUnder.append(f.shownScreen()); };
        // DRILL1 spells this button's name differently from the other drills, and the lookup by
        // object name is case-sensitive.
        const QString checkButton =
            drill == 1 ? QStringLiteral("CMD_checkanswer") : QStringLiteral("CMD_CHECKANSWER");
        f.click(drillScreenName(drill), checkButton);

        QCOMPARE(f.services.events, events);
        for (const auto& shown : f.services.messages)
            QCOMPARE(shown.caption, QStringLiteral("Wordmere 731 Homonyms Version 7.0"));
        // One entry per box: the hook runs for messages and not for beeps, so DRILL9's row expects
        // two entries although it has three events.
        QCOMPARE(shownUnder, QStringList(typed.size(), drillScreenName(drill)));
        for (int box = 1; box <= typed.size(); ++box)
            QCOMPARE(f.box(drill, box)->text(), typed.at(box - 1));
        QCOMPARE(f.run.slots, before.slots);
        QCOMPARE(f.shownScreen(), drillScreenName(drill));
    }

    // Every screen gives one message per box; Alt+C works like the click.
    void everyScreenOneMessagePerBox()
    {
        // One run walks through all the drills with the boxes left empty, since an empty box must
        // give a message too.
        DrillFixture f;
        f.startRun();
        for (const DrillEntry& entry : drills()) {
            const QString name = drillScreenName(entry.number);
            runtime::Screen* screen = f.forms.loaded(name);
            // The access key is a window shortcut, which Qt delivers only in the active window.
            QVERIFY(QTest::qWaitForWindowActive(screen));
            // Cleared on every pass, so the count below covers this drill alone and not the sum so
            // far.
            f.services.clear();
            QTest::keyClick(screen, Qt::Key_C, Qt::AltModifier);
            // Retried because the access key presses the button first and the click follows a
            // moment later.
            QTRY_COMPARE(f.services.messages.size(), qsizetype(entry.boxes.size()));
            f.click(name, QString::fromLatin1(entry.buttons.next.name));
        }
    }
};

QTEST_MAIN(DrillCheckTest)
#include "tst_drillcheck.moc"
