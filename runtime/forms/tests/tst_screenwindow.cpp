// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A screen's window as the window system treats it: a screen whose design has no minimise
// button does not stay minimised; a screen designed maximised covers its screen's available
// area even where the window manager leaves it at another size.
#include "runtime/forms/controls.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/screen.h"
#include "runtime/forms/screensetup.h"
#include "runtime/testing/recordingservices.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlatformSurfaceEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Records the size of a window at the moment its window-system surface is made.
class SurfaceWatcher : public QObject
{
public:
    // The watched window is also the QObject parent, so the watcher is deleted with it and the
    // test need not keep a pointer.
    SurfaceWatcher(QWidget* window, QSize& sizeWhenMade)
        : QObject(window), m_window(window), m_sizeWhenMade(sizeWhenMade)
    {}

    // A PlatformSurface event is sent both when a surface is made and when it is about to be
    // destroyed; only the first kind is recorded. If a window's surface is made anew, the later
    // size replaces the earlier one.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated)
            m_sizeWhenMade = m_window->size();
        // False lets the event go on to the window, so watching does not change what the window
        // does.
        return false;
    }

private:
    QWidget* m_window;
    // Refers to a variable of the test, which reads the result there after the window is shown.
    QSize& m_sizeWhenMade;
};

} // namespace

// The tests that show a window declare a factory under a name and let Forms::show() build the
// screen through it, so each starts with a fresh Forms and a fresh screen.
class ScreenWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { runtime::setUpScreens(); }
    // Qt Test pairs a slot with the one of the same name ending in _data, and runs it once for
    // each row added there. Renaming one without the other breaks the pair.
    void minimisedScreenComesBackOnlyWithoutMinimiseButton_data();
    void minimisedScreenComesBackOnlyWithoutMinimiseButton();
    void titleBarButtonsFollowTheDesign_data();
    void titleBarButtonsFollowTheDesign();
    void maximisedScreenCoversAreaItself_data();
    void maximisedScreenCoversAreaItself();
    void windowIsMadeAtItsOwnSize_data();
    void windowIsMadeAtItsOwnSize();
    void screenShownAgainKeepsItsPlaceFocusAndText();
};

// Here comesBack is the opposite of minButton in each row; controlBox differs between the first
// two rows to show that it does not decide the matter.
void ScreenWindowTest::minimisedScreenComesBackOnlyWithoutMinimiseButton_data()
{
    QTest::addColumn<bool>("controlBox");
    QTest::addColumn<bool>("minButton");
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("splash: no control box, no minimise button") << false << false << true;
    QTest::newRow("about box: control box, no minimise button") << true << false << true;
    QTest::newRow("drill screen: minimise button") << true << true << false;
}

void ScreenWindowTest::minimisedScreenComesBackOnlyWithoutMinimiseButton()
{
    QFETCH(bool, controlBox);
    QFETCH(bool, minButton);
    QFETCH(bool, comesBack);
    runtime::RecordingServices services(QStringLiteral("Window"));
    runtime::Forms forms(services);
    forms.declare(QStringLiteral("WINDOW"), [&](runtime::Forms& f) {
        auto* screen = new runtime::Screen(f, {.name = QStringLiteral("WINDOW"),
                                               .caption = QStringLiteral("Window"),
                                               .place = {0, 0, 4000, 2000},
                                               .border = runtime::Border::FixedSingle,
                                               .controlBox = controlBox,
                                               .minButton = minButton,
                                               .maxButton = false});
        runtime::addButton(screen->client(), {.name = QStringLiteral("cmdOK"),
                                              .place = {1200, 1200, 1215, 495},
                                              .caption = QStringLiteral("OK")});
        return screen;
    });
    runtime::Screen* screen = forms.show(QStringLiteral("WINDOW"));
    QVERIFY(QTest::qWaitForWindowExposed(screen));

    // Adding the flag to the present state minimises the window without clearing its other state
    // flags, as a window manager's own minimise button would.
    screen->setWindowState(screen->windowState() | Qt::WindowMinimized);
    if (comesBack) {
        // The screen may come back only after some events have run, so the check is repeated until
        // it holds or times out.
        QTRY_VERIFY(!(screen->windowState() & Qt::WindowMinimized));
        QVERIFY(screen->isVisible());
    } else {
        // That nothing happens cannot be polled for: a repeated check would pass at once, before a
        // restore had its chance. The wait gives one time to show itself first.
        QTest::qWait(50);
        QVERIFY(screen->windowState() & Qt::WindowMinimized);
    }
}

