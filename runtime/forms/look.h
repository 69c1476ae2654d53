// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/design.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QRect>
#include <QString>

class QWidget;

namespace runtime {

QRect pixelRect(const Twips& place);
QSize pixelSize(int widthTwips, int heightTwips);

// A design colour as it shows against `against`, the design colour it is paired with: the
// colour behind a text, or the text on a background. A fixed colour is itself. A system
// colour is the desktop's (from `palette`) where its partner is a system colour too, so the
// pair follows the desktop's scheme as a whole; where its partner is a colour the screen
// fixes, it is the system colour's classic light-scheme value (window text black, window
// white), so that the pair keeps the contrast it was designed with in any desktop scheme.
QColor colour(DesignColour value, DesignColour against, const QPalette& palette);

// One palette role a control takes from its design: `value` shown against `against`.
struct DesignRole
{
    QPalette::ColorRole role;
    DesignColour value;
    DesignColour against;
};

// Gives `widget` the colours of its design in `roles`; the roles it does not name it takes
// from the screen it stands on. followDesktopScheme gives them again.
void takeDesignColours(QWidget* widget, const QList<DesignRole>& roles);

// Gives `widget` the desktop's own look, every role set, so that it does not take the
// colours of the screen it stands on; `roles` of its design go over it. followDesktopScheme
// gives it again.
void takeToolkitLook(QWidget* widget, const QList<DesignRole>& roles = {});

// Gives `window` and every control in it their colours again from the desktop's palette of
// now: a screen calls it when the desktop's colour scheme changes.
void followDesktopScheme(QWidget* window);

// The one place where design faces meet installed ones: the sans-serif faces map to
// Liberation Sans, Courier New to Liberation Mono (metric-compatible with Arial and
// Courier New, so texts keep their width). Sizes are set in pixels at the 96-dpi
// baseline, so a label's text takes the room the design gave it whatever the screen's
// logical dpi.
QFont font(const FontDesign& design);
QString familyFor(Face face);

} // namespace runtime
