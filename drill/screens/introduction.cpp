// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/screens/introduction.h"

#include "drill/core/catalogue.h"
#include "drill/core/look.h"
#include "drill/screens/drillprogram.h"
#include "drill/screens/drillwindow.h"
#include "runtime/forms/controls.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/services.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace drill {

namespace {

// Shows the purpose of the cycle, takes the learner's name and starts the drills. The constructor
// builds a menu, the texts, a picture and the OK button. OK writes the name into the shared run,
// unloads this screen and shows the first drill, while the menu opens the about box and leaves
// this screen up. Closing the window does not lead on to the drills but ends the program.
runtime::WindowDesign windowDesign()
{
    runtime::WindowDesign d =
        drillWindow(QString::fromLatin1(screens::Introduction), QStringLiteral("KESTRUNE PRESENTS"),
                    {1080, 2145, 7365, 3990});
    d.border = runtime::Border::FixedSingle;
    // The window opens maximised, so the width and height given above matter only once it is
    // restored.
    d.maximised = true;
    d.background = look::Teal;
    return d;
}

} // namespace

Introduction::Introduction(runtime::Forms& forms, RunState& run)
    : runtime::Screen(forms, windowDesign()), m_run(run)
{
    QMenu* aboutMenu = menuBar()->addMenu(QStringLiteral("&About"));
    aboutMenu->setObjectName(QStringLiteral("Aboutmenu"));
    QAction* aboutKestrune = aboutMenu->addAction(QStringLiteral("&About Kestrune Development"));
    aboutKestrune->setObjectName(QStringLiteral("AboutKestruneMenu"));
    // Inside the constructor `forms` means the parameter, so the lambda reaches the inherited
    // method through `this->`. It looks the screen up when the menu item is chosen, not when the
    // menu is built.
    onTriggered(aboutKestrune, [this] { this->forms().show(QString::fromLatin1(screens::About)); });

    runtime::addLabel(client(),
                      {.name = QStringLiteral("Label1"),
                       .place = {960, 120, 7095, 615},
                       .text = QStringLiteral("WORDMERE 731 HOMONYMS"),
                       .font = {.face = runtime::Face::MsSansSerif, .points = 18, .bold = true},
                       .foreground = look::Yellow,
                       .align = runtime::Align::Centre});
    runtime::addPicture(client(), QStringLiteral("Image1"), {3240, 840, 3045, 4485},
                        QStringLiteral(":/drill/introduction.svg"), false);
    runtime::addLabel(
        client(),
        {.name = QStringLiteral("Label3"),
         .place = {120, 1800, 2535, 2295},
         .text = QStringLiteral(
             "The purpose of this cycle is to teach you the meaning of a homonym, and to present "
             "a selection of very common homonyms with their definitions for proper use in "
             "sentences."),
         .font = {.face = runtime::Face::MsSansSerif, .points = 9.75, .bold = true, .italic = true},
         .foreground = look::Yellow});
    m_ok = runtime::addButton(client(), {.name = QStringLiteral("CMD_OK"),
                                         .place = {4320, 6000, 1215, 495},
                                         .caption = QStringLiteral("OK")});
    onClick(m_ok, [this] { okClicked(); });
}

void Introduction::load()
{
    // Decides where the window goes if the learner restores it from maximised.
    runtime::Forms::centre(this);
}

// The focus goes to OK, so the learner can go on from the keyboard without passing through the
// menu.
QWidget* Introduction::firstFocus() const
{
    return m_ok;
}

// The name is stored before the first drill is shown, and the score screen later reads it from the
// same run. The answer is taken as it comes: an empty name does not keep the learner from
// starting.
void Introduction::okClicked()
{
    m_run.learnerName = services().inputBox(QStringLiteral("Enter your name"),
                                            QStringLiteral("User Login"), MaxLearnerNameLength);
    // This object must still exist when unload returns, because the next line calls forms() on it.
    // The screen is unloaded and not just hidden, as the drills never lead back to it.
    forms().unload(name());
    forms().show(drillScreenName(1));
}

// Nothing of the run is kept yet, so closing the introduction ends the program.
void Introduction::frameClosed()
{
    services().endProgram();
}

} // namespace drill