// On Wayland a design without a minimise button is expected to lose its whole title bar, control
// box or not; on X it keeps the title bar and lacks just the button. The "wayland-egl" row holds
// that a platform name beginning with "wayland" counts as Wayland too.
void ScreenWindowTest::titleBarButtonsFollowTheDesign_data()
{
    QTest::addColumn<bool>("controlBox");
    QTest::addColumn<bool>("minButton");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("titleBar");
    QTest::addColumn<bool>("minimiseButton");
    QTest::newRow("splash on X") << false << false << u"xcb"_s << true << false;
    QTest::newRow("splash on Wayland") << false << false << u"wayland"_s << false << false;
    QTest::newRow("about box on Wayland (EGL)")
        << true << false << u"wayland-egl"_s << false << false;
    QTest::newRow("drill screen on X") << true << true << u"xcb"_s << true << true;
    QTest::newRow("drill screen on Wayland") << true << true << u"wayland"_s << true << true;
}

void ScreenWindowTest::titleBarButtonsFollowTheDesign()
{
    QFETCH(bool, controlBox);
    QFETCH(bool, minButton);
    QFETCH(QString, platform);
    QFETCH(bool, titleBar);
    QFETCH(bool, minimiseButton);
    // The platform is passed in as a name and no window is made, so the Wayland rows can be
    // checked on whatever platform the test runs.
    const Qt::WindowFlags flags =
        runtime::screenWindowFlags({.name = u"WINDOW"_s,
                                    .border = runtime::Border::FixedSingle,
                                    .controlBox = controlBox,
                                    .minButton = minButton,
                                    .maxButton = false},
                                   platform);
    QCOMPARE(!(flags & Qt::FramelessWindowHint), titleBar);
    QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), minimiseButton);
    // No row's design has a maximise button, so the hint must be absent on either platform.
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
}

void ScreenWindowTest::maximisedScreenCoversAreaItself_data()
{
    QTest::addColumn<runtime::Border>("border");
    QTest::addColumn<bool>("withMenuBar");
    QTest::newRow("results screen: frameless") << runtime::Border::None << false;
    QTest::newRow("main menu: sizable, menu bar") << runtime::Border::Sizable << true;
    QTest::newRow("introduction: fixed single border, menu bar")
        << runtime::Border::FixedSingle << true;
}

// Checks the size twice: after the first showing, and again after the window has been put back to
// a small size behind the screen's back.
void ScreenWindowTest::maximisedScreenCoversAreaItself()
{
    QFETCH(runtime::Border, border);
    QFETCH(bool, withMenuBar);
    runtime::RecordingServices services(QStringLiteral("Window"));
    runtime::Forms forms(services);
    forms.declare(QStringLiteral("WINDOW"), [&](runtime::Forms& f) {
        auto* screen = new runtime::Screen(f, {.name = QStringLiteral("WINDOW"),
                                               .caption = QStringLiteral("Window"),
                                               .place = {600, 600, 4000, 2000},
                                               .border = border,
                                               .controlBox = border != runtime::Border::None,
                                               .maximised = true});
        if (withMenuBar)
            screen->menuBar()->addMenu(QStringLiteral("&About"));
        // Below and right of the design size, as on the screens that rely on being maximised.
        runtime::addButton(screen->client(), {.name = QStringLiteral("cmdOK"),
                                              .place = {4200, 2400, 1215, 495},
                                              .caption = QStringLiteral("OK")});
        return screen;
    });
    runtime::Screen* screen = forms.show(QStringLiteral("WINDOW"));
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    const QRect area = screen->screen()->availableGeometry();
    // frameGeometry() includes the window's frame, so a title bar has to fit inside the available
    // area as well. The size may settle only after the window system has answered, hence the
    // repeated comparison.
    QTRY_COMPARE(screen->frameGeometry(), area);

    // A window manager that does not keep it maximised and puts it back at its design size.
    screen->setWindowState(Qt::WindowNoState);
    // The maximised state is cleared first, then the size is set, so that the window is really
    // left small and off the area's corner. The screen has to notice and cover the area again
    // without another call from the test.
    screen->setGeometry(QRect(QPoint(40, 67), screen->minimumSize()));
    QTRY_COMPARE(screen->frameGeometry(), area);
    // isVisibleTo() holds as long as neither the button nor a widget between it and the screen is
    // hidden.
    QVERIFY(
        screen->client()->findChild<QPushButton*>(QStringLiteral("cmdOK"))->isVisibleTo(screen));
}

