// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader learns of both programs, the drill module and the launcher, read
// through Qt's accessibility interfaces, and the keys that press a focused button. The checks
// every screen must pass are made once, over a table of both programs' screens.
#include "programfixture.h"

#include "drill/core/catalogue.h"
#include "drill/core/checking.h"
#include "drill/screens/drillprogram.h"
#include "drill/screens/drillscreen.h"
#include "launcher/screens/launcherscreens.h"
#include "launcher/screens/reportscreen.h"
#include "launcher/screens/reporttextbox.h"
#include "runtime/forms/controls.h"
#include "runtime/forms/desktopservices.h"
#include "runtime/forms/screen.h"
#include "runtime/forms/screensetup.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using drill::testing::DrillFixture;
using launcher::testing::LauncherFixture;
using launcher::testing::Program;
using launcher::testing::ProgramFixture;
using namespace drill;

namespace {

QString accessibleText(QObject* object, QAccessible::Text which)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(which) : QStringLiteral("<no accessible interface>");
}

QAccessible::Role accessibleRole(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->role() : QAccessible::NoRole;
}

bool hasBlank(const QString& text)
{
    return text.contains(QLatin1String("__")) || text.contains(QLatin1String(".."));
}

// Runs `inspect` on the modal dialog that `open` brings up, then lets `close` end it.
template <class Dialog>
void whileModal(const std::function<void()>& open, const std::function<void(Dialog*)>& inspect,
                const std::function<void(Dialog*)>& close)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        inspect(dialog);
        close(dialog);
    });
    poll.start();
    open();
    QVERIFY2(seen, "no dialog came up");
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { runtime::setUpScreens(); }

    // Every screen of both programs.
    void screensButtonsAndLabelsExposeTheirTexts_data();
    void screensButtonsAndLabelsExposeTheirTexts();
    void focusedButtonAnswersSpaceAndEnter_data();
    void focusedButtonAnswersSpaceAndEnter();
    void messageBoxExposesCaptionAndText();
    void namePromptBoxIsNamedByItsPrompt();

    // The drill module's own controls.
    void answerBoxesNameTheirBoxAndQuestion_data();
    void answerBoxesNameTheirBoxAndQuestion();
    void reportValuesAreReadAsShown();
    void buttonsOfferThePressAction();

    // The launcher's own controls.
    void menusAndEntriesAreNamedByTheirCaptions();
    void resultsBoxIsNamedAndReadsTheFile();
};

void AccessibilityTest::screensButtonsAndLabelsExposeTheirTexts_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("hasButtons");
    for (const QString& name : DrillFixture::everyScreen())
        QTest::addRow("731 %s", qPrintable(name)) << int(Program::Drill) << name << true;
    // The main menu is all menu bar (see menusAndEntriesAreNamedByTheirCaptions).
    for (const QString& name : LauncherFixture::everyScreen())
        QTest::addRow("WORDMER1 %s", qPrintable(name))
            << int(Program::Launcher) << name
            << (name != QLatin1String(launcher::screens::MainMenu));
}

// Each screen is a window named by its title; its buttons are read by their captions without
// the access-key marker, and its labels by their texts.
void AccessibilityTest::screensButtonsAndLabelsExposeTheirTexts()
{
    QFETCH(int, program);
    QFETCH(QString, screen);
    QFETCH(bool, hasButtons);
    ProgramFixture f{Program(program)};
    runtime::Screen* s = f.forms().show(screen);
    QVERIFY(s);

    QCOMPARE(accessibleRole(s), QAccessible::Window);
    QVERIFY(!s->windowTitle().isEmpty());
    QCOMPARE(accessibleText(s, QAccessible::Name), s->windowTitle());

    const auto buttons = s->findChildren<QPushButton*>();
    QCOMPARE(!buttons.isEmpty(), hasButtons);
    for (QPushButton* button : buttons) {
        const QString name = accessibleText(button, QAccessible::Name);
        QCOMPARE(name, runtime::plainCaption(button->text()));
        QVERIFY2(!name.isEmpty() && !name.contains(u'&'), qPrintable(name));
        QCOMPARE(accessibleRole(button), QAccessible::Button);
    }

    for (QLabel* label : s->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue; // a picture or a value not yet filled in
        const QString name = accessibleText(label, QAccessible::Name);
        QVERIFY2(name.endsWith(label->text()), qPrintable(name + u'|' + label->text()));
    }
}

