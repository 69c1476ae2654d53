// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader learns of the launcher, read through Qt's accessibility interfaces,
// and the keys that press a focused button.
#include "launcher/core/identity.h"
#include "launcher/core/moduletable.h"
#include "launcher/screens/launcherscreens.h"
#include "launcher/screens/reportscreen.h"
#include "launcher/screens/reporttextbox.h"
#include "runtime/forms/controls.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/screen.h"
#include "runtime/forms/screensetup.h"
#include "runtime/testing/recordingservices.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Gives null when Qt has no accessibility interface for the object, so a caller that uses the
// result checks it first. Qt keeps the interface and its lifetime; a test must not delete it.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// A missing interface gives a marker text in place of a null access. A comparison then fails with
// a readable message and the test program does not crash.
QString accessibleName(QObject* object)
{
    QAccessibleInterface* iface = accessible(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no accessible interface>");
}

// Three fixed screens come first, then the report screen of each entry in the module table. A
// module added to the table is therefore covered without a change here, though the count of menu
// entries checked further down would have to grow.
QStringList everyScreen()
{
    QStringList names{QStringLiteral("Logo"), QStringLiteral("MainMenu"), QStringLiteral("ABOUT")};
    for (const launcher::Module& module : launcher::modules())
        names.append(module.reportScreen);
    return names;
}

} // namespace

// Each test function, and each data row, gets fresh forms over services that record messages, so
// no real message box can block the run. A test shows a screen through m_forms and asks Qt for the
// interface a screen reader would get. The temporary folder is shared by all tests and is not
// emptied between them.
class LauncherAccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void screensButtonsAndLabelsExposeTheirTexts_data();
    void screensButtonsAndLabelsExposeTheirTexts();
    void menusAndEntriesAreNamedByTheirCaptions();
    void resultsBoxIsNamedAndReadsTheFile();
    void focusedButtonAnswersSpaceAndEnter_data();
    void focusedButtonAnswersSpaceAndEnter();

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
    std::unique_ptr<runtime::RecordingServices> m_services;
    std::unique_ptr<runtime::Forms> m_forms;
};

// Runs before each test function and data row. The current folder is moved before the screens are
// declared, so that a relative name such as 731.dat means the file in the temporary folder.
void LauncherAccessibilityTest::init()
{
    QVERIFY(m_folder.isValid());
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_folder.path());
    m_services = std::make_unique<runtime::RecordingServices>(launcher::programTitle());
    runtime::setUpScreens();
    m_forms = std::make_unique<runtime::Forms>(*m_services);
    launcher::declareScreens(*m_forms);
}

void LauncherAccessibilityTest::cleanup()
{
    // The forms were built on a reference to the services, so they have to go first.
    m_forms.reset();
    m_services.reset();
    // Leaves the temporary folder before m_folder removes it at the end of the program.
    QDir::setCurrent(m_previousFolder);
}

void LauncherAccessibilityTest::screensButtonsAndLabelsExposeTheirTexts_data()
{
    QTest::addColumn<QString>("screen");
    for (const QString& name : everyScreen())
        QTest::newRow(qPrintable(name)) << name;
}

// Compares what Qt reports with the widget's own text, so captions can change without a change
// here.
void LauncherAccessibilityTest::screensButtonsAndLabelsExposeTheirTexts()
{
    QFETCH(QString, screen);
    runtime::Screen* s = m_forms->show(screen);
    QVERIFY(s);

    QVERIFY(accessible(s));
    QCOMPARE(accessible(s)->role(), QAccessible::Window);
    // Without this check an untitled screen would pass, as two empty texts compare equal.
    QVERIFY(!s->windowTitle().isEmpty());
    QCOMPARE(accessibleName(s), s->windowTitle());

    for (QPushButton* button : s->findChildren<QPushButton*>()) {
        const QString name = accessibleName(button);
        QCOMPARE(name, runtime::plainCaption(button->text()));
        // Checked apart from the comparison above: if plainCaption itself let the marker through
        // or gave nothing, both sides would still be equal.
        QVERIFY2(!name.isEmpty() && !name.contains(u'&'), qPrintable(name));
        QCOMPARE(accessible(button)->role(), QAccessible::Button);
    }
    for (QLabel* label : s->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue; // a picture
        const QString name = accessibleName(label);
        // Only the end has to match, so a name may carry something before the label's text. The
        // failure message shows both, with a bar between them.
        QVERIFY2(name.endsWith(label->text()), qPrintable(name + u'|' + label->text()));
    }
}

