// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/forms/screen.h"

namespace launcher {

// The about box, modeless; its OK and its frame only hide it.
class About final : public runtime::Screen
{
    Q_OBJECT

public:
    explicit About(runtime::Forms& forms);
};

} // namespace launcher
