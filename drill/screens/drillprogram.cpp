// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/screens/drillprogram.h"

#include "drill/core/catalogue.h"
#include "drill/screens/aboutbox.h"
#include "drill/screens/drillscreen.h"
#include "drill/screens/introduction.h"
#include "drill/screens/kestrunelogo.h"
#include "drill/screens/scorescreen.h"
#include "drill/screens/thanks.h"
#include "runtime/forms/forms.h"

// The artwork is compiled into this static library; its resources have to be registered
// by hand, and from outside any namespace.
static void registerDrillArt()
{
    Q_INIT_RESOURCE(drill_art);
}

namespace drill {

void declareDrillScreens(runtime::Forms& forms, RunState& run, runtime::Deliverer& deliverer)
{
    // The screens name their artwork by resource paths such as :/drill/score-hand.svg, so this has
    // to happen before the first screen is built.
    registerDrillArt();
    using runtime::Forms;
    // A screen is declared as a name and a factory. The factories capture `run` and `deliverer` by
    // reference, so screens built later still work on the same answers.
    forms.declare(QString::fromLatin1(screens::Splash),
                  [](Forms& f) { return new KestruneLogo(f); });
    forms.declare(QString::fromLatin1(screens::Introduction),
                  [&run](Forms& f) { return new Introduction(f, run); });
    forms.declare(QString::fromLatin1(screens::About), [](Forms& f) { return new AboutBox(f); });
    forms.declare(QString::fromLatin1(screens::Thanks),
                  [&deliverer](Forms& f) { return new Thanks(f, deliverer); });
    for (const DrillEntry& entry : drills()) {
        // `entry` is a reference, so the capture binds to the element of drills() and not to the
        // loop variable. DrillScreen keeps that reference too, so the entries have to outlive the
        // screens.
        forms.declare(drillScreenName(entry.number),
                      [&run, &entry](Forms& f) { return new DrillScreen(f, run, entry); });
    }
    forms.declare(QString::fromLatin1(screens::Score),
                  [&run, &deliverer](Forms& f) { return new ScoreScreen(f, run, deliverer); });
}

} // namespace drill
