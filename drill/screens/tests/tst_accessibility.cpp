// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader learns of the drill module, read through Qt's accessibility
// interfaces, and the keys that press a focused button.
#include "drillfixture.h"

#include "drill/core/catalogue.h"
#include "drill/core/checking.h"
#include "drill/screens/drillprogram.h"
#include "drill/screens/drillscreen.h"
#include "runtime/forms/controls.h"
#include "runtime/forms/desktopservices.h"
#include "runtime/forms/screen.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using drill::testing::DrillFixture;
using namespace drill;

namespace {

// Checks the names, roles, descriptions and actions that the drill module's widgets expose, and
// that keys and press actions reach the button handlers. The small helpers query Qt's accessible
// interface of an object and give a recognisable fallback when there is none, so a missing
// interface shows up as a failed comparison. Tests of the screens run on a DrillFixture; the two
// tests of desktop dialogs use the real DesktopServices, whose calls block, and so go through
// whileModal(), which inspects and closes the dialog from a timer.
QString accessibleText(QObject* object, QAccessible::Text which)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(which) : QStringLiteral("<no accessible interface>");
}

// Recognises the gap in a question's sentence by two underscores or two full stops in a row, so a
// single full stop at the end of a sentence does not count.
bool hasBlank(const QString& text)
{
    return text.contains(QLatin1String("__")) || text.contains(QLatin1String(".."));
}

QAccessible::Role accessibleRole(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->role() : QAccessible::NoRole;
}

// Runs `inspect` on the modal dialog that `open` brings up, then lets `close` end it.
template <class Dialog>
void whileModal(const std::function<void()>& open, const std::function<void(Dialog*)>& inspect,
                const std::function<void(Dialog*)>& close)
{
    bool seen = false;
    // open() does not return while its dialog is up, so the timer does the work from inside the
    // dialog's own event loop. It must be started before open() is called.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        // Set before the callbacks run, so a later tick, or one that arrives while they handle
        // events, does not inspect or close the dialog again.
        seen = true;
        inspect(dialog);
        // A failed check inside inspect returns from that callback only, so close still runs and
        // the blocked open() can return.
        close(dialog);
    });
    poll.start();
    open();
    QVERIFY2(seen, "no dialog came up");
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot with the suffix _data first, to fill
// the rows its namesake fetches. Each row starts with a fresh fixture or service object, so rows
// do not depend on each other.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answerBoxesNameTheirBoxAndQuestion_data();
    void answerBoxesNameTheirBoxAndQuestion();
    void screensButtonsAndLabelsExposeTheirTexts_data();
    void screensButtonsAndLabelsExposeTheirTexts();
    void reportValuesAreReadAsShown();
    void buttonsOfferThePressAction();
    void focusedButtonAnswersSpaceAndEnter_data();
    void focusedButtonAnswersSpaceAndEnter();
    void messageBoxExposesCaptionAndText();
    void namePromptBoxIsNamedByItsPrompt();
};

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
    // The drill is shown directly by name, without the splash and the name prompt, since only its
    // widgets matter here.
    auto* screen = qobject_cast<DrillScreen*>(f.forms.show(drillScreenName(drill)));
    QVERIFY(screen);
    const QList<QLineEdit*>& boxes = screen->answerBoxes();
    QVERIFY(!boxes.isEmpty());

    QStringList labelTexts;
    for (QLabel* label : screen->client()->findChildren<QLabel*>())
        labelTexts.append(label->text());
    // Taken over the whole screen first: once any label has a blank, each box must be described by
    // a sentence with a blank, not by some other label such as a heading.
    const bool screenHasBlanks = std::any_of(labelTexts.cbegin(), labelTexts.cend(), hasBlank);

    QStringList questions;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QLineEdit* box = boxes.at(i);
        QCOMPARE(accessibleRole(box), QAccessible::EditableText);
        const QString expectedName =
            boxes.size() > 1 ? QStringLiteral("Answer %1").arg(i + 1) : QStringLiteral("Answer");
        QCOMPARE(accessibleText(box, QAccessible::Name), expectedName);
        const QString question = accessibleText(box, QAccessible::Description);
        // The description has to equal a label's full text, so a screen reader user hears the same
        // sentence that is on the screen.
        QVERIFY2(labelTexts.contains(question),
                 qPrintable(QStringLiteral("%1: \"%2\" is no label of the screen")
                                .arg(expectedName, question)));
        QVERIFY2(!question.startsWith(QLatin1String("NOTE")), qPrintable(question));
        if (screenHasBlanks)
            QVERIFY2(hasBlank(question), qPrintable(question));
        questions.append(question);
    }
    questions.removeDuplicates();
    // removeDuplicates() shortens the list in place, so equal sizes mean distinct questions. Four
    // boxes of which two share a sentence would leave 3 against 4 and fail.
    QCOMPARE(questions.size(), boxes.size());
}

void AccessibilityTest::screensButtonsAndLabelsExposeTheirTexts_data()
{
    QTest::addColumn<QString>("screen");
    for (const QString& name : DrillFixture::everyScreen())
        QTest::newRow(qPrintable(name)) << name;
}

