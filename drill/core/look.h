// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/design.h"

// The colours and fonts of the drill module's screens, &H00BBGGRR&.
namespace drill::look {

constexpr runtime::DesignColour Teal = 0x00808000u;
constexpr runtime::DesignColour Black = 0x00000000u;
constexpr runtime::DesignColour Yellow = 0x0000ffffu;
constexpr runtime::DesignColour LightYellow = 0x0080ffffu;
constexpr runtime::DesignColour Green = 0x0000ff00u;
constexpr runtime::DesignColour LightGreen = 0x0080ff80u;
constexpr runtime::DesignColour LightGrey = 0x00c0c0c0u;
constexpr runtime::DesignColour White = 0x00ffffffu;

// The font every screen of the drill module sets on itself; on the drill screens the answer
// boxes, the buttons and the note labels use it.
constexpr runtime::FontDesign ScreenFont{
    .face = runtime::Face::MsSansSerif, .points = 8.25, .bold = true};

} // namespace drill::look

namespace drill {

// How a drill screen's label looks. Every label shows its text on the screen's teal,
// wrapped at word boundaries; whether it has a border is the label's own (catalogue.h).
enum class LabelStyle
{
    Plain,
    Green,
    Instruction,
    Note,
};

struct LabelLook
{
    runtime::FontDesign font;
    runtime::DesignColour text;
};

constexpr LabelLook labelLook(LabelStyle style)
{
    constexpr runtime::FontDesign Bold{.points = 9.75, .bold = true};
    constexpr runtime::FontDesign BoldItalic{.points = 9.75, .bold = true, .italic = true};
    switch (style) {
    case LabelStyle::Plain:
        return {.font = Bold, .text = look::LightYellow};
    case LabelStyle::Green:
        return {.font = Bold, .text = look::LightGreen};
    case LabelStyle::Instruction:
        return {.font = BoldItalic, .text = look::Yellow};
    case LabelStyle::Note:
        return {.font = look::ScreenFont, .text = look::Yellow};
    }
    return {.font = Bold, .text = look::LightYellow};
}

} // namespace drill
