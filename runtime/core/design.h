// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The design types of the screens: places, colours and fonts as the designs write them.
// They carry no widgets; runtime/forms/look.h turns them into Qt's.
namespace runtime {

// Places and sizes are written in twips, 1440 to the inch. At the 96-dpi baseline 15
// twips make one logical pixel; Qt's device-pixel scaling takes care of high-dpi screens.
constexpr int TwipsPerPixel = 15;

constexpr int pixels(int twips)
{
    return (twips + (twips >= 0 ? TwipsPerPixel / 2 : -TwipsPerPixel / 2)) / TwipsPerPixel;
}

// A place on a screen: left, top, width and height in twips.
struct Twips
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A colour as the designs write it, &H00BBGGRR&: blue, green and red bytes from high to
// low. With the top bit set it names a system colour (&H80000005& window background,
// &H80000008& window text).
using DesignColour = unsigned int;
constexpr DesignColour WindowBackground = 0x80000005u;
constexpr DesignColour WindowText = 0x80000008u;

constexpr bool isSystemColour(DesignColour value)
{
    return (value & 0x80000000u) != 0;
}

// The faces the designs name, none of which is on a Linux desktop.
enum class Face
{
    MsSansSerif,
    Arial,
    CourierNew,
};

struct FontDesign
{
    Face face = Face::MsSansSerif;
    double points = 8.25;
    bool bold = false;
    bool italic = false;
};

} // namespace runtime
