// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/core/identity.h"
#include "launcher/core/moduletable.h"
#include "launcher/screens/launcherscreens.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/screen.h"
#include "runtime/forms/screensetup.h"
#include "runtime/testing/recordingservices.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

using launcher::Module;

// Drives the splash, the main menu and the About box by clicks, keys and frame closing, and checks
// the outcome through the starts, messages and end requests that the recording services collect.
// New services and a new Forms are made by init() for each test and data row, so the counts begin
// at zero. Tests of menu entries first call openMainMenu() and then fetch entries by object name
// with action(), which looks only in a main menu already loaded. A slot ending in _data supplies
// the rows of the slot it is named after.
class MainMenuTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void splashIsCentredAndItsOkLeadsToTheMainMenu();
    void closingTheSplashFrameLeadsToTheMainMenu();
    void menusFollowTheModuleTable();
    void subjectModuleEntryStartsItsProgram_data();
    void subjectModuleEntryStartsItsProgram();
    void eachClickStartsAnotherCopy();
    void moduleThatCannotStartIsNamedAndTheLauncherGoesOn();
    void keyboardReachesEveryMenu_data();
    void keyboardReachesEveryMenu();
    void aboutIsModelessAndItsOkOnlyHidesIt();
    void quitSaysFarewellThenEnds_data();
    void quitSaysFarewellThenEnds();

private:
    runtime::Screen* openMainMenu();
    QAction* action(const QString& name) const;

    std::unique_ptr<runtime::RecordingServices> m_services;
    std::unique_ptr<runtime::Forms> m_forms;
};

void MainMenuTest::init()
{
    m_services = std::make_unique<runtime::RecordingServices>(launcher::programTitle());
    runtime::setUpScreens();
    m_forms = std::make_unique<runtime::Forms>(*m_services);
    launcher::declareScreens(*m_forms);
}

void MainMenuTest::cleanup()
{
    // The same order as in reverse construction: Forms was given a reference to the services, so
    // they must outlive it.
    m_forms.reset();
    m_services.reset();
}

runtime::Screen* MainMenuTest::openMainMenu()
{
    runtime::Screen* menu = m_forms->show(QStringLiteral("MainMenu"));
    // QVERIFY returns without a value and so cannot be used in a function that returns a pointer.
    // A late window gives a warning and the test goes on, since triggering an action does not need
    // it on the screen.
    if (!QTest::qWaitForWindowExposed(menu))
        qWarning("the main menu was not exposed");
    return menu;
}

// Gives null when the main menu is not loaded or has no such entry. The tests use the result
// unchecked, so openMainMenu() has to come first and the name must match the module table or
// buildMenus() exactly.
QAction* MainMenuTest::action(const QString& name) const
{
    runtime::Screen* menu = m_forms->loaded(QStringLiteral("MainMenu"));
    return menu ? menu->findChild<QAction*>(name) : nullptr;
}

void MainMenuTest::splashIsCentredAndItsOkLeadsToTheMainMenu()
{
    runtime::Screen* logo = m_forms->show(QStringLiteral("Logo"));
    QVERIFY(QTest::qWaitForWindowExposed(logo));
    QCOMPARE(logo->windowTitle(), QStringLiteral("Kestrune Development"));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    QCOMPARE(logo->minimumSize(), logo->maximumSize());
    // The whole screen is measured, not the area left free by task bars, so the splash has to be
    // centred on the former.
    const QRect area = logo->screen()->geometry();
    // QRect::center() gives whole pixels, so odd and even sizes can disagree by one; two are
    // allowed.
    QVERIFY(qAbs(logo->frameGeometry().center().x() - area.center().x()) <= 2);
    QVERIFY(qAbs(logo->frameGeometry().center().y() - area.center().y()) <= 2);

    // The key goes to the window and not to the button, so this also covers the access key of OK.
    QTest::keyClick(logo, Qt::Key_O, Qt::AltModifier);
    // The splash has to be unloaded, not just hidden as the About box is.
    QTRY_VERIFY(!m_forms->isLoaded(QStringLiteral("Logo")));
    QCOMPARE(m_forms->visibleScreens(), QStringList{QStringLiteral("MainMenu")});
    runtime::Screen* menu = m_forms->loaded(QStringLiteral("MainMenu"));
    QCOMPARE(menu->windowTitle(), QStringLiteral("Main Menu - Kestrune Development"));
    QVERIFY(menu->windowState() & Qt::WindowMaximized);
    QVERIFY(m_services->messages.isEmpty());
}

