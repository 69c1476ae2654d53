// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/entryproblems.h"

#include "runtime/core/error.h"
#include "runtime/core/linereader.h"
#include "summary/core/classsummary.h"

#include <QHash>

#include <algorithm>

namespace summary {

// The count rises for each problem but the list stops at MaxKept, so the two can differ: after
// 1200 problems count() is 1200 and kept() holds the first 1000.
void EntryProblems::add(const drill::EntryProblem& problem)
{
    ++m_count;
    if (int(m_kept.size()) < MaxKept)
        m_kept.push_back(problem);
}

void EntryProblems::append(const EntryProblems& later)
{
    // The full count of `later` is added, with the problems it did not keep itself. If this one
    // has dropped any, its list is already full and the loop below takes nothing, so kept() stays
    // the first problems in file order.
    m_count += later.m_count;
    for (const drill::EntryProblem& problem : later.m_kept) {
        if (int(m_kept.size()) == MaxKept)
            break;
        m_kept.push_back(problem);
    }
}

namespace {

// The line number (from 1) of each offset that starts a line, by one pass over the file.
QHash<qint64, qint64> lineNumbers(const QString& path, std::vector<qint64> offsets)
{
    QHash<qint64, qint64> numbers;
    // The reader is only moved forward, so the offsets must be taken in ascending order.
    std::sort(offsets.begin(), offsets.end());
    runtime::LineReader lines(path);
    qint64 passed = 0;
    for (qint64 offset : offsets) {
        // An offset can come twice, as when a problem's entry and line start at the same place;
        // its number is known already.
        if (numbers.contains(offset))
            continue;
        passed += lines.skipLinesBefore(offset);
        numbers.insert(offset, passed + 1);
    }
    return numbers;
}

} // namespace

QStringList problemLines(const QString& path, const std::vector<drill::EntryProblem>& problems)
{
    std::vector<qint64> offsets;
    for (const drill::EntryProblem& problem : problems) {
        // Both offsets of each problem go into one list, so that the file is read through once
        // however many problems there are.
        offsets.push_back(problem.entryOffset);
        offsets.push_back(problem.lineOffset);
    }
    QHash<qint64, qint64> numbers;
    try {
        numbers = lineNumbers(path, offsets);
    } catch (const runtime::Error& error) {
        return {error.message()};
    }
    QStringList lines;
    for (const drill::EntryProblem& problem : problems) {
        QString line = QStringLiteral("Line %1").arg(numbers.value(problem.entryOffset));
        if (problem.nameRead)
            line += QStringLiteral(", %1").arg(learnerNameText(problem.learnerName));
        line +=
            QStringLiteral(": ") + drill::problemReason(problem, numbers.value(problem.lineOffset));
        lines.append(line);
    }
    return lines;
}

} // namespace summary
