// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/runstate.h"
