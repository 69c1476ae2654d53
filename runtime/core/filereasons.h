// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/error.h"

#include <QString>

// The plain words for what went wrong with a file, shared by the readers and writers of
// the run-time core.
namespace runtime::filereasons {

// Why reading failed, for an errno value.
QString readReason(int error);
// Why writing failed, for an errno value; `existed` tells a file from a missing one.
QString writeReason(int error, bool existed);
// Why a path that is not a regular file cannot be read or written, for its st_mode.
QString notRegularReason(unsigned mode);

FileError readFailure(const QString& path, const QString& reason);
FileError writeFailure(const QString& path, const QString& reason);

} // namespace runtime::filereasons
