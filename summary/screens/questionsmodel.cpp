// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/questionsmodel.h"

#include "summary/core/discrimination.h"
#include "summary/core/summarydetail.h"
#include "summary/screens/summaryreport.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <algorithm>

namespace summary {

namespace {

// The place of slot `slot`'s right answer among all 54 in the collator's order.
int rightAnswerRank(int slot)
{
    // The table is built at the first call and kept for the life of the program, so a sort by this
    // column does not compare all the answers again.
    static const std::array<int, drill::SlotCount> ranks = [] {
        std::array<int, drill::SlotCount> slots{};
        for (int i = 0; i < drill::SlotCount; ++i)
            slots[std::size_t(i)] = i + 1;
        // The stable sort leaves slots whose answers compare equal in slot order, so each slot has
        // a rank of its own and the order is the same on every start.
        std::stable_sort(slots.begin(), slots.end(), [](int a, int b) {
            return compareLearnerNames(rightAnswer(a), rightAnswer(b)) < 0;
        });
        // This turns the sorted list round, from slot at a place to place of a slot. If slot 5
        // sorts first, slots[0] is 5 and rankOf[4] becomes 0.
        std::array<int, drill::SlotCount> rankOf{};
        for (int rank = 0; rank < drill::SlotCount; ++rank)
            rankOf[std::size_t(slots[std::size_t(rank)] - 1)] = rank;
        return rankOf;
    }();
    // Slots count from 1 and the array from 0. The slot is not checked, so callers must pass 1 to
    // drill::SlotCount.
    return ranks[std::size_t(slot - 1)];
}

QString number(int value)
{
    return QString::number(value);
}

} // namespace

// The entries must stand in the order of the Column enum, because data() picks one by the column's
// number. Each gives the heading, the kind, the text shown and a number to sort by. Text columns
// sort by ranks worked out beforehand, so sorting compares numbers and not strings.
const SummaryColumn<QuestionsModel> QuestionsModel::Columns[ColumnCount] = {
    {"Question", ColumnKind::Number,
     [](const QuestionsModel& m, int r) {
         // Sorting uses the slot number beside this text, so Q10 comes after Q9 and not straight
         // after Q1.
         return QStringLiteral("Q%1").arg(m.row(r).question.slot);
     },
     [](const QuestionsModel& m, int r) { return double(m.row(r).question.slot); }},
    {"Drill", ColumnKind::Number,
     [](const QuestionsModel& m, int r) { return number(m.row(r).question.drill); },
     [](const QuestionsModel& m, int r) { return double(m.row(r).question.drill); }},
    {"Sentence", ColumnKind::Text,
     [](const QuestionsModel& m, int r) { return m.row(r).question.sentence; },
     [](const QuestionsModel& m, int r) { return double(m.row(r).sentenceRank); }},
    {"Right answer", ColumnKind::Text,
     [](const QuestionsModel& m, int r) { return rightAnswer(m.row(r).question.slot); },
     [](const QuestionsModel& m, int r) {
         return double(rightAnswerRank(m.row(r).question.slot));
     }},
    {"Wrong", ColumnKind::Number,
     [](const QuestionsModel& m, int r) { return number(m.row(r).question.wrong); },
     [](const QuestionsModel& m, int r) { return double(m.row(r).question.wrong); }},
    {"Wrong %", ColumnKind::Number,
     [](const QuestionsModel& m, int r) { return oneDecimal(m.row(r).question.wrongPercent); },
     [](const QuestionsModel& m, int r) { return double(m.row(r).question.wrongPercent); }},
    {"Facility", ColumnKind::Number,
     [](const QuestionsModel& m, int r) {
         // With no runs counted there is no share to work out, so percentText() gets an empty
         // value and facilityPercent() is not called.
         const Row& row = m.row(r);
         return percentText(row.runCount == 0
                                ? std::nullopt
                                : std::optional(facilityPercent(row.question, row.runCount)));
     },
     [](const QuestionsModel& m, int r) {
         // -1 puts questions without runs below a real share of 0 %.
         const Row& row = m.row(r);
         return row.runCount == 0 ? -1.0 : facilityPercent(row.question, row.runCount);
     }},
    {"Discrimination", ColumnKind::Number,
     [](const QuestionsModel& m, int r) { return discriminationText(m.row(r).discrimination); },
     [](const QuestionsModel& m, int r) {
         // Questions without an index sort below every index.
         return m.row(r).discrimination.value_or(-2.0);
     }},
    {"Common wrong answers", ColumnKind::Text,
     [](const QuestionsModel& m, int r) { return m.row(r).commonWrong; },
     [](const QuestionsModel& m, int r) { return double(m.row(r).commonWrongRank); }},
};

// The new rows are built completely on the side and then replace the old ones in one move, so the
// model never shows a half-filled row.
void QuestionsModel::setQuestions(const std::array<QuestionSummary, drill::SlotCount>& questions,
                                  int runCount)
{
    std::vector<Row> fresh;
    fresh.reserve(questions.size());
    QStringList sentences;
    QStringList commonWrong;
    for (const QuestionSummary& question : questions) {
        const QString common = commonWrongText(question.commonWrong);
        // The ranks stay 0 here because they depend on the texts of all the rows. They are filled
        // in once both lists are complete.
        fresh.push_back({question, common, runCount, std::nullopt, 0, 0});
        sentences.append(question.sentence);
        commonWrong.append(common);
    }
    const std::vector<int> sentenceRanks = nameRanks(sentences);
    const std::vector<int> commonWrongRanks = nameRanks(commonWrong);
    for (std::size_t row = 0; row < fresh.size(); ++row) {
        fresh[row].sentenceRank = sentenceRanks[row];
        fresh[row].commonWrongRank = commonWrongRanks[row];
    }
    // The first call takes the table from no rows to all of them, which views must learn through a
    // reset. Later calls keep the number of rows, so dataChanged() is enough and views keep their
    // selection and scroll position.
    if (m_rows.empty()) {
        beginResetModel();
        m_rows = std::move(fresh);
        endResetModel();
        return;
    }
    // Every question has its row, in slot order, from the first summary on: the rows stay
    // where they are, all told changed. A question's discrimination comes apart
    // (setDiscrimination()) and stays until then.
    for (std::size_t row = 0; row < fresh.size(); ++row)
        fresh[row].discrimination = m_rows[row].discrimination;
    // The discriminations have to be copied before this move, which discards the rows that held
    // them.
    m_rows = std::move(fresh);
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

// Only rows whose index differs are reported to the views. Before the first setQuestions() there
// are no rows, so indices passed then are not kept and have to be given again.
void QuestionsModel::setDiscrimination(
    const std::array<std::optional<double>, drill::SlotCount>& indices)
{
    std::vector<int> changed;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        // The index is found by the row's slot: the row of slot 1 reads indices[0].
        const auto& index = indices[std::size_t(m_rows[row].question.slot - 1)];
        // Two empty optionals compare equal, and an empty one differs from every number, so
        // gaining or losing an index counts as a change.
        if (m_rows[row].discrimination == index)
            continue;
        m_rows[row].discrimination = index;
        changed.push_back(int(row));
    }
    rowsChanged(changed, Discrimination, Discrimination);
}

// Unknown and Separates both give a null icon, which data() turns into an empty value so that the
// cell has no decoration. The other icons come from the application's style and change with it.
QIcon itemQualityIcon(ItemQuality quality)
{
    switch (quality) {
    case ItemQuality::DoesNotSeparate:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case ItemQuality::Reversed:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    case ItemQuality::Unknown:
    case ItemQuality::Separates:
        break;
    }
    return QIcon();
}

QString itemQualityLegend(ItemQuality quality)
{
    return QStringLiteral("Discrimination: ") + itemQualityWords(quality);
}

QVariant QuestionsModel::data(const QModelIndex& index, int role) const
{
    // Row and column are used below as array positions without another test, so an invalid index,
    // or one from another model, has to be turned away here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = index.row();
    const Column column = Column(index.column());
    // Cells of the other columns count as Unknown, for which itemQualityIcon() has no icon. Only
    // the Discrimination column is ever marked.
    const ItemQuality quality = column == Discrimination
                                    ? itemQuality(this->row(row).discrimination)
                                    : ItemQuality::Unknown;
    const QString words = itemQualityWords(quality);
    switch (role) {
    case Qt::DisplayRole:
        return Columns[column].text(*this, row);
    case Qt::AccessibleTextRole:
        // A screen reader cannot tell what the icon says, so the quality is added to the number in
        // words.
        if (!words.isEmpty())
            return Columns[column].text(*this, row) + QStringLiteral(", ") + words;
        return Columns[column].text(*this, row);
    case SortRole:
        // The sort key is a number, so 9 sorts before 10, which a comparison of the shown texts
        // would reverse.
        return Columns[column].sortKey(*this, row);
    case Qt::ToolTipRole:
        if (column == Discrimination)
            return itemQualityExplanation(quality);
        if (column == Facility)
            return QStringLiteral("The share of the runs counted that got this question right.");
        // Long texts can be cut off in a narrow column, so text columns repeat theirs in full;
        // number columns have no tip of their own.
        return Columns[column].kind == ColumnKind::Text ? Columns[column].text(*this, row)
                                                        : QVariant();
    case PrintedNoteRole:
        return words.isEmpty() ? QVariant() : QVariant(itemQualityLegend(quality));
    case Qt::DecorationRole: {
        const QIcon icon = itemQualityIcon(quality);
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case Qt::TextAlignmentRole:
        return alignment(Columns[column].kind);
    }
    return {};
}

} // namespace summary
