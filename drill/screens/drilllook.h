#pragma once

#include "runtime/core/twips.h"
#include "runtime/forms/look.h"

// The colours and fonts the drill module's screens share.
namespace drill::look {

constexpr runtime::DesignColour Teal = 0x00808000u;
constexpr runtime::DesignColour LightGrey = 0x00c0c0c0u;
constexpr runtime::DesignColour White = 0x00ffffffu;
constexpr runtime::DesignColour Black = 0x00000000u;
constexpr runtime::DesignColour Yellow = 0x0000ffffu;
constexpr runtime::DesignColour LightYellow = 0x0080ffffu;
constexpr runtime::DesignColour LightGreen = 0x0080ff80u;
constexpr runtime::DesignColour Green = 0x0000ff00u;

constexpr runtime::FontSpec ScreenFont{runtime::Face::MsSansSerif, 8.25, true, false};

inline constexpr char WindowIcon[] = ":/drill/window-icon.svg";

} // namespace drill::look