void AccessibilityTest::focusedButtonAnswersSpaceAndEnter_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shownAfter");
    const auto add = [](Program program, const char* row, const QString& screen, const char* button,
                        int key, const QString& shownAfter) {
        QTest::addRow("%s %s", program == Program::Drill ? "731" : "WORDMER1", row)
            << int(program) << screen << QString::fromLatin1(button) << key << shownAfter;
    };

    const QString drill1 = drillScreenName(1);
    const QString drill2 = drillScreenName(2);
    const QString thanks = QString::fromLatin1(screens::Thanks);
    add(Program::Drill, "NEXT, Space", drill1, "CMD_NEXT", Qt::Key_Space, drill2);
    add(Program::Drill, "NEXT, Return", drill1, "CMD_NEXT", Qt::Key_Return, drill2);
    add(Program::Drill, "NEXT, keypad Enter", drill1, "CMD_NEXT", Qt::Key_Enter, drill2);
    add(Program::Drill, "BACK, Space", drill2, "CMD_BACK", Qt::Key_Space, drill1);
    add(Program::Drill, "BACK, Return", drill2, "CMD_BACK", Qt::Key_Return, drill1);
    add(Program::Drill, "EXIT, Space", drill1, "CMD_EXIT", Qt::Key_Space, thanks);
    add(Program::Drill, "EXIT, Return", drill1, "CMD_EXIT", Qt::Key_Return, thanks);

    const QString logo = QString::fromLatin1(launcher::screens::Logo);
    const QString about = QString::fromLatin1(launcher::screens::About);
    const QString report = QStringLiteral("Report731");
    const QString menu = QString::fromLatin1(launcher::screens::MainMenu);
    add(Program::Launcher, "splash OK, Space", logo, "cmdOK", Qt::Key_Space, menu);
    add(Program::Launcher, "splash OK, Return", logo, "cmdOK", Qt::Key_Return, menu);
    add(Program::Launcher, "splash OK, keypad Enter", logo, "cmdOK", Qt::Key_Enter, menu);
    add(Program::Launcher, "About OK, Space", about, "Command1", Qt::Key_Space, menu);
    add(Program::Launcher, "About OK, Return", about, "Command1", Qt::Key_Return, menu);
    add(Program::Launcher, "Close Report, Space", report, "cmdCloseReport", Qt::Key_Space, menu);
    add(Program::Launcher, "Close Report, Return", report, "cmdCloseReport", Qt::Key_Return, menu);
}

// The focused button is pressed by Space and by Enter: the screen it leads to replaces its
// own, with no message on the way.
void AccessibilityTest::focusedButtonAnswersSpaceAndEnter()
{
    QFETCH(int, program);
    QFETCH(QString, screen);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, shownAfter);
    ProgramFixture f{Program(program)};
    // Each screen is reached as the learner reaches it.
    if (Program(program) == Program::Drill) {
        f.drill().startRun();
        if (screen == drillScreenName(2))
            f.drill().nextTo(2);
    } else if (screen != QLatin1String(launcher::screens::Logo)) {
        f.forms().show(QString::fromLatin1(launcher::screens::MainMenu));
    }
    runtime::Screen* shown =
        Program(program) == Program::Drill ? f.forms().loaded(screen) : f.forms().show(screen);
    QVERIFY(shown && shown->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(shown));
    auto* push = shown->findChild<QPushButton*>(button);
    QVERIFY(push);
    push->setFocus(Qt::TabFocusReason);
    QVERIFY(push->hasFocus());

    QTest::keyClick(push, Qt::Key(key));
    QTRY_VERIFY(f.forms().isVisible(shownAfter));
    // The drill's thanks stand over the drill it was left from.
    QStringList visible{shownAfter};
    if (shownAfter == QLatin1String(screens::Thanks))
        visible.append(screen);
    visible.sort();
    QTRY_COMPARE(f.forms().visibleScreens(), visible);
    QVERIFY(f.services().messages.isEmpty());
}

