// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/learnersmodel.h"

#include "summary/core/classstanding.h"
#include "summary/core/csvtext.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QStyle>

#include <algorithm>

namespace summary {

namespace {

// Rows of learners who need help: a warm background with dark text, plus an icon and
// words, so neither colour nor sight is needed to find them.
const QColor NeedsHelpBackground(255, 214, 170);
// Fixed along with the background, since the light text of a dark palette would be hard to read on
// it.
const QColor NeedsHelpText(0, 0, 0);

// A learner on the class list who never ran has no first or last run.
QString learnerRunText(const QDateTime& at)
{
    return at.isValid() ? summaryDateText(at) : QStringLiteral("never");
}

// A learner on the class list who never ran has no scores.
const QString NoScore = QStringLiteral("\u2013");

// Scores are shown in per cent, as the threshold and the learner's view give them.
QString scoreText(const LearnerSummary& learner, int correct)
{
    return learner.kind() == LearnerKind::NeverRan
               ? NoScore
               : QStringLiteral("%1 %").arg(percentRight(correct));
}

QString averageText(const LearnerSummary& learner)
{
    // The average is a count of right answers, turned into per cent only here: 40.5 of 54 gives
    // 75. It is worked out from the unrounded average.
    return learner.kind() == LearnerKind::NeverRan
               ? NoScore
               : oneDecimal(100.0 * learner.average / drill::SlotCount) + QStringLiteral(" %");
}

// A score column's answers right of the 54 (the CSV's field, the tooltip's figure); empty
// for the other columns.
QString countText(const LearnerSummary& learner, LearnersModel::Column column)
{
    switch (column) {
    case LearnersModel::Latest:
        return QString::number(learner.latest);
    case LearnersModel::Best:
        return QString::number(learner.best);
    case LearnersModel::Average:
        return oneDecimal(learner.average);
    default:
        return {};
    }
}

QString number(int value)
{
    return QString::number(value);
}

} // namespace

// The entries must stand in the order of the Column enum, because data() picks one by the column's
// number. The sort keys all go through rowSortKey() to sortKeyOf(), which prepare() uses too, so
// rows sorted ahead and rows sorted by a view follow the same keys.
const SummaryColumn<LearnersModel> LearnersModel::Columns[ColumnCount] = {
    {"Learner", ColumnKind::Text, [](const LearnersModel& m, int r) { return m.learner(r).name; },
     [](const LearnersModel& m, int r) { return m.rowSortKey(r, Name); }},
    {"Runs", ColumnKind::Number,
     [](const LearnersModel& m, int r) { return number(m.learner(r).runs); },
     [](const LearnersModel& m, int r) { return m.rowSortKey(r, Runs); }},
    {"Latest", ColumnKind::Number,
     [](const LearnersModel& m, int r) { return scoreText(m.learner(r), m.learner(r).latest); },
     [](const LearnersModel& m, int r) { return m.rowSortKey(r, Latest); }},
    {"Best", ColumnKind::Number,
     [](const LearnersModel& m, int r) { return scoreText(m.learner(r), m.learner(r).best); },
     [](const LearnersModel& m, int r) { return m.rowSortKey(r, Best); }},
    {"Average", ColumnKind::Number,
     [](const LearnersModel& m, int r) { return averageText(m.learner(r)); },
     [](const LearnersModel& m, int r) { return m.rowSortKey(r, Average); }},
    {"First run", ColumnKind::Date,
     [](const LearnersModel& m, int r) { return learnerRunText(m.learner(r).firstRun); },
     [](const LearnersModel& m, int r) { return m.rowSortKey(r, FirstRun); }},
    {"Last run", ColumnKind::Date,
     [](const LearnersModel& m, int r) { return learnerRunText(m.learner(r).lastRun); },
     [](const LearnersModel& m, int r) { return m.rowSortKey(r, LastRun); }},
};

// Static and given all it needs, so that prepare() can call it for rows that are not in a model
// yet.
double LearnersModel::sortKeyOf(const LearnerSummary& learner, double nameRank, int column)
{
    switch (Column(column)) {
    case Name:
        return nameRank;
    case Runs:
        return learner.runs;
    case Latest:
        return learner.latest;
    case Best:
        return learner.best;
    case Average:
        return learner.average;
    case FirstRun:
        // Milliseconds since 1970 stay far below 2^53 for dates in use, so the double holds them
        // exactly.
        return double(learner.firstRun.toMSecsSinceEpoch());
    case LastRun:
        return double(learner.lastRun.toMSecsSinceEpoch());
    case ColumnCount:
        break;
    }
    return 0;
}

void LearnersModel::rerank(const NameOrder& names)
{
    // The exchange stores the new version and gives back the old one. With ranks of version 4 and
    // names at 5, it stores 5 and ranks again; the next call with version 5 returns here.
    if (std::exchange(m_ranksVersion, names.version()) == names.version())
        return;
    for (Row& row : m_rows.shown) {
        const LearnerSummary& learner = m_rows.learners[row.item];
        row.nameRank = names.rankOf(learner.learner, learner.name);
    }
}

LearnersModel::Prepared LearnersModel::prepare(const LearnerRows& learners, const NameOrder& names,
                                               int sortColumn, Qt::SortOrder order)
{
    // The version is noted with the ranks, so that a later update can tell whether the names have
    // changed since.
    Prepared prepared{.rows = {.learners = learners}, .ranksVersion = names.version()};
    std::vector<Row>& shown = prepared.rows.shown;
    shown.reserve(std::size_t(learners.size()));
    for (qsizetype item = 0; item < learners.size(); ++item) {
        const LearnerSummary& learner = learners[item];
        // Unsorted, row n shows item n. Sorting moves only these small rows and leaves the
        // learners where they are, so from then on a row must reach its learner through `item`.
        shown.push_back({qint32(item), names.rankOf(learner.learner, learner.name)});
    }
    // The default of -1 leaves the rows in the summary's order and sortedBy empty.
    if (sortColumn >= 0 && sortColumn < ColumnCount) {
        // The first function gives the learner's kind, the same number as RowGroupRole and
        // rowGroup(), and the second the key that SortRole gives.
        sortAsShown(
            shown, order, [&](const Row& row) { return int(learners[row.item].kind()); },
            [&](const Row& row) {
                return sortKeyOf(learners[row.item], row.nameRank, sortColumn);
            });
        prepared.sortedBy = std::pair(sortColumn, order);
    }
    return prepared;
}

void LearnersModel::setLearners(Prepared prepared)
{
    // Taken over together with the rows, as it tells which names their ranks come from. If the
    // names moved on while the rows were being prepared, the next updateLearners() sees another
    // version and ranks them all again.
    m_ranksVersion = prepared.ranksVersion;
    replaceRows(
        m_rows, std::move(prepared.rows),
        [](const LearnerSummary& learner) -> const QString& { return learner.key; },
        prepared.sortedBy);
    findRows(); // rows may have moved
}

void LearnersModel::findRows()
{
    m_rowOfLearner.clear();
    m_rowOfListedKey.clear();
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const int learner = m_rows[row].learner;
        // A negative number means the learner has no place in the store, so the key is the only
        // way to find the row later.
        if (learner < 0) {
            m_rowOfListedKey.insert(m_rows[row].key, int(row));
            continue;
        }
        // Store numbers index the vector directly, and gaps are filled with -1 for "no row".
        // Learner 5 coming first makes six entries, of which 0 to 4 are -1.
        if (std::size_t(learner) >= m_rowOfLearner.size())
            m_rowOfLearner.resize(std::size_t(learner) + 1, -1);
        m_rowOfLearner[std::size_t(learner)] = int(row);
    }
}