void MainMenuTest::closingTheSplashFrameLeadsToTheMainMenu()
{
    runtime::Screen* logo = m_forms->show(QStringLiteral("Logo"));
    QVERIFY(QTest::qWaitForWindowExposed(logo));
    // Closing the window handle takes the path of the frame's own close button. The handle exists
    // only once the window has been created, which the wait above ensures.
    logo->windowHandle()->close();
    QTRY_VERIFY(!m_forms->isLoaded(QStringLiteral("Logo")));
    QVERIFY(m_forms->isVisible(QStringLiteral("MainMenu")));
    // Closing this frame is not quitting, unlike closing the main menu's.
    QCOMPARE(m_services->endRequests, 0);
}

void MainMenuTest::menusFollowTheModuleTable()
{
    runtime::Screen* screen = openMainMenu();
    const QList<QAction*> bar = screen->findChild<QMenuBar*>()->actions();
    QStringList menus;
    for (QAction* menu : bar)
        menus.append(menu->objectName() + u'=' + menu->text());
    // Fixes the number and order of the menus. The lookups from at(0) to at(3) below rely on it,
    // and a failed comparison leaves the test before they run.
    QCOMPARE(menus,
             (QStringList{QStringLiteral("SubjectModulesMenu=&Subject Modules"),
                          QStringLiteral("ProgressReportsMenu=&Progress Reports"),
                          QStringLiteral("AboutMenu=&About"), QStringLiteral("ExitMenu=E&xit")}));

    QStringList starts;
    QStringList reports;
    QStringList expectedStarts;
    QStringList expectedReports;
    for (QAction* entry : bar.at(0)->menu()->actions())
        starts.append(entry->objectName() + u'=' + entry->text());
    for (QAction* entry : bar.at(1)->menu()->actions())
        reports.append(entry->objectName() + u'=' + entry->text());
    // The expected lists come from the same table in the same order as buildMenus() reads it.
    // Reordering the table therefore passes, while a missing, doubled or swapped entry fails.
    for (const Module& m : launcher::modules()) {
        expectedStarts.append(m.startMenuName + u'=' + m.startMenuCaption);
        expectedReports.append(m.reportMenuName + u'=' + m.reportMenuCaption);
    }
    QCOMPARE(starts, expectedStarts);
    QCOMPARE(reports, expectedReports);
    QCOMPARE(bar.at(2)->menu()->actions().size(), 1);
    QCOMPARE(action(QStringLiteral("AboutKestruneDevelopmentMenu"))->text(),
             QStringLiteral("About &Kestrune Development"));
    QCOMPARE(bar.at(3)->menu()->actions().size(), 1);
    QCOMPARE(action(QStringLiteral("QuitWordmereLevelIMenu"))->text(),
             QStringLiteral("&Quit Wordmere Level I"));
    for (QAction* menu : bar) {
        for (QAction* entry : menu->menu()->actions()) {
            // An entry with a shortcut would fire without its menu being open; these are reached
            // through access keys alone.
            QVERIFY(entry->shortcut().isEmpty());
            QVERIFY(!entry->isCheckable());
            QVERIFY(entry->isEnabled());
        }
    }
}

void MainMenuTest::subjectModuleEntryStartsItsProgram_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("programFile");
    for (const Module& m : launcher::modules())
        QTest::newRow(qPrintable(m.startMenuName)) << m.startMenuName << m.programFile;
}

