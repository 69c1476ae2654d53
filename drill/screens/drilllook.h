#pragma once

#include "drill/core/catalogue.h"
#include "runtime/core/twips.h"
#include "runtime/forms/look.h"

// The colours and fonts the drill module's screens share; the drill screens' own are
// in the catalogue.
namespace drill::look {

constexpr runtime::DesignColour Teal = DrillBackground;
constexpr runtime::DesignColour LightGrey = 0x00c0c0c0u;
constexpr runtime::DesignColour White = 0x00ffffffu;
constexpr runtime::DesignColour Yellow = 0x0000ffffu;

constexpr runtime::FontDesign ScreenFont{runtime::Face::MsSansSerif, 8.25, true, false};

inline constexpr char WindowIcon[] = ":/drill/window-icon.svg";

} // namespace drill::look
