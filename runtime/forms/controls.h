// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/forms/look.h"

#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace runtime {

enum class Align
{
    Left,
    Centre,
    Right,
};

struct LabelDesign
{
    QString name;
    Twips place;
    QString text;
    FontDesign font;
    DesignColour foreground = WindowText;
    std::optional<DesignColour> background; // none: transparent
    Align align = Align::Left;
    bool border = false; // thin single line
    bool wordWrap = true;
};

struct TextBoxDesign
{
    QString name;
    Twips place;
    // The most characters the box takes (0: no limit). A character outside the Basic
    // Multilingual Plane (an emoji) counts as one, and none is ever cut in half.
    int maxLength = 0;
    FontDesign font;
    DesignColour foreground = WindowText;
    DesignColour background = WindowBackground;
};

struct ButtonDesign
{
    QString name;
    Twips place;
    QString caption;                // "&" marks the access key
    std::optional<FontDesign> font; // none: the screen's
};

// Controls at their design places on `parent` (a screen's client area). They take the
// parent's font unless their design names one. Labels never take the focus.
QLabel* addLabel(QWidget* parent, const LabelDesign& design);
QLineEdit* addTextBox(QWidget* parent, const TextBoxDesign& design);
QPushButton* addButton(QWidget* parent, const ButtonDesign& design);
// A picture stretched to fill its box, or shown at its own size from the box's corner.
QLabel* addPicture(QWidget* parent, const QString& name, const Twips& place,
                   const QString& resource, bool stretch);

// A caption without its access-key marker, for accessible names: "&NEXT" gives "NEXT".
QString plainCaption(const QString& caption);

} // namespace runtime
