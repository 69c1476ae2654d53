// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/screens/thanks.h"

#include "drill/core/look.h"
#include "drill/core/resultsentry.h"
#include "drill/screens/drillprogram.h"
#include "drill/screens/drillwindow.h"
#include "runtime/core/deliverer.h"
#include "runtime/forms/controls.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/services.h"

#include <QPushButton>

namespace drill {

namespace {

// Builds the farewell window and decides when its OK, or closing its frame, may end the program.
// Both go through leave(), which ends it at once when no append is under way. Otherwise the
// learner's answer decides: the entry is kept and the program ends, or the screen waits until the
// deliverer reports how the append ended. m_asked and m_waiting carry that choice from leave() to
// leaveIfWaiting().
runtime::WindowDesign windowDesign()
{
    runtime::WindowDesign d = drillWindow(QString::fromLatin1(screens::Thanks),
                                          QStringLiteral("THANKS"), {810, 2295, 7770, 2865});
    d.border = runtime::Border::FixedSingle;
    d.background = look::Teal;
    return d;
}

} // namespace

QString Thanks::farewellText()
{
    return QStringLiteral("I hope that you have found this program to be helpful and easy to use.  "
                          "It is my personal goal to deliver quality products to all of my "
                          "customers.  Remember this \"A mind is a terrible thing to waste, feed "
                          "your mind for it is hungry for knowledge...\" Thanks for using "
                          "Kestrune.");
}

Thanks::Thanks(runtime::Forms& forms, runtime::Deliverer& deliverer)
    : runtime::Screen(forms, windowDesign()), m_deliverer(deliverer)
{
    runtime::addLabel(client(), {.name = QStringLiteral("Label1"),
                                 .place = {360, 360, 6975, 1695},
                                 .text = farewellText(),
                                 .font = {.face = runtime::Face::Arial, .points = 12},
                                 .foreground = look::Yellow});
    m_ok = runtime::addButton(client(), {.name = QStringLiteral("CMD_OK"),
                                         .place = {3240, 2160, 1215, 375},
                                         .caption = QStringLiteral("&OK"),
                                         .font = look::ScreenFont});
    onClick(m_ok, [this] { leave(); });
    // All three ways an append can end lead to the same slot, so a learner who chose to wait is
    // not left waiting when the entry is kept or lost instead of saved.
    connect(&m_deliverer, &runtime::Deliverer::appended, this, &Thanks::leaveIfWaiting);
    connect(&m_deliverer, &runtime::Deliverer::kept, this, &Thanks::leaveIfWaiting);
    connect(&m_deliverer, &runtime::Deliverer::lost, this, &Thanks::leaveIfWaiting);
}

void Thanks::leave()
{
    if (m_deliverer.appendUnderWay()) {
        if (!m_asked) {
            // Set before asking, so a further leave() does not ask again. An OK clicked while
            // waiting skips the question and leaves now.
            m_asked = true;
            m_waiting = !services().question(
                QStringLiteral("The results are still being saved to %1. Leave now? They are then "
                               "kept on this computer and will be added to %1 as soon as the "
                               "results folder can be reached.")
                    .arg(QString::fromLatin1(ResultsFileName)));
            if (m_waiting)
                return;
        }
        // Must come before endProgram(): the unfinished entry goes to the outbox first.
        m_deliverer.keepUnderWay();
    }
    services().endProgram();
}

// The learner chose to leave once the entry is saved: it is, or it is kept.
void Thanks::leaveIfWaiting()
{
    // Appends also end while nobody is waiting to leave; without this check such an end would
    // close the program.
    if (m_waiting)
        services().endProgram();
}

QWidget* Thanks::firstFocus() const
{
    return m_ok;
}

// Closing the farewell through its frame is taken as its OK.
void Thanks::frameClosed()
{
    leave();
}

} // namespace drill