// The desktop's message box: its caption is the program title and a screen reader reads
// the message once, from its text label; no description repeats it.
void AccessibilityTest::messageBoxExposesCaptionAndText()
{
    runtime::DesktopServices services(QString::fromLatin1(ProgramTitle));
    const QString text = checkBox(1, QStringLiteral("?")).text;
    QVERIFY(!text.isEmpty());
    whileModal<QMessageBox>(
        [&] { services.messageBox(text); },
        [&](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), QString::fromLatin1(ProgramTitle));
            QCOMPARE(accessibleText(box, QAccessible::Name), QString::fromLatin1(ProgramTitle));
            QVERIFY(accessibleText(box, QAccessible::Description).isEmpty());
            QStringList labelTexts;
            for (QLabel* label : box->findChildren<QLabel*>())
                labelTexts.append(accessibleText(label, QAccessible::Name));
            QCOMPARE(labelTexts.count(text), 1);
            QPushButton* ok = qobject_cast<QPushButton*>(box->button(QMessageBox::Ok));
            QVERIFY(ok);
            QCOMPARE(accessibleText(ok, QAccessible::Name), QStringLiteral("OK"));
        },
        [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
}

// The name prompt's box is announced with the prompt, and Return in it is OK.
void AccessibilityTest::namePromptBoxIsNamedByItsPrompt()
{
    runtime::DesktopServices services(QString::fromLatin1(ProgramTitle));
    const QString prompt = QStringLiteral("Enter your name");
    QString answer;
    whileModal<QInputDialog>(
        [&] {
            answer = services.inputBox(prompt, QStringLiteral("User Login"),
                                       drill::MaxLearnerNameLength);
        },
        [&](QInputDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>();
            QVERIFY(edit);
            QCOMPARE(accessibleText(edit, QAccessible::Name), prompt);
            QTest::keyClicks(edit, QStringLiteral("Ann"));
        },
        [](QInputDialog* dialog) {
            QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Return);
        });
    QCOMPARE(answer, QStringLiteral("Ann"));
}

void AccessibilityTest::answerBoxesNameTheirBoxAndQuestion_data()
{
    QTest::addColumn<int>("drill");
    for (int n = 1; n <= DrillCount; ++n)
        QTest::newRow(qPrintable(drillScreenName(n))) << n;
}

// Each box is announced as "Answer" (or "Answer n" where the drill has several) with the
// sentence it completes; on a multi-box drill no two boxes share one sentence.
void AccessibilityTest::answerBoxesNameTheirBoxAndQuestion()
{
    QFETCH(int, drill);
    DrillFixture f;
    auto* screen = qobject_cast<DrillScreen*>(f.forms.show(drillScreenName(drill)));
    QVERIFY(screen);
    const QList<QLineEdit*>& boxes = screen->answerBoxes();
    QVERIFY(!boxes.isEmpty());

    QStringList labelTexts;
    for (QLabel* label : screen->client()->findChildren<QLabel*>())
        labelTexts.append(label->text());
    const bool screenHasBlanks = std::any_of(labelTexts.cbegin(), labelTexts.cend(), hasBlank);

    QStringList questions;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QLineEdit* box = boxes.at(i);
        QCOMPARE(accessibleRole(box), QAccessible::EditableText);
        const QString expectedName =
            boxes.size() > 1 ? QStringLiteral("Answer %1").arg(i + 1) : QStringLiteral("Answer");
        QCOMPARE(accessibleText(box, QAccessible::Name), expectedName);
        const QString question = accessibleText(box, QAccessible::Description);
        QVERIFY2(labelTexts.contains(question),
                 qPrintable(QStringLiteral("%1: \"%2\" is no label of the screen")
                                .arg(expectedName, question)));
        QVERIFY2(!question.startsWith(QLatin1String("NOTE")), qPrintable(question));
        if (screenHasBlanks)
            QVERIFY2(hasBlank(question), qPrintable(question));
        questions.append(question);
    }
    questions.removeDuplicates();
    QCOMPARE(questions.size(), boxes.size());
}

