// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/runstate.h"
#include "runtime/testing/testfiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

// Results entries for the class summary's tests, written by the drill module's own writer.
// `wrong` maps slots to the texts typed into them (wrong ones); every other slot is right.
QByteArray summaryEntry(const QString& learner, const QDateTime& completedAt,
                        const QMap<int, QString>& wrong = {});

using runtime::appendToFile;
using runtime::writeFile;
