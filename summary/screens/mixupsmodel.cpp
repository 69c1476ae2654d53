// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/mixupsmodel.h"

#include "summary/core/nameorder.h"

namespace summary {

namespace {

// Turns a list of mix-ups into table rows and answers the view's requests for them. setMixups()
// gives each mix-up its place in the list and the ranks of its two words, then hands the rows to
// replaceRows(). data() picks the column's entry in Columns, whose text function gives what is
// shown and whose sortKey gives a number to sort by. The list must arrive in order, since a row's
// rank is simply its index.
QString number(int value)
{
    return QString::number(value);
}

} // namespace

QString questionsText(const QList<int>& slots)
{
    QStringList texts;
    for (const int slot : slots)
        texts.append(QStringLiteral("Q%1").arg(slot));
    return texts.join(QStringLiteral(", "));
}

// Entries stand in the order of the Column enum, because data() indexes this table by column
// number. Questions sorts by the first question alone, or by 0 when there is none.
const SummaryColumn<MixupsModel> MixupsModel::Columns[ColumnCount] = {
    {"Right word", ColumnKind::Text,
     [](const MixupsModel& m, int r) { return m.row(r).mixup.words.right; },
     [](const MixupsModel& m, int r) { return double(m.row(r).rightRank); }},
    {"Written instead", ColumnKind::Text,
     [](const MixupsModel& m, int r) { return m.row(r).mixup.words.written; },
     [](const MixupsModel& m, int r) { return double(m.row(r).writtenRank); }},
    {"Times", ColumnKind::Number,
     [](const MixupsModel& m, int r) { return number(m.row(r).mixup.count); },
     [](const MixupsModel& m, int r) {
         // Within the count, the one order of mix-ups: the first ranked highest.
         const Row& row = m.row(r);
         // The added fraction lies strictly between 0 and 1, so it settles ties without reaching
         // the next count. Among three rows, a count of 5 gives 5.75 at rank 0 and 5.25 at rank 2,
         // both below 6.
         return row.mixup.count + 1.0 - double(row.rank + 1) / (row.rankCount + 1);
     }},
    {"Runs", ColumnKind::Number,
     [](const MixupsModel& m, int r) { return number(m.row(r).mixup.runs); },
     [](const MixupsModel& m, int r) { return double(m.row(r).mixup.runs); }},
    {"Learners", ColumnKind::Number,
     [](const MixupsModel& m, int r) { return number(m.row(r).mixup.learners); },
     [](const MixupsModel& m, int r) { return double(m.row(r).mixup.learners); }},
    {"Questions", ColumnKind::Text,
     [](const MixupsModel& m, int r) { return questionsText(m.row(r).mixup.questions()); },
     [](const MixupsModel& m, int r) { return double(m.row(r).mixup.questions().value(0)); }},
};

void MixupsModel::setMixups(const QList<Mixup>& mixups)
{
    std::vector<Row> fresh;
    fresh.reserve(std::size_t(mixups.size()));
    QStringList rights;
    QStringList writtens;
    for (qsizetype i = 0; i < mixups.size(); ++i) {
        fresh.push_back({.mixup = mixups[i], .rank = int(i), .rankCount = int(mixups.size())});
        rights.append(mixups[i].words.right);
        writtens.append(mixups[i].words.written);
    }
    // A rank depends on all the words in its column, so ranking waits until both lists are full.
    const std::vector<int> rightRanks = nameRanks(rights);
    const std::vector<int> writtenRanks = nameRanks(writtens);
    for (std::size_t row = 0; row < fresh.size(); ++row) {
        fresh[row].rightRank = rightRanks[row];
        fresh[row].writtenRank = writtenRanks[row];
    }
    // The key holds only the two words, so a pair whose count or rank has changed still has the
    // same key.
    replaceRows(m_rows, std::move(fresh), [](const Row& row) {
        return row.mixup.words.right + u' ' + row.mixup.words.written;
    });
}

QVariant MixupsModel::data(const QModelIndex& index, int role) const
{
    // This check comes first because the lookups in Columns and m_rows below have no bounds check
    // of their own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Column column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return Columns[column].text(*this, index.row());
    case Qt::AccessibleTextRole:
        if (column == RightWord)
            return mixupLine(row(index.row()).mixup);
        return Columns[column].text(*this, index.row());
    case Qt::ToolTipRole:
        if (column == Questions)
            return QStringLiteral("Enter opens %1")
                .arg(questionsText(row(index.row()).mixup.questions()));
        return {};
    case SortRole:
        return Columns[column].sortKey(*this, index.row());
    case Qt::TextAlignmentRole:
        return alignment(Columns[column].kind);
    }
    return {};
}

} // namespace summary
