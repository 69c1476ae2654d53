// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/entryproblem.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace summary {

// The unreadable entries of a results file as a read met them: all counted, the first
// MaxKept kept with where they are and why, in file order (a file of nothing but broken
// entries must not fill the memory).
class EntryProblems
{
public:
    static constexpr int MaxKept = 1000;

    void add(const drill::EntryProblem& problem);
    // Adds those of `later`, met in the file after these.
    void append(const EntryProblems& later);
    void clear() { *this = EntryProblems(); }

    int count() const { return m_count; }
    const std::vector<drill::EntryProblem>& kept() const { return m_kept; }

private:
    int m_count = 0;
    std::vector<drill::EntryProblem> m_kept;
};

// Each problem as a line for the teacher: "Line 1234, Noah: line 1265 is not a question
// line (question 30 belongs there)", the entry's first line number first and the learner's
// name when it was read. The line numbers are counted in the file at `path`; when it
// cannot be read, the one line says why.
QStringList problemLines(const QString& path, const std::vector<drill::EntryProblem>& problems);

} // namespace summary