void ScreenWindowTest::windowIsMadeAtItsOwnSize_data()
{
    QTest::addColumn<runtime::Border>("border");
    QTest::newRow("farewell screen: fixed single border") << runtime::Border::FixedSingle;
    QTest::newRow("drill screen: sizable") << runtime::Border::Sizable;
}

// A window resized between being made and being mapped may be put elsewhere than its place
// by the window manager, so the window is made at its size.
void ScreenWindowTest::windowIsMadeAtItsOwnSize()
{
    QFETCH(runtime::Border, border);
    runtime::RecordingServices services(QStringLiteral("Window"));
    runtime::Forms forms(services);
    // A default QSize is invalid (-1 by -1), so the comparison at the end fails if no surface was
    // seen being made.
    QSize sizeWhenMade;
    forms.declare(QStringLiteral("WINDOW"), [&](runtime::Forms& f) {
        auto* screen = new runtime::Screen(f, {.name = QStringLiteral("WINDOW"),
                                               .caption = QStringLiteral("Window"),
                                               .place = {1140, 1530, 7365, 3990},
                                               .border = border});
        runtime::addButton(screen->client(), {.name = QStringLiteral("cmdOK"),
                                              .place = {1200, 1200, 1215, 495},
                                              .caption = QStringLiteral("OK")});
        auto* watcher = new SurfaceWatcher(screen, sizeWhenMade);
        // The filter goes on inside the factory, before show() makes the window; installed after
        // show() it would miss the event.
        screen->installEventFilter(watcher);
        return screen;
    });
    runtime::Screen* screen = forms.show(QStringLiteral("WINDOW"));
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    // At 15 twips to the pixel, 7365 / 15 = 491 and 3990 / 15 = 266. With no menu bar and the
    // button well inside, the window is just the design's client area.
    QCOMPARE(screen->size(), QSize(491, 266));
    QCOMPARE(sizeWhenMade, screen->size());
}

// A screen shown again, whose window is made anew, stands at the place it had, with the focus
// and the text the learner left in it.
void ScreenWindowTest::screenShownAgainKeepsItsPlaceFocusAndText()
{
    runtime::RecordingServices services(QStringLiteral("Window"));
    runtime::Forms forms(services);
    // Set by the factory, so it is valid only once show() has built the screen.
    QLineEdit* second = nullptr;
    forms.declare(QStringLiteral("DRILL"), [&](runtime::Forms& f) {
        auto* screen = new runtime::Screen(f, {.name = QStringLiteral("DRILL"),
                                               .caption = QStringLiteral("Drill"),
                                               .place = {1140, 1530, 7365, 3990}});
        runtime::addTextBox(screen->client(),
                            {.name = QStringLiteral("Text1"), .place = {120, 120, 2000, 375}});
        second = runtime::addTextBox(
            screen->client(), {.name = QStringLiteral("Text2"), .place = {120, 720, 2000, 375}});
        return screen;
    });
    runtime::Screen* screen = forms.show(QStringLiteral("DRILL"));
    QVERIFY(QTest::qWaitForWindowActive(screen));
    // The second box takes the focus because the first is where a first showing would put it by
    // default; a screen that lost its focus on being shown again would be found out.
    second->setFocus();
    QTest::keyClicks(second, u"buy, for"_s);
    // Read once the window is active, so it is the place where the window system actually put it,
    // not the one asked for.
    const QPoint place = screen->pos();

    forms.hide(QStringLiteral("DRILL"));
    // The same pointer means that hiding kept the screen; one built anew by the factory would have
    // empty boxes and leave the comparisons below without meaning.
    QVERIFY(forms.show(QStringLiteral("DRILL")) == screen);
    QVERIFY(QTest::qWaitForWindowActive(screen));
    QCOMPARE(screen->pos(), place);
    QCOMPARE(QApplication::focusWidget(), second);
    QCOMPARE(second->text(), u"buy, for"_s);
}

// Creates the application object before running the slots, which setUpScreens() in initTestCase()
// relies on.
QTEST_MAIN(ScreenWindowTest)
#include "tst_screenwindow.moc"
