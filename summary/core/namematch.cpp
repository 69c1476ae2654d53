// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/namematch.h"

#include "summary/core/classlist.h"
#include "summary/core/classstanding.h"
#include "summary/core/classsummary.h"
#include "summary/core/resultsstore.h"

#include <algorithm>
#include <vector>

namespace summary {

// Suggests which name on a class list was meant by a typed name that is not on it. notOnList()
// gathers the learners the standing flags, sorts and cuts them, then gives each to nearMatch(),
// which folds both names and measures them with editDistance() within a limit set by length. An
// empty nearest means no suggestion, and notOnListLine() then prints the typed name alone.
QString foldedName(const QString& name)
{
    // Decomposing splits "í" into "i" and a combining mark, which the loop then drops; a
    // precomposed letter would otherwise keep its accent.
    const QString apart = name.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(apart.size());
    for (const QChar c : apart) {
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing &&
            c.category() != QChar::Mark_SpacingCombining)
            folded.append(c);
    }
    return folded.toCaseFolded().simplified();
}

// Damerau-Levenshtein as optimal string alignment, three rows at a time.
int editDistance(QStringView a, QStringView b, int limit)
{
    const auto m = a.size();
    const auto n = b.size();
    if (std::abs(m - n) > limit)
        return limit + 1;
    // Rows i - 2, i - 1 and i of the table; the row two back is needed only for swaps.
    std::vector<int> before(std::size_t(n + 1));
    std::vector<int> previous(std::size_t(n + 1));
    std::vector<int> current(std::size_t(n + 1));
    for (qsizetype j = 0; j <= n; ++j)
        previous[std::size_t(j)] = int(j);
    for (qsizetype i = 1; i <= m; ++i) {
        current[0] = int(i);
        int rowBest = current[0];
        for (qsizetype j = 1; j <= n; ++j) {
            const int changed = a[i - 1] == b[j - 1] ? 0 : 1;
            int best = std::min({previous[std::size_t(j)] + 1, current[std::size_t(j - 1)] + 1,
                                 previous[std::size_t(j - 1)] + changed});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                best = std::min(best, before[std::size_t(j - 2)] + 1);
            current[std::size_t(j)] = best;
            rowBest = std::min(rowBest, best);
        }
        // A row's best is at most one above the row before. So once it passes the limit, the
        // earlier row was at least at the limit, and a swap reaching back to it passes the limit
        // too.
        if (rowBest > limit)
            return limit + 1;
        // Rotates the rows: the one just filled becomes `previous`, which is why the result is
        // read from there, and the oldest is overwritten next.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return std::min(previous[std::size_t(n)], limit + 1);
}

namespace {

int editsAllowed(qsizetype length)
{
    if (length < 4)
        return 0;
    return length <= 7 ? 1 : 2;
}

} // namespace

QString nearMatch(const QString& typed, const QStringList& listNames)
{
    const QString folded = foldedName(typed);
    const int allowed = editsAllowed(folded.size());
    // One above what is allowed, the same value editDistance() gives for names too far apart, so
    // those neither win nor tie.
    int bestDistance = allowed + 1;
    QString best;
    bool tied = false;
    for (const QString& name : listNames) {
        const int distance = editDistance(folded, foldedName(name), allowed);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = name;
            tied = false;
        } else if (distance == bestDistance && distance <= allowed) {
            // Two list names that fold alike tie as well, even at distance 0; only a strictly
            // nearer name later clears the tie.
            tied = true;
        }
    }
    return tied ? QString() : best;
}

QList<NotOnList> notOnList(const ResultsStore& store, const ClassStanding& standing,
                           const ClassList& list, int most, int* more)
{
    QList<NotOnList> names;
    for (std::size_t learner = 0; learner < standing.notOnList.size(); ++learner) {
        if (standing.notOnList[learner])
            names.append({store.learners()[qsizetype(learner)].latestName, QString()});
    }
    // Only the first `most` are put in order: a district's folder may hold 200,000 names that
    // a class's list does not.
    const qsizetype named = std::min<qsizetype>(most, names.size());
    std::partial_sort(names.begin(), names.begin() + named, names.end(),
                      [](const NotOnList& a, const NotOnList& b) {
                          return compareLearnerNames(a.typed, b.typed) < 0;
                      });
    // Counted before the list is cut below, while the names left out are still in it.
    if (more)
        *more = int(names.size() - named);
    names = names.first(named);
    // Done after the cut, since each name is compared with the whole list.
    for (NotOnList& name : names)
        name.nearest = nearMatch(name.typed, list.names());
    return names;
}

QString notOnListLine(const QList<NotOnList>& names, int more)
{
    if (names.isEmpty())
        return QString();
    QStringList parts;
    bool firstNearest = true;
    for (const NotOnList& name : names) {
        if (name.nearest.isEmpty()) {
            parts.append(name.typed);
            continue;
        }
        parts.append(QStringLiteral("%1 (%2%3?)")
                         .arg(name.typed,
                              firstNearest ? QStringLiteral("on the list: ") : QString(),
                              name.nearest));
        firstNearest = false;
    }
    QString line = QStringLiteral("Not on the class list: ") + parts.join(QStringLiteral(", "));
    if (more > 0)
        line += QStringLiteral(" and %1 more").arg(more);
    return line;
}

} // namespace summary