// The report's values are filled in by its load handler, after the labels were built; each
// is read out with what it counts.
void AccessibilityTest::reportValuesAreReadAsShown()
{
    DrillFixture f;
    f.startRun(QStringLiteral("Student 7"));
    f.answerEveryDrill([](int) { return QString(); });
    runtime::Screen* score = f.forms.loaded(QString::fromLatin1(screens::Score));
    QVERIFY(score && score->isVisible());
    const auto valueName = [score](const char* name) {
        return accessibleText(score->findChild<QLabel*>(QString::fromLatin1(name)),
                              QAccessible::Name);
    };
    QCOMPARE(valueName("Label6"), QStringLiteral("User Name: Student 7"));
    QCOMPARE(valueName("Label7"), QStringLiteral("Total Number of Questions Asked: 54"));
    QCOMPARE(valueName("Label8"), QStringLiteral("Total Number of Correct Responses Given: 0"));
    QCOMPARE(valueName("Label9"),
             QStringLiteral("Total Number of Missed or Incorrect Responses: 54"));
}

// A screen reader presses a button through its press action; it runs the button's handler.
void AccessibilityTest::buttonsOfferThePressAction()
{
    DrillFixture f;
    f.startRun();
    QPushButton* next = f.button(drillScreenName(1), QStringLiteral("CMD_NEXT"));
    QVERIFY(next);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(next);
    QVERIFY(iface && iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(f.shownScreen(), drillScreenName(2));
}

// The menu bar and each menu read out their entries as the learner sees them, without the
// access-key marker.
void AccessibilityTest::menusAndEntriesAreNamedByTheirCaptions()
{
    LauncherFixture f;
    runtime::Screen* menu = f.forms.show(QString::fromLatin1(launcher::screens::MainMenu));
    auto* bar = menu->findChild<QMenuBar*>();
    QVERIFY(bar);
    QAccessibleInterface* barAccess = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(barAccess);
    QCOMPARE(barAccess->role(), QAccessible::MenuBar);
    QCOMPARE(barAccess->childCount(), int(bar->actions().size()));

    int entries = 0;
    for (int i = 0; i < barAccess->childCount(); ++i) {
        QAction* title = bar->actions().at(i);
        QAccessibleInterface* item = barAccess->child(i);
        QVERIFY(item);
        QCOMPARE(item->text(QAccessible::Name), runtime::plainCaption(title->text()));

        QMenu* popup = title->menu();
        QVERIFY(popup);
        QAccessibleInterface* popupAccess = QAccessible::queryAccessibleInterface(popup);
        QVERIFY(popupAccess);
        QCOMPARE(popupAccess->childCount(), int(popup->actions().size()));
        for (int j = 0; j < popupAccess->childCount(); ++j) {
            const QString name = popupAccess->child(j)->text(QAccessible::Name);
            QCOMPARE(name, runtime::plainCaption(popup->actions().at(j)->text()));
            QVERIFY2(!name.isEmpty() && !name.contains(u'&'), qPrintable(name));
            ++entries;
        }
    }
    // Ten modules to start, ten reports, About and Quit.
    QCOMPARE(entries, 22);
}

// The report's box is announced by name, and its text is what View Results read.
void AccessibilityTest::resultsBoxIsNamedAndReadsTheFile()
{
    LauncherFixture f;
    QFile file(QStringLiteral("731.dat"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Student 7\r\n54\r\n");
    file.close();

    auto* screen = qobject_cast<launcher::ReportScreen*>(f.forms.show(QStringLiteral("Report731")));
    QVERIFY(screen);
    launcher::ReportTextBox* box = screen->textBox();
    QAccessibleInterface* boxAccess = QAccessible::queryAccessibleInterface(box);
    QVERIFY(boxAccess);
    QCOMPARE(boxAccess->role(), QAccessible::EditableText);
    QCOMPARE(boxAccess->text(QAccessible::Name), QStringLiteral("Results"));

    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdViewResults")),
                      Qt::LeftButton);
    QTRY_VERIFY(!screen->isReading());
    QAccessibleTextInterface* text = boxAccess->textInterface();
    QVERIFY(text);
    const QString read = text->text(0, text->characterCount());
    QVERIFY2(read.contains(QLatin1String("Student 7")) && read.contains(QLatin1String("54")),
             qPrintable(read));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