// Each learner is looked up by store number, then by key among those only on the class list, and
// otherwise appended. Rows found are overwritten in place and keep their row number, even if the
// learner's kind changed; sorting them anew is left to the view's proxy. The learners given need a
// store number of 0 or more, since it is used as an index.
void LearnersModel::updateLearners(const QList<LearnerSummary>& changed, const NameOrder& names)
{
    // Done first, so that the rows that stay and the ranks taken below come from the same version
    // of the names.
    rerank(names);
    std::vector<int> changedRows;
    QList<LearnerSummary> added;
    for (const LearnerSummary& learner : changed) {
        int row = std::size_t(learner.learner) < m_rowOfLearner.size()
                      ? m_rowOfLearner[std::size_t(learner.learner)]
                      : -1;
        // A learner only on the class list until now has a row of their own already.
        if (const auto listed = m_rowOfListedKey.constFind(learner.key);
            row < 0 && listed != m_rowOfListedKey.constEnd()) {
            row = *listed;
            // Read before it is erased, which ends the iterator. The learner has a store number
            // now and is found by it from here on.
            m_rowOfListedKey.erase(listed);
        }
        if (row < 0) {
            // Kept back, because new rows must be announced to the views before they go in.
            added.append(learner);
            continue;
        }
        if (std::size_t(learner.learner) >= m_rowOfLearner.size())
            m_rowOfLearner.resize(std::size_t(learner.learner) + 1, -1);
        m_rowOfLearner[std::size_t(learner.learner)] = row;
        Row& shown = m_rows.shown[std::size_t(row)];
        m_rows.learners[shown.item] = learner;
        shown.nameRank = names.rankOf(learner.learner, learner.name);
        changedRows.push_back(row);
    }
    // Gathered in the order of `changed`, which need not be that of the rows.
    std::sort(changedRows.begin(), changedRows.end());
    rowsChanged(changedRows, 0, ColumnCount - 1);
    if (added.isEmpty())
        return;
    // New rows go to the end, so no row moves and findRows() is not needed. With 10 rows and 2
    // learners added, the rows announced are 10 and 11.
    beginInsertRows({}, rowCount(), rowCount() + int(added.size()) - 1);
    for (const LearnerSummary& learner : added) {
        if (std::size_t(learner.learner) >= m_rowOfLearner.size())
            m_rowOfLearner.resize(std::size_t(learner.learner) + 1, -1);
        // Read before the row is pushed, the size is the number the new row will get.
        m_rowOfLearner[std::size_t(learner.learner)] = int(m_rows.size());
        // Likewise the size of the list is the item the learner takes when appended just below, so
        // the row must be made before the append.
        m_rows.shown.push_back(
            {qint32(m_rows.learners.size()), names.rankOf(learner.learner, learner.name)});
        m_rows.learners.append(learner);
    }
    endInsertRows();
}

