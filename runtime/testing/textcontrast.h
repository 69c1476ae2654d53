// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace runtime {

// One text of a window as it is drawn: the contrast between the colour most of its box shows
// (its background) and the colour that stands out most from it (its text).
struct DrawnText
{
    QString control; // the control's object name, or its class name when it has none
    double contrast = 1;
    // The same for a control of its kind with its text as the toolkit draws it in the
    // application's colours: what the desktop's scheme itself makes of such a text.
    double toolkitContrast = 1;
};

// Every text of `window` that shows one (labels, buttons, text boxes, the menu bar), drawn
// as the window draws it, in the order they were made. Empty text boxes are given a text
// to show first.
QList<DrawnText> drawnTexts(QWidget* window);

} // namespace runtime
