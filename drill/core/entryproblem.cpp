// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/entryproblem.h"

namespace drill {

// Maps the kind of problem to a phrase, putting in the line number where the reason concerns one
// line. The offsets in the problem are not read, so the caller must already have turned lineOffset
// into a line number counted from 1.
QString problemReason(const EntryProblem& problem, qint64 lineNumber)
{
    using Kind = EntryProblem::Kind;
    switch (problem.kind) {
    case Kind::EndsInside:
        return QStringLiteral("the file ends inside it");
    case Kind::TotalsDisagree:
        return QStringLiteral("its totals disagree with its answers");
    case Kind::NotAQuestionLine:
        return QStringLiteral("line %1 is not a question line (question %2 belongs there)")
            .arg(lineNumber)
            .arg(problem.question);
    case Kind::OtherModule:
        return QStringLiteral("line %1 names another module").arg(lineNumber);
    case Kind::DateUnreadable:
        return QStringLiteral("the date on line %1 cannot be read").arg(lineNumber);
    case Kind::CountUnreadable:
        return QStringLiteral("line %1 holds no count").arg(lineNumber);
    case Kind::AnotherEntryBegins:
        return QStringLiteral("it breaks off at line %1, where another entry begins")
            .arg(lineNumber);
    // Leaves the switch for the general reason below, which also answers for a value outside the
    // enum, so each path returns a text.
    case Kind::LineOutOfPlace:
        break;
    }
    return QStringLiteral("line %1 is not what belongs there").arg(lineNumber);
}

} // namespace drill
