// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's dialogs as a handler shows them one after another: each stands over the
// screen the handler belongs to.
#include "runtime/forms/desktopservices.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/screen.h"
#include "runtime/forms/screensetup.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// One answered message box. Parent and centre are noted while the box is still up, because the
// checks run after it has been accepted.
struct ShownBox
{
    QWidget* parent = nullptr;
    QPoint centre;
};

} // namespace

class DesktopDialogsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { runtime::setUpScreens(); }
    void everyMessageOfOneHandlerStandsOverItsScreen();
};

void DesktopDialogsTest::everyMessageOfOneHandlerStandsOverItsScreen()
{
    runtime::DesktopServices services(QStringLiteral("Program"));
    runtime::Forms forms(services);
    forms.declare(QStringLiteral("DRILL"), [](runtime::Forms& f) {
        return new runtime::Screen(f, {.name = QStringLiteral("DRILL"),
                                       .caption = QStringLiteral("Drill"),
                                       .place = {1140, 1530, 7365, 3990}});
    });
    runtime::Screen* screen = forms.show(QStringLiteral("DRILL"));
    QVERIFY(QTest::qWaitForWindowActive(screen));

    // Each box is answered as soon as it is shown.
    QList<ShownBox> shown;
    QTimer answer;
    // messageBox() does not return until its box is answered, so the answer has to come from a
    // timer that fires in the box's own event loop. The timer repeats, so it serves the boxes one
    // after another, and it must be running before the first one opens.
    connect(&answer, &QTimer::timeout, this, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no message box up, or one not yet shown, there is nothing to answer; the next tick,
        // 10 ms later, looks again.
        if (!box || !box->isVisible())
            return;
        shown.append({box->parentWidget(), box->frameGeometry().center()});
        box->accept();
    });
    answer.start(10);
    const QStringList messages{
        QStringLiteral("(1) Clever! Good Answer!"),
        QStringLiteral("(2) You must attempt to answer the question in order to check the answer! "
                       "You have not entered anything as an answer!"),
        QStringLiteral("(3) Right Answer! Excellent!")};
    for (const QString& message : messages)
        services.messageBox(message);

    // Equal counts mean that no message went by without a recorded box and none was recorded
    // twice.
    QCOMPARE(shown.size(), messages.size());
    for (const ShownBox& box : std::as_const(shown)) {
        QCOMPARE(box.parent, screen);
        // manhattanLength() adds the two offsets: 1 pixel across and 1 down gives 2 and passes, 2
        // across and 1 down gives 3 and fails. The margin absorbs the rounding of centres between
        // odd and even sizes.
        QVERIFY2((box.centre - screen->frameGeometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("a box stands at %1,%2, its screen's centre is %3,%4")
                                .arg(box.centre.x())
                                .arg(box.centre.y())
                                .arg(screen->frameGeometry().center().x())
                                .arg(screen->frameGeometry().center().y())));
    }
}

QTEST_MAIN(DesktopDialogsTest)
#include "tst_desktopdialogs.moc"
