// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// Results entries of a whole class as the drill module writes them, for the class
// summary's benchmark and trials: run `run` of a class of `learners` is by "Student N"
// (N = run % learners + 1), a school day after the one before every `learners` runs, with
// wrong answers that depend on the learner and the question, the same on every call.
QByteArray classEntry(int run, int learners);
