// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/core/identity.h"
#include "launcher/core/moduletable.h"
#include "runtime/forms/desktopservices.h"
#include "runtime/forms/screensetup.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

// With "--answer-ok" the window answers its own OK at once and says on standard output
// what it showed: caption, then text. Tests start it that way.
void answerOkAtOnce()
{
    // Must be called before the message box opens, since that call blocks: the timer fires inside
    // the box's own event loop. Until a box is the active modal window, the function arms itself
    // again.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            answerOkAtOnce();
            return;
        }
        QTextStream out(stdout);
        out << box->windowTitle() << '\n' << box->text() << '\n';
        // Flushed before the click, because OK closes the box and lets main() end.
        out.flush();
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    runtime::setUpScreens();
    const QStringList arguments = QApplication::arguments();
    // The name the program was started under picks the module, so one program can serve several
    // modules through links: started as "737" it names module 737. An unknown name gives no module
    // and the general wording.
    const auto module = launcher::moduleForProgram(arguments.value(0));

    const QString caption = module ? module->title() : launcher::programTitle();
    const QString text =
        module ? QStringLiteral("The subject module %1 is not installed on this computer.")
                     .arg(module->title())
               : QStringLiteral("This program stands in for a subject module of %1 that is "
                                "not installed on this computer.")
                     .arg(launcher::programTitle());

    if (arguments.contains(QStringLiteral("--answer-ok")))
        answerOkAtOnce();
    runtime::DesktopServices services(caption);
    services.messageBox(text);
    return 0;
}
