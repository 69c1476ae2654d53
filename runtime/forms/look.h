// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/design.h"

#include <QColor>
#include <QFont>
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

// The toolkit's own palette for `widget`, marked as set in every role, so the widget keeps
// the desktop's look instead of inheriting the colours of the screen it stands on.
QPalette toolkitPalette(const QWidget* widget);

// The one place where design faces meet installed ones: the sans-serif faces map to
// Liberation Sans, Courier New to Liberation Mono (metric-compatible with Arial and
// Courier New, so texts keep their width). Sizes are set in pixels at the 96-dpi
// baseline, so a label's text takes the room the design gave it whatever the screen's
// logical dpi.
QFont font(const FontDesign& design);
QString familyFor(Face face);

} // namespace runtime
