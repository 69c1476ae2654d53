// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/forms/look.h"

#include <QApplication>
#include <QWidget>

#include <cmath>

namespace runtime {

// Turns design measures, colours and fonts into Qt's. Taking a look stores the design roles in a
// DesignLook child of the widget and applies them at once. followDesktopScheme later finds those
// children again and reapplies them, so a new desktop palette reaches the widgets without their
// design being passed again. Each role's colour comes from colour(), which weighs a value against
// its partner.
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
    // Red is in the lowest byte and blue in the third: 0x00ff8000 gives red 0, green 128, blue
    // 255.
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
    // Only the kind of `against` counts, not its shade: button text (0x12) on a fixed colour is
    // black, on a system colour the palette's ButtonText.
    if (!isSystemColour(against))
        return fixedColour(system.classic);
    return palette.color(QPalette::Active, system.role);
}

namespace {

// What a widget was given by takeDesignColours or takeToolkitLook, kept with it.
class DesignLook final : public QObject
{
    Q_OBJECT

public:
    // The widget is the parent, so it owns this object and m_widget cannot outlive its use.
    DesignLook(QWidget* widget, bool toolkit, QList<DesignRole> roles)
        : QObject(widget), m_widget(widget), m_toolkit(toolkit), m_roles(std::move(roles))
    {
        setObjectName(QStringLiteral("designLook"));
    }

    void apply() const
    {
        // System colours are the desktop's, not those of the screen the widget stands on.
        const QPalette desktop = QApplication::palette(m_widget);
        QPalette palette = m_toolkit ? desktop : m_widget->palette();
        // With every bit set, all roles count as the widget's own and none is inherited from its
        // parent.
        if (m_toolkit)
            palette.setResolveMask(~QPalette::ResolveMask(0));
        // This setColor covers all colour groups, so a named role looks the same when disabled or
        // inactive.
        for (const DesignRole& role : m_roles)
            palette.setColor(role.role, colour(role.value, role.against, desktop));
        m_widget->setPalette(palette);
    }

private:
    QWidget* m_widget;
    bool m_toolkit;
    QList<DesignRole> m_roles;
};

DesignLook* designLookOf(const QWidget* widget)
{
    // A recursive search from a window could return the look of one of its controls.
    return widget->findChild<DesignLook*>(QString(), Qt::FindDirectChildrenOnly);
}

void takeLook(QWidget* widget, bool toolkit, const QList<DesignRole>& roles)
{
    // The old look goes first, so a widget has at most one and designLookOf is unambiguous.
    delete designLookOf(widget);
    (new DesignLook(widget, toolkit, roles))->apply();
}

} // namespace

void takeDesignColours(QWidget* widget, const QList<DesignRole>& roles)
{
    takeLook(widget, false, roles);
}

void takeToolkitLook(QWidget* widget, const QList<DesignRole>& roles)
{
    takeLook(widget, true, roles);
}

void followDesktopScheme(QWidget* window)
{
    if (const DesignLook* look = designLookOf(window))
        look->apply();
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (const DesignLook* look = designLookOf(widget))
            look->apply();
    }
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
    // 8 points come to 10.67, rounded to 11 pixels.
    f.setPixelSize(int(std::lround(design.points * 96.0 / 72.0)));
    f.setBold(design.bold);
    f.setItalic(design.italic);
    f.setKerning(false);
    return f;
}

} // namespace runtime

#include "look.moc"
