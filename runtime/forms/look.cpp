// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/forms/look.h"

#include <QApplication>

#include <cmath>

namespace runtime {

// Turns design values into Qt ones: twips into pixel rectangles and sizes, design colours into
// QColor, faces and point sizes into fonts. The functions keep no state. Screen uses them to build
// its window, and takes toolkitPalette for its menu bar.
QRect pixelRect(const Twips& place)
{
    return QRect(pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height));
}

QSize pixelSize(int widthTwips, int heightTwips)
{
    return QSize(pixels(widthTwips), pixels(heightTwips));
}

QColor colour(DesignColour value, const QPalette& palette)
{
    // The top bit marks a system colour, whose low byte picks the palette role.
    if (value & 0x80000000u) {
        switch (value & 0xffu) {
        case 0x05:
            return palette.color(QPalette::Active, QPalette::Base);
        case 0x08:
            return palette.color(QPalette::Active, QPalette::Text);
        case 0x0f:
            return palette.color(QPalette::Active, QPalette::Button);
        case 0x12:
            return palette.color(QPalette::Active, QPalette::ButtonText);
        default:
            return palette.color(QPalette::Active, QPalette::Window);
        }
    }
    // Red is the lowest byte: 0x00808000 gives red 0, green 0x80 and blue 0x80, a teal.
    return QColor(int(value & 0xffu), int((value >> 8) & 0xffu), int((value >> 16) & 0xffu));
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
    // A point is 1/72 inch, so at 96 dpi 12 points give 16 pixels; 8 points give 10.67, rounded to
    // 11.
    f.setPixelSize(int(std::lround(design.points * 96.0 / 72.0)));
    f.setBold(design.bold);
    f.setItalic(design.italic);
    f.setKerning(false);
    return f;
}

} // namespace runtime