void MainMenuTest::subjectModuleEntryStartsItsProgram()
{
    QFETCH(QString, entry);
    QFETCH(QString, programFile);
    openMainMenu();
    action(entry)->trigger();
    // The list must hold exactly one start, with the number that startModule() passes. The extra
    // parentheses keep the preprocessor from splitting the type at its comma.
    QCOMPARE(m_services->started, (QList<QPair<QString, int>>{{programFile, 1}}));
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(m_forms->visibleScreens(), QStringList{QStringLiteral("MainMenu")});
}

void MainMenuTest::eachClickStartsAnotherCopy()
{
    openMainMenu();
    action(QStringLiteral("Wordmere731HomonymsMenu"))->trigger();
    action(QStringLiteral("Wordmere731HomonymsMenu"))->trigger();
    // Two equal records show that the launcher does not look for a copy already running.
    QCOMPARE(m_services->started, (QList<QPair<QString, int>>{{QStringLiteral("731.exe"), 1},
                                                              {QStringLiteral("731.exe"), 1}}));
}

void MainMenuTest::moduleThatCannotStartIsNamedAndTheLauncherGoesOn()
{
    openMainMenu();
    // While this text is set, a start fails with it as the error's message; clearing it below lets
    // starts succeed again.
    m_services->startFailure = QStringLiteral("The program \"735\" was not found.");
    action(QStringLiteral("Wordmere735PrefixandSuffixMenu"))->trigger();
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages.at(0).caption, QStringLiteral("Wordmere Level I"));
    // The module's title fills the first place of startModule()'s message and the error's own text
    // the second, which brings its own full stop.
    QCOMPARE(m_services->messages.at(0).text,
             QStringLiteral("The subject module Wordmere 735 Prefix and Suffix could not be "
                            "started. The program \"735\" was not found."));
    QCOMPARE(m_services->endRequests, 0);

    // The launcher goes on: the next entry starts its module.
    m_services->startFailure.clear();
    action(QStringLiteral("Wordmere731HomonymsMenu"))->trigger();
    // The failed start left no record, so the single one belongs to module 731, and the message
    // count stays at the one from before.
    QCOMPARE(m_services->started.size(), 1);
    QCOMPARE(m_services->messages.size(), 1);
}

void MainMenuTest::keyboardReachesEveryMenu_data()
{
    QTest::addColumn<Qt::Key>("menuKey");
    QTest::addColumn<Qt::Key>("entryKey");
    // A row fills either this column or the next; an empty one is not checked.
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("shown");

    QTest::newRow("Subject Modules, Homonyms") << Qt::Key_S << Qt::Key_H << "731.exe"
                                               << "";
    // Program names are compared just as the table gives them, so 731 has its extension here and
    // 739 has none.
    QTest::newRow("Subject Modules, Subjects And Predicates II") << Qt::Key_S << Qt::Key_E << "739"
                                                                 << "";
    QTest::newRow("Progress Reports, Prefix and Suffix") << Qt::Key_P << Qt::Key_R << ""
                                                         << "Report735";
    QTest::newRow("Progress Reports, Subjects and Predicates II") << Qt::Key_P << Qt::Key_D << ""
                                                                  << "Report739";
    // The keys follow the ampersands in the captions: A from "&About" opens the menu, and K from
    // "About &Kestrune Development" picks the entry.
    QTest::newRow("About") << Qt::Key_A << Qt::Key_K << ""
                           << "ABOUT";
}

