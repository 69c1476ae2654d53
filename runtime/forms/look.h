#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

namespace runtime {

// Places and sizes are written in twips, 1440 to the inch. At the 96-dpi baseline 15
// twips make one logical pixel; Qt's device-pixel scaling takes care of high-dpi screens.
constexpr int TwipsPerPixel = 15;

constexpr int pixels(int twips)
{
    return (twips + (twips >= 0 ? TwipsPerPixel / 2 : -TwipsPerPixel / 2)) / TwipsPerPixel;
}

struct Twips
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

QRect pixelRect(const Twips& place);
QSize pixelSize(int widthTwips, int heightTwips);

// A colour as the designs write it, &H00BBGGRR&: blue, green and red bytes from high to
// low. With the top bit set it names a system colour (&H80000005& window background,
// &H80000008& window text), taken from the palette.
using DesignColour = quint32;
QColor colour(DesignColour value, const QPalette& palette);
constexpr DesignColour WindowBackground = 0x80000005u;
constexpr DesignColour WindowText = 0x80000008u;

// The faces the designs name, none of which is on a Linux desktop.
enum class Face
{
    MsSansSerif,
    Arial,
    CourierNew,
};

struct FontSpec
{
    Face face = Face::MsSansSerif;
    double points = 8.25;
    bool bold = false;
    bool italic = false;
};

// The one place where design faces meet installed ones: the sans-serif faces map to
// Liberation Sans, Courier New to Liberation Mono (metric-compatible with Arial and
// Courier New, so texts keep their width). Sizes are set in pixels at the 96-dpi
// baseline, so a label's text takes the room the design gave it whatever the screen's
// logical dpi.
QFont font(const FontSpec& spec);
QString familyFor(Face face);

} // namespace runtime