void AccessibilityTest::screensButtonsAndLabelsExposeTheirTexts()
{
    QFETCH(QString, screen);
    DrillFixture f;
    runtime::Screen* s = f.forms.show(screen);
    QVERIFY(s);

    QCOMPARE(accessibleRole(s), QAccessible::Window);
    QVERIFY(!s->windowTitle().isEmpty());
    QCOMPARE(accessibleText(s, QAccessible::Name), s->windowTitle());

    const auto buttons = s->findChildren<QPushButton*>();
    QVERIFY(!buttons.isEmpty());
    for (QPushButton* button : buttons) {
        const QString name = accessibleText(button, QAccessible::Name);
        // The visible text carries an ampersand for the access key, as in "E&XIT", while the name
        // must be the plain caption. The next check also rejects an ampersand that plainCaption()
        // might have left in both.
        QCOMPARE(name, runtime::plainCaption(button->text()));
        QVERIFY2(!name.isEmpty() && !name.contains(u'&'), qPrintable(name));
        QCOMPARE(accessibleRole(button), QAccessible::Button);
    }

    for (QLabel* label : s->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue; // a picture or a value not yet filled in
        const QString name = accessibleText(label, QAccessible::Name);
        // Only the end has to match, because a value label's name may put what it counts in front,
        // as in "User Name: Student 7" for the text "Student 7".
        QVERIFY2(name.endsWith(label->text()), qPrintable(name + u'|' + label->text()));
    }
}

// The report's values are filled in by its load handler, after the labels were built; each
// is read out with what it counts.
void AccessibilityTest::reportValuesAreReadAsShown()
{
    DrillFixture f;
    f.startRun(QStringLiteral("Student 7"));
    // Leaves every box empty, so none of the 54 questions counts as correct and all of them count
    // as missed. The final click on VIEW REPORT brings up the score screen.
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
    // Both are checked before use, because either pointer can be null and the calls below would
    // then crash the test program.
    QVERIFY(iface && iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press need not have taken effect when doAction() returns, so the comparison is retried
    // while events are handled.
    QTRY_COMPARE(f.shownScreen(), drillScreenName(2));
}

// Each row names the screen to start on, the button to focus, the key, and a screen that must be
// visible afterwards. The BACK rows start on DRILL2, because DRILL1 has no such button.
void AccessibilityTest::focusedButtonAnswersSpaceAndEnter_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shownAfter");
    const QString drill1 = drillScreenName(1);
    const QString drill2 = drillScreenName(2);
    const QString thanks = QString::fromLatin1(screens::Thanks);
    QTest::newRow("NEXT, Space") << drill1 << "CMD_NEXT" << int(Qt::Key_Space) << drill2;
    QTest::newRow("NEXT, Return") << drill1 << "CMD_NEXT" << int(Qt::Key_Return) << drill2;
    QTest::newRow("NEXT, keypad Enter") << drill1 << "CMD_NEXT" << int(Qt::Key_Enter) << drill2;
    QTest::newRow("BACK, Space") << drill2 << "CMD_BACK" << int(Qt::Key_Space) << drill1;
    QTest::newRow("BACK, Return") << drill2 << "CMD_BACK" << int(Qt::Key_Return) << drill1;
    QTest::newRow("EXIT, Space") << drill1 << "CMD_EXIT" << int(Qt::Key_Space) << thanks;
    QTest::newRow("EXIT, Return") << drill1 << "CMD_EXIT" << int(Qt::Key_Return) << thanks;
}

void AccessibilityTest::focusedButtonAnswersSpaceAndEnter()
{
    QFETCH(QString, screen);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, shownAfter);
    DrillFixture f;
    f.startRun();
    if (screen == drillScreenName(2))
        f.nextTo(2);
    runtime::Screen* shown = f.forms.loaded(screen);
    QVERIFY(shown && shown->isVisible());
    // A widget has keyboard focus only in the active window, so without this wait the hasFocus()
    // check below could fail for no fault of the button.
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QPushButton* push = f.button(screen, button);
    QVERIFY(push);
    push->setFocus(Qt::TabFocusReason);
    QVERIFY(push->hasFocus());

    QTest::keyClick(push, Qt::Key(key));
    // Asks for this one screen instead of using shownScreen(), which returns an empty string after
    // EXIT, when the drill and the farewell are both visible.
    QTRY_VERIFY(f.forms.isVisible(shownAfter));
    // Shows that the key did not also set off a handler that brings up a message, as CHECK ANSWER
    // does.
    QVERIFY(f.services.messages.isEmpty());
}

// The desktop's message box: its caption is the program title and a screen reader reads
// the message once, from its text label; no description repeats it.
void AccessibilityTest::messageBoxExposesCaptionAndText()
{
    runtime::DesktopServices services(QString::fromLatin1(ProgramTitle));
    // Uses a message the checking code really produces, so the dialog is tested with text of the
    // kind learners get.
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
            // Exactly one: zero would mean the message is not read at all, two that it is read
            // twice.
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
            // Assigned only once the dialog has ended, so the comparison of the answer has to come
            // after whileModal().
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
            // Return goes to the line edit, not to the dialog, because that is where a learner's
            // focus is while typing. It both ends the dialog and is the behaviour under test.
            QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Return);
        });
    QCOMPARE(answer, QStringLiteral("Ann"));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