void LearnersModel::setThreshold(int percent)
{
    if (percent == m_threshold)
        return;
    m_threshold = percent;
    // Only the marks of who needs help change, not what the rows sort by.
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1),
                           {NeedsHelpRole, Qt::AccessibleTextRole, Qt::ToolTipRole,
                            Qt::DecorationRole, Qt::BackgroundRole, Qt::ForegroundRole});
}

QVariant LearnersModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = index.row();
    const Column column = Column(index.column());
    const LearnerSummary& learner = m_rows[std::size_t(row)];
    const bool helpNeeded = needsHelp(learner, m_threshold);
    switch (role) {
    case Qt::DisplayRole:
        return Columns[column].text(*this, row);
    case SortRole:
        // A number rather than the text shown, as "9 %" would sort after "10 %" by its characters.
        return Columns[column].sortKey(*this, row);
    case NeedsHelpRole:
        return helpNeeded;
    case RowGroupRole:
        return int(learner.kind());
    case Qt::FontRole:
        if (learner.kind() == LearnerKind::RunsWithoutName) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return {};
    case Qt::AccessibleTextRole:
        // Icon and colour say nothing to a screen reader, so the name carries both marks in words,
        // such as "Ann, needs help".
        if (column == Name) {
            QString text = learner.name;
            if (helpNeeded)
                text += QStringLiteral(", needs help");
            if (m_notOnList.contains(learner.key))
                text += QStringLiteral(", ") + QLatin1String(NotOnClassList);
            return text;
        }
        return Columns[column].text(*this, row);
    case CsvTextRole: {
        // Spreadsheets take the counts, as the results file has them.
        const QString count = countText(learner, column);
        // Columns without a count give no value at all under this role.
        if (count.isEmpty())
            return {};
        // A learner who never ran gets the dash of the table, as a 0 would read like a run with
        // nothing right.
        return learner.kind() == LearnerKind::NeverRan ? NoScore : count;
    }
    case Qt::ToolTipRole: {
        QStringList tips;
        // Gives the count behind the per cent shown, for instance "40.5 of 54 on average" in the
        // Average column.
        if (const QString count = countText(learner, column);
            !count.isEmpty() && learner.kind() != LearnerKind::NeverRan)
            tips.append(QStringLiteral("%1 of %2%3")
                            .arg(count)
                            .arg(drill::SlotCount)
                            .arg(column == Average ? QStringLiteral(" on average") : QString()));
        if (helpNeeded)
            tips.append(
                QStringLiteral("Needs help: the latest run is below %1 %").arg(m_threshold));
        if (column == Name && m_notOnList.contains(learner.key))
            tips.append(QStringLiteral("This learner is ") + QLatin1String(NotOnClassList) + u'.');
        if (column == Name && learner.kind() == LearnerKind::RunsWithoutName)
            tips.append(QStringLiteral(
                "Runs without a name: no learner's, never counted among the learners."));
        // An invalid value, not an empty text, where there is nothing to tell.
        return tips.isEmpty() ? QVariant() : QVariant(tips.join(u'\n'));
    }
    case Qt::DecorationRole:
        // One icon a row, beside the name, while the colours below cover each cell of it.
        if (column == Name && helpNeeded)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    case Qt::BackgroundRole:
        return helpNeeded ? QVariant(NeedsHelpBackground) : QVariant();
    case Qt::ForegroundRole:
        return helpNeeded ? QVariant(NeedsHelpText) : QVariant();
    case Qt::TextAlignmentRole:
        return alignment(Columns[column].kind);
    }
    return {};
}

