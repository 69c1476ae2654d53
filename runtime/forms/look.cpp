// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/forms/look.h"

#include <QApplication>

#include <cmath>

namespace runtime {

QRect pixelRect(const Twips& place)
{
    return QRect(pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height));
}

QSize pixelSize(int widthTwips, int heightTwips)
{
    return QSize(pixels(widthTwips), pixels(heightTwips));
}

namespace {

QColor fixedColour(DesignColour value)
{
    return QColor(int(value & 0xffu), int((value >> 8) & 0xffu), int((value >> 16) & 0xffu));
}

struct SystemColour
{
    QPalette::ColorRole role;
    DesignColour classic; // its value in the classic light scheme, &H00BBGGRR&
};

SystemColour systemColour(DesignColour value)
{
    switch (value & 0xffu) {
    case 0x05: // window
        return {QPalette::Base, 0x00ffffffu};
    case 0x08: // window text
        return {QPalette::Text, 0x00000000u};
    case 0x0f: // button face
        return {QPalette::Button, 0x00c0c0c0u};
    case 0x12: // button text
        return {QPalette::ButtonText, 0x00000000u};
    default: // any other: the colour of dialogs
        return {QPalette::Window, 0x00c0c0c0u};
    }
}

} // namespace

QColor colour(DesignColour value, DesignColour against, const QPalette& palette)
{
    if (!isSystemColour(value))
        return fixedColour(value);
    const SystemColour system = systemColour(value);
    if (!isSystemColour(against))
        return fixedColour(system.classic);
    return palette.color(QPalette::Active, system.role);
}

QPalette toolkitPalette(const QWidget* widget)
{
    QPalette palette = QApplication::palette(widget);
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

QString familyFor(Face face)
{
    switch (face) {
    case Face::CourierNew:
        return QStringLiteral("Liberation Mono");
    case Face::Arial:
    case Face::MsSansSerif:
        break;
    }
    return QStringLiteral("Liberation Sans");
}

QFont font(const FontDesign& design)
{
    QFont f(familyFor(design.face));
    f.setStyleHint(design.face == Face::CourierNew ? QFont::TypeWriter : QFont::SansSerif);
    f.setPixelSize(int(std::lround(design.points * 96.0 / 72.0)));
    f.setBold(design.bold);
    f.setItalic(design.italic);
    f.setKerning(false);
    return f;
}

} // namespace runtime