// The menu bar and each menu read out their entries as the learner sees them, without the
// access-key marker.
void LauncherAccessibilityTest::menusAndEntriesAreNamedByTheirCaptions()
{
    runtime::Screen* menu = m_forms->show(QStringLiteral("MainMenu"));
    auto* bar = menu->findChild<QMenuBar*>();
    QVERIFY(bar);
    QAccessibleInterface* barAccess = accessible(bar);
    QVERIFY(barAccess);
    QCOMPARE(barAccess->role(), QAccessible::MenuBar);
    // Equal counts let the loop below use one index for both the actions and their accessible
    // children.
    QCOMPARE(barAccess->childCount(), int(bar->actions().size()));

    int entries = 0;
    for (int i = 0; i < barAccess->childCount(); ++i) {
        QAction* title = bar->actions().at(i);
        QAccessibleInterface* item = barAccess->child(i);
        QVERIFY(item);
        QCOMPARE(item->text(QAccessible::Name), runtime::plainCaption(title->text()));

        QMenu* popup = title->menu();
        // A title without a menu fails here, so the bar may hold no plain command.
        QVERIFY(popup);
        QAccessibleInterface* popupAccess = accessible(popup);
        QVERIFY(popupAccess);
        // As with the bar, the counts must agree before actions and children are paired by index.
        QCOMPARE(popupAccess->childCount(), int(popup->actions().size()));
        for (int j = 0; j < popupAccess->childCount(); ++j) {
            const QString name = popupAccess->child(j)->text(QAccessible::Name);
            QCOMPARE(name, runtime::plainCaption(popup->actions().at(j)->text()));
            // An entry without a caption fails here, even though it equals its own empty caption.
            QVERIFY2(!name.isEmpty() && !name.contains(u'&'), qPrintable(name));
            ++entries;
        }
    }
    // Ten modules to start, ten reports, About and Quit.
    QCOMPARE(entries, 22);
}

// The report's box is announced by name, and its text is what View Results read.
void LauncherAccessibilityTest::resultsBoxIsNamedAndReadsTheFile()
{
    QFile file(QStringLiteral("731.dat"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Student 7\r\n54\r\n");
    // Closing writes out what is buffered, so the whole file is on disk before the click below
    // reads it.
    file.close();

    auto* screen =
        qobject_cast<launcher::ReportScreen*>(m_forms->show(QStringLiteral("Report731")));
    QVERIFY(screen);
    launcher::ReportTextBox* box = screen->textBox();
    QAccessibleInterface* boxAccess = accessible(box);
    QVERIFY(boxAccess);
    QCOMPARE(boxAccess->role(), QAccessible::EditableText);
    QCOMPARE(boxAccess->text(QAccessible::Name), QStringLiteral("Results"));

    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdViewResults")),
                      Qt::LeftButton);
    // The click just starts the read. The wait runs the event loop until the screen has the whole
    // file, so the text is not looked at too early.
    QTRY_VERIFY(!screen->isReading());
    QAccessibleTextInterface* text = boxAccess->textInterface();
    QVERIFY(text);
    // The count is taken after the read, so the range from 0 covers all the text then in the box.
    const QString read = text->text(0, text->characterCount());
    QVERIFY2(read.contains(QLatin1String("Student 7")) && read.contains(QLatin1String("54")),
             qPrintable(read));
}

// Each row names a screen, a button on it, the key to press and the one screen that must be left
// visible. Qt reports Return and the keypad's Enter as different keys, which is why the splash has
// a row for both.
void LauncherAccessibilityTest::focusedButtonAnswersSpaceAndEnter_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shownAfter");
    const QString menu = QStringLiteral("MainMenu");
    QTest::newRow("splash OK, Space") << "Logo"
                                      << "cmdOK" << int(Qt::Key_Space) << menu;
    QTest::newRow("splash OK, Return") << "Logo"
                                       << "cmdOK" << int(Qt::Key_Return) << menu;
    QTest::newRow("splash OK, keypad Enter") << "Logo"
                                             << "cmdOK" << int(Qt::Key_Enter) << menu;
    QTest::newRow("About OK, Space") << "ABOUT"
                                     << "Command1" << int(Qt::Key_Space) << menu;
    QTest::newRow("About OK, Return") << "ABOUT"
                                      << "Command1" << int(Qt::Key_Return) << menu;
    QTest::newRow("Close Report, Space") << "Report731"
                                         << "cmdCloseReport" << int(Qt::Key_Space) << menu;
    QTest::newRow("Close Report, Return") << "Report731"
                                          << "cmdCloseReport" << int(Qt::Key_Return) << menu;
}

void LauncherAccessibilityTest::focusedButtonAnswersSpaceAndEnter()
{
    QFETCH(QString, screen);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, shownAfter);
    // About and the reports are opened over the main menu, which must be what remains after them.
    // The splash is shown alone, since its button has to bring up the menu by itself.
    if (screen != QLatin1String("Logo"))
        m_forms->show(QStringLiteral("MainMenu"));
    runtime::Screen* shown = m_forms->show(screen);
    // Qt gives a widget the keyboard focus only in the active window, so hasFocus below would fail
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(shown));
    auto* push = shown->findChild<QPushButton*>(button);
    QVERIFY(push);
    push->setFocus(Qt::TabFocusReason);
    QVERIFY(push->hasFocus());

    QTest::keyClick(push, Qt::Key(key));
    // The press may take effect after keyClick returns, so the hiding is waited for.
    QTRY_VERIFY(!m_forms->isVisible(screen));
    // Comparing the whole list also catches a second screen left open.
    QCOMPARE(m_forms->visibleScreens(), QStringList{shownAfter});
    QVERIFY(m_services->messages.isEmpty());
}

QTEST_MAIN(LauncherAccessibilityTest)
#include "tst_launcher_accessibility.moc"