void LearnersModel::setNotOnList(QSet<QString> keys)
{
    // Setting the same keys again costs the views no repaint.
    if (keys == m_notOnList)
        return;
    // Only the name's spoken text and tooltip draw on these keys, so just that column is
    // announced. An empty table has no first or last cell to name.
    m_notOnList = std::move(keys);
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, Name), index(rowCount() - 1, Name),
                           {Qt::AccessibleTextRole, Qt::ToolTipRole});
}

int LearnersModel::needingHelpCount() const
{
    // Counted afresh at each call with the test data() uses, so it agrees with the marks shown and
    // needs no upkeep when the threshold or a learner changes. It takes in all rows of the model,
    // also those a proxy may hide.
    return int(std::count_if(m_rows.shown.begin(), m_rows.shown.end(), [this](const Row& row) {
        return needsHelp(m_rows.learners[row.item], m_threshold);
    }));
}

QStringList learnersNeedingHelp(const QAbstractItemModel& shown, int limit)
{
    QStringList names;
    // Goes through the view's own rows and roles, so a proxy's order and filter hold for the names
    // too. It stops as soon as `limit` names are found; a limit of 0 gives an empty list.
    for (int row = 0; row < shown.rowCount() && names.size() < limit; ++row) {
        const QModelIndex name = shown.index(row, LearnersModel::Name);
        // The display text is the bare name, without the words added for screen readers.
        if (name.data(NeedsHelpRole).toBool())
            names.append(name.data().toString());
    }
    return names;
}

} // namespace summary
