// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace summary {

class ClassList;
class ResultsStore;
struct ClassStanding;

// A name as compared for a near match: accents, letter case and blanks aside ("García",
// "GARCIA " and "garcia" are alike).
QString foldedName(const QString& name);

// The edits (a character put in, left out, changed, or two side by side swapped) that make
// `a` into `b`; above `limit`, some number above it.
int editDistance(QStringView a, QStringView b, int limit);

// The name on `listNames` that `typed` is most likely a misspelling of: alike but for
// accents, letter case and blanks, or within a few edits of that (one for names up to seven
// characters, two for longer ones; none below four). Null when no list name is that near,
// or when two are equally near: a guess between two names would mislead.
QString nearMatch(const QString& typed, const QStringList& listNames);

// A name typed in runs that is not on the class list, with the list's name it is likely
// to mean (null for none).
struct NotOnList
{
    QString typed;
    QString nearest;
};

// The learners of `store` that `standing` finds not on `list`, by their latest spelling in
// the order of learners' names, each with its near match on the list: the first `most` of
// them; `more` is set to how many others there are.
QList<NotOnList> notOnList(const ResultsStore& store, const ClassStanding& standing,
                           const ClassList& list, int most = 20, int* more = nullptr);

// "Not on the class list: Connor Byrne (on the list: Conor Byrne?), Rosa Garca (Rosa
// García?), Sam Lee", with " and 3 more" after them when `more` is 3; empty for none.
QString notOnListLine(const QList<NotOnList>& names, int more = 0);

} // namespace summary
