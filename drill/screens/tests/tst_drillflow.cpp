// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "drill/core/catalogue.h"
#include "drill/screens/drillprogram.h"
#include "drill/screens/thanks.h"
#include "runtime/forms/screen.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using drill::testing::DrillFixture;
using namespace drill;

namespace {

// Walks through the drill module as a learner does, by real clicks, typing, access keys and
// closing windows, and checks which screens are visible or loaded, what the run state holds and
// whether the program was asked to end. Each test builds its own DrillFixture and so starts with
// an empty run. Tests of the opening screens show the start screen themselves, while the others
// call startRun() and go forward with nextTo(). Where two screens may be up at once, the tests ask
// for each by name or compare the joined list, because shownScreen() is empty then.
const QString Splash = QString::fromLatin1(screens::Splash);
const QString Introduction = QString::fromLatin1(screens::Introduction);
const QString About = QString::fromLatin1(screens::About);
// A constant called Thanks would be ambiguous with the class drill::Thanks, which the using
// directive makes visible here.
const QString ThanksScreen = QString::fromLatin1(screens::Thanks);

} // namespace

class DrillFlowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOnSplashThenIntroduction()
    {
        DrillFixture f;
        f.forms.show(startScreen());
        QCOMPARE(f.shownScreen(), Splash);
        QCOMPARE(f.forms.loaded(Splash)->windowTitle(), QStringLiteral("KESTRUNE SOFTWARE"));
        f.click(Splash, QStringLiteral("cmdOK"));
        // OK on the splash unloads it instead of hiding it, unlike the about box, which stays
        // loaded.
        QVERIFY(!f.forms.isLoaded(Splash));
        QCOMPARE(f.shownScreen(), Introduction);
        QCOMPARE(f.forms.loaded(Introduction)->windowTitle(), QStringLiteral("KESTRUNE PRESENTS"));
        QVERIFY(f.forms.loaded(Introduction)->isMaximized());
    }

    // An empty string stands for both a cancelled prompt and an empty entry: the run goes on to
    // DRILL1 either way, with an empty name. Spaces around a name are kept, not trimmed.
    void namePrompt_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("a name") << QStringLiteral("Ana");
        QTest::newRow("cancelled or empty") << QString();
        QTest::newRow("spaces kept") << QStringLiteral("  Sam Lee ");
    }
    void namePrompt()
    {
        QFETCH(QString, answer);
        DrillFixture f;
        f.startRun(answer);
        QCOMPARE(f.services.prompts.size(), 1);
        QCOMPARE(f.services.prompts.first().prompt, QStringLiteral("Enter your name"));
        QCOMPARE(f.services.prompts.first().title, QStringLiteral("User Login"));
        QCOMPARE(f.run.learnerName, answer);
        QVERIFY(!f.forms.isLoaded(Introduction));
        QCOMPARE(f.shownScreen(), QStringLiteral("DRILL1"));
    }

    void captionsAndButtonsOfEveryDrill()
    {
        DrillFixture f;
        f.startRun();
        for (int n = 1; n <= DrillCount; ++n) {
            const QString name = drillScreenName(n);
            QCOMPARE(f.shownScreen(), name);
            runtime::Screen* screen = f.forms.loaded(name);
            QCOMPARE(screen->windowTitle(), QString::fromLatin1(catalogueEntry(n).caption));
            // Both sides are truth values, so this demands a BACK button on each drill from the
            // second on and also its absence on the first.
            QCOMPARE(f.button(name, QStringLiteral("CMD_BACK")) != nullptr, n > 1);
            QCOMPARE(f.button(name, QStringLiteral("CMD_EXIT"))->text(), QStringLiteral("E&XIT"));
            // The last drill has cmdNext instead of CMD_NEXT and would lead to the report, so the
            // walk stops there and DRILL30 is still loaded for the checks below.
            if (n < DrillCount)
                f.click(name, QStringLiteral("CMD_NEXT"));
        }
        QCOMPARE(f.button(QStringLiteral("DRILL30"), QStringLiteral("cmdNext"))->text(),
                 QStringLiteral("&VIEW REPORT"));
        // These two names differ only in case. The lookup is case-sensitive, so each drill has to
        // be asked with its own spelling.
        QVERIFY(f.button(QStringLiteral("DRILL1"), QStringLiteral("CMD_checkanswer")));
        QVERIFY(f.button(QStringLiteral("DRILL2"), QStringLiteral("CMD_CHECKANSWER")));
    }

    // NEXT stores the boxes; BACK does not, and the typed text survives leaving.
    void nextStoresBackKeepsText()
    {
        DrillFixture f;
        f.startRun();
        f.nextTo(5);
        QCOMPARE(f.shownScreen(), QStringLiteral("DRILL5"));
        f.type(5, 1, QStringLiteral("homonyms"));
        f.click(QStringLiteral("DRILL5"), QStringLiteral("CMD_BACK"));
        QCOMPARE(f.shownScreen(), QStringLiteral("DRILL4"));
        // Slot 7 belongs to DRILL5's box. It is still empty because BACK leaves without storing.
        QCOMPARE(f.run.slot(7), QString());
        f.click(QStringLiteral("DRILL4"), QStringLiteral("CMD_NEXT"));
        QCOMPARE(f.box(5, 1)->text(), QStringLiteral("homonyms"));
        // Coming back through DRILL4's NEXT stores DRILL4's boxes only; the text waits in DRILL5's
        // box until that drill's own NEXT is clicked.
        QCOMPARE(f.run.slot(7), QString());
        f.click(QStringLiteral("DRILL5"), QStringLiteral("CMD_NEXT"));
        QCOMPARE(f.run.slot(7), QStringLiteral("homonyms"));
    }

    // NEXT, and VIEW REPORT on the last drill (cmdNext there), store each box of the drill
    // in its slot as typed, and no other slot.
    void leavingADrillStoresItsBoxes_data()
    {
        QTest::addColumn<int>("drill");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("firstSlot");
        // The four boxes go to slots 18 to 21. The leading space, the capital and the empty third
        // box must arrive unchanged, as storing does no tidying.
        QTest::newRow("NEXT on DRILL13, four boxes")
            << 13 << QStringLiteral("CMD_NEXT")
            << QStringList{QStringLiteral(" the"), QStringLiteral("Buy"), QString(),
                           QStringLiteral("?")}
            << 18;
        QTest::newRow("VIEW REPORT on DRILL30, the last slot")
            << 30 << QStringLiteral("cmdNext") << QStringList{QStringLiteral("Homonyms")} << 54;
    }

    void leavingADrillStoresItsBoxes()
    {
        QFETCH(int, drill);
        QFETCH(QString, button);
        QFETCH(QStringList, typed);
        QFETCH(int, firstSlot);
        DrillFixture f;
        f.startRun();
        f.nextTo(drill);
        for (int box = 1; box <= typed.size(); ++box)
            f.type(drill, box, typed.at(box - 1));
        f.click(drillScreenName(drill), button);
        for (int slot = 1; slot <= SlotCount; ++slot) {
            // Zero-based position in typed, which may fall outside it. With firstSlot 18, slot 19
            // gives 1 and expects "Buy", while slot 17 gives -1 and slot 22 gives 4, and both
            // expect an empty slot.
            const int box = slot - firstSlot;
            QCOMPARE(f.run.slot(slot), box >= 0 && box < typed.size() ? typed.at(box) : QString());
        }
        QVERIFY(!f.forms.isVisible(drillScreenName(drill)));
    }

    // EXIT shows one farewell screen over the drill, which stays usable; OK ends.
    void exitShowsOneThanksOverAUsableDrill()
    {
        DrillFixture f;
        f.startRun();
        f.nextTo(3);
        f.type(3, 1, QStringLiteral("fore"));
        f.click(QStringLiteral("DRILL3"), QStringLiteral("CMD_EXIT"));
        runtime::Screen* thanks = f.forms.loaded(ThanksScreen);
        QVERIFY(thanks && thanks->isVisible());
        QCOMPARE(thanks->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 drill::Thanks::farewellText());
        // A second EXIT with the farewell already up must reuse it; the pointer comparison below
        // would fail if another screen had been loaded in its place.
        f.click(QStringLiteral("DRILL3"), QStringLiteral("CMD_EXIT"));
        QCOMPARE(thanks, f.forms.loaded(ThanksScreen));
        // EXIT does not store the box: "fore" reaches slot 3 only with the NEXT click below.
        QCOMPARE(f.run.slot(3), QString());

        f.click(QStringLiteral("DRILL3"), QStringLiteral("CMD_NEXT"));
        QCOMPARE(f.run.slot(3), QStringLiteral("fore"));
        QVERIFY(f.forms.isVisible(QStringLiteral("DRILL4")));
        QVERIFY(thanks->isVisible());
        // Showing the farewell is not yet an end request; only its OK button makes one.
        QCOMPARE(f.services.endRequests, 0);
        f.click(ThanksScreen, QStringLiteral("CMD_OK"));
        QCOMPARE(f.services.endRequests, 1);
    }

    // The whole text is spelled out so that any change to it fails, including the double spaces
    // between some of the sentences.
    void farewellTextIsExact()
    {
        QCOMPARE(drill::Thanks::farewellText(),
                 QStringLiteral("I hope that you have found this program to be helpful and easy "
                                "to use.  It is my personal goal to deliver quality products to "
                                "all of my customers.  Remember this \"A mind is a terrible thing "
                                "to waste, feed your mind for it is hungry for knowledge...\" "
                                "Thanks for using Kestrune."));
    }

    void aboutBoxIsOneAndHides()
    {
        DrillFixture f;
        // startRun() is not used here, because it would click OK on the introduction, and the
        // about menu is needed while that screen is still up.
        f.forms.show(startScreen());
        f.click(Splash, QStringLiteral("cmdOK"));
        runtime::Screen* intro = f.forms.loaded(Introduction);
        auto* about = intro->findChild<QAction*>(QStringLiteral("AboutKestruneMenu"));
        QVERIFY(about);
        QCOMPARE(about->text(), QStringLiteral("&About Kestrune Development"));
        about->trigger();
        runtime::Screen* box = f.forms.loaded(About);
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("About Kestrune Development "));
        // Choosing the menu item again must bring up the same screen object, not a second about
        // box.
        about->trigger();
        QCOMPARE(f.forms.loaded(About), box);

        // OK on the introduction while the about box is up: the box stays.
        f.services.inputAnswers.append(QStringLiteral("Kim"));
        f.click(Introduction, QStringLiteral("CMD_OK"));
        QVERIFY(f.forms.isVisible(QStringLiteral("DRILL1")));
        QVERIFY(box->isVisible());
        f.click(About, QStringLiteral("Command1"));
        QVERIFY(!box->isVisible());
        // Command1 only hides the box, so it is still loaded although no longer visible.
        QVERIFY(f.forms.isLoaded(About));
    }

    // Each row gives more or exactly as much text as the box may hold, and what must remain. In
    // the DRILL7 row "buy, for, by" is cut after eight characters to "buy, for"; the twelve
    // characters of "you're, know" all fit.
    void boxLimits_data()
    {
        QTest::addColumn<int>("drill");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("DRILL6 takes two") << 6 << 1 << "buy"
                                          << "bu";
        QTest::newRow("DRILL17 takes three") << 17 << 1 << "tool"
                                             << "too";
        // The second box of DRILL12 is slot 17. Its limit is four characters, one more than "its"
        // has, so one of the two exclamation marks is kept.
        QTest::newRow("slot 17 takes one more than its key") << 12 << 2 << "its!!"
                                                             << "its!";
        QTest::newRow("longest key fits") << 27 << 2 << "you're, know"
                                          << "you're, know";
        QTest::newRow("no third word") << 7 << 1 << "buy, for, by"
                                       << "buy, for";
    }
    void boxLimits()
    {
        QFETCH(int, drill);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        DrillFixture f;
        f.startRun();
        f.nextTo(drill);
        f.type(drill, box, typed);
        QCOMPARE(f.box(drill, box)->text(), kept);

        // Pasting is bounded the same way.
        f.box(drill, box)->clear();
        // Typing meets the limit one character at a time, whereas a paste brings the whole text at
        // once. This replaces whatever the system clipboard held.
        QApplication::clipboard()->setText(typed);
        f.box(drill, box)->paste();
        QCOMPARE(f.box(drill, box)->text(), kept);
    }

    void focusStartsInTheFirstBoxAndTabsInOrder()
    {
        DrillFixture f;
        f.startRun();
        f.nextTo(13);
        runtime::Screen* screen = f.forms.loaded(QStringLiteral("DRILL13"));
        QCOMPARE(screen->firstFocus(), f.box(13, 1));
        // Starts at Text2, because the walk begins in Text1, and ends with Text1 to show that the
        // tab order wraps round to the first box.
        const QStringList expected{QStringLiteral("Text2"),    QStringLiteral("Text3"),
                                   QStringLiteral("Text4"),    QStringLiteral("CMD_CHECKANSWER"),
                                   QStringLiteral("CMD_NEXT"), QStringLiteral("CMD_BACK"),
                                   QStringLiteral("CMD_EXIT"), QStringLiteral("Text1")};
        QWidget* current = f.box(13, 1);
        for (const QString& next : expected) {
            current = current->nextInFocusChain();
            // Qt's focus chain also holds labels and other widgets that can't take focus, and
            // hidden ones. They are stepped over, so only the stops a learner reaches with Tab are
            // compared.
            while (current->focusPolicy() == Qt::NoFocus || !current->isVisibleTo(screen))
                current = current->nextInFocusChain();
            QCOMPARE(current->objectName(), next);
        }
    }

    // shownAfter lists all visible screens joined by a plus sign. EXIT leaves the drill up under
    // the farewell, hence two names in its row.
    void accessKeys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("Alt+N next") << Qt::Key_N << "DRILL3";
        QTest::newRow("Alt+B back") << Qt::Key_B << "DRILL1";
        QTest::newRow("Alt+X exit") << Qt::Key_X << "DRILL2+THANKS";
    }
    void accessKeys()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, shownAfter);
        DrillFixture f;
        f.startRun();
        f.nextTo(2);
        runtime::Screen* screen = f.forms.loaded(QStringLiteral("DRILL2"));
        // Shortcuts work only in the active window, so the key press has to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(screen));
        QTest::keyClick(screen, key, Qt::AltModifier);
        // An access key presses the button briefly before it clicks.
        QTRY_COMPARE(f.forms.visibleScreens().join(QLatin1Char('+')), shownAfter);
    }

    // Closing a window through its frame never leaves the program running unseen.
    void frameClose_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("visibleAfter");
        QTest::addColumn<int>("endRequests");
        QTest::newRow("drill screen acts as EXIT") << "DRILL4"
                                                   << "DRILL4+THANKS" << 0;
        // The farewell is still listed after its close, because the recording services count the
        // end request without ending the program.
        QTest::newRow("farewell acts as OK") << "THANKS"
                                             << "DRILL4+THANKS" << 1;
    }
    void frameClose()
    {
        QFETCH(QString, screen);
        QFETCH(QString, visibleAfter);
        QFETCH(int, endRequests);
        DrillFixture f;
        f.startRun();
        f.nextTo(4);
        // Only the farewell row needs this: that screen has to be brought up before its frame can
        // be closed.
        if (screen == ThanksScreen)
            f.click(QStringLiteral("DRILL4"), QStringLiteral("CMD_EXIT"));
        f.forms.loaded(screen)->close();
        QCOMPARE(f.forms.visibleScreens().join(QLatin1Char('+')), visibleAfter);
        QCOMPARE(f.services.endRequests, endRequests);
    }

    // Closing the introduction asks to end at once, without a farewell, whereas closing a drill
    // shows the farewell first and makes no end request by itself.
    void introductionFrameCloseEnds()
    {
        DrillFixture f;
        f.forms.show(startScreen());
        f.click(Splash, QStringLiteral("cmdOK"));
        f.forms.loaded(Introduction)->close();
        QCOMPARE(f.services.endRequests, 1);
    }
};

QTEST_MAIN(DrillFlowTest)
#include "tst_drillflow.moc"