void MainMenuTest::keyboardReachesEveryMenu()
{
    QFETCH(Qt::Key, menuKey);
    QFETCH(Qt::Key, entryKey);
    QFETCH(QString, started);
    QFETCH(QString, shown);
    runtime::Screen* screen = openMainMenu();
    QTest::keyClick(screen, menuKey, Qt::AltModifier);
    QMenu* popup = nullptr;
    // The assignment is part of the retried condition, so popup is set on the try that finds the
    // open menu. The second pair of parentheses marks it as intended.
    QTRY_VERIFY((popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    // An open menu takes the bare access key, so no Alt is sent, and the key must go to the popup
    // because the screen would not pass it on.
    QTest::keyClick(popup, entryKey);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    if (!started.isEmpty())
        QCOMPARE(m_services->started, (QList<QPair<QString, int>>{{started, 1}}));
    if (!shown.isEmpty())
        QTRY_VERIFY(m_forms->isVisible(shown));
}

void MainMenuTest::aboutIsModelessAndItsOkOnlyHidesIt()
{
    openMainMenu();
    action(QStringLiteral("AboutKestruneDevelopmentMenu"))->trigger();
    runtime::Screen* about = m_forms->loaded(QStringLiteral("ABOUT"));
    QVERIFY(about && about->isVisible());
    QVERIFY(!about->isModal());
    // Catches a modal window of any kind, where the line above asks only about the About box
    // itself.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(about->windowTitle(), QStringLiteral("About Kestrune Development "));
    // Reading the text as a property keeps the test independent of the label's class.
    auto* label = about->findChild<QWidget*>(QStringLiteral("Label1"));
    QCOMPARE(label->property("text").toString(), QStringLiteral("Wordmere Level I Version 1.0"));

    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(!about->isVisible());
    QVERIFY(m_forms->isLoaded(QStringLiteral("ABOUT")));

    // Two triggers in a row, one on a hidden and one on a visible box, have to bring back the same
    // object and not a second copy.
    action(QStringLiteral("AboutKestruneDevelopmentMenu"))->trigger();
    action(QStringLiteral("AboutKestruneDevelopmentMenu"))->trigger();
    QCOMPARE(m_forms->loaded(QStringLiteral("ABOUT")), about);
    QVERIFY(about->isVisible());

    QVERIFY(QTest::qWaitForWindowExposed(about));
    // The frame has to act as OK does: the box is hidden but stays loaded, and the main menu
    // remains.
    about->windowHandle()->close();
    QTRY_VERIFY(!about->isVisible());
    QVERIFY(m_forms->isLoaded(QStringLiteral("ABOUT")));
    QVERIFY(m_forms->isVisible(QStringLiteral("MainMenu")));
}

void MainMenuTest::quitSaysFarewellThenEnds_data()
{
    QTest::addColumn<bool>("throughFrame");
    QTest::newRow("Exit, Quit Wordmere Level I") << false;
    QTest::newRow("closing the main menu's frame") << true;
}

void MainMenuTest::quitSaysFarewellThenEnds()
{
    QFETCH(bool, throughFrame);
    runtime::Screen* screen = openMainMenu();
    // Starts at -1 so that a message box that never appeared differs from one shown before any end
    // request, which gives 0.
    int endsWhileShown = -1;
    m_services->onMessageBox = [&](const QString&) { endsWhileShown = m_services->endRequests; };
    if (throughFrame)
        screen->windowHandle()->close();
    else
        action(QStringLiteral("QuitWordmereLevelIMenu"))->trigger();
    // Retried because closing through the frame may reach frameClosed() only after events have
    // run.
    QTRY_COMPARE(m_services->endRequests, 1);
    QCOMPARE(endsWhileShown, 0);
    // One message on either path: ending the program must not bring up the farewell a second time.
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages.at(0).caption, QStringLiteral("Wordmere Level I"));
    const QString text = m_services->messages.at(0).text;
    QVERIFY(text.startsWith(QStringLiteral("Thanks for using Kestrune's Wordmere Level I ")));
    // The farewell has to be one running line, without breaks or the double spaces that joined
    // pieces of text can leave.
    QVERIFY(!text.contains(u'\n') && !text.contains(u'\r') && !text.contains(QStringLiteral("  ")));
    QVERIFY(text.contains(QStringLiteral(" Kestrune Development ")));
    QVERIFY(text.contains(QStringLiteral("www.kestrune.example")));
    QVERIFY(text.contains(QStringLiteral("@kestrune.example")));
}

// Runs the slots in the order of their declaration, with init() and cleanup() around each data row
// and not just around each slot.
QTEST_MAIN(MainMenuTest)
#include "tst_mainmenu.moc"
