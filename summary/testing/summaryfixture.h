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
#include <QStringList>

#include <initializer_list>

// Results entries for the class summary's tests, written by the drill module's own writer.
// `wrong` maps slots to the texts typed into them (wrong ones); every other slot is right.
QByteArray summaryEntry(const QString& learner, const QDateTime& completedAt,
                        const QMap<int, QString>& wrong = {});

// Texts written in UTF-8 in the test's source, as a list to compare a table's column with.
QStringList texts(std::initializer_list<const char*> utf8);

using runtime::appendToFile;
using runtime::writeFile;
