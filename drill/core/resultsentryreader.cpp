// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/core/resultsentryreader.h"

#include "drill/core/resultsformat.h"
#include "runtime/core/textdecoding.h"

#include <algorithm>
#include <optional>

namespace drill {

namespace format = results_format;

namespace {

// Lines are counted from 1, as m_line counts them.
constexpr int BeginLine = format::BeginEntryLine + 1;
constexpr int EndLine = format::EntryLineCount;

bool isDashLine(QByteArrayView line)
{
    // The length is compared first. Without it an empty line would pass, since all_of holds when
    // there are no characters.
    return line.size() == format::DashLineLength &&
           std::all_of(line.begin(), line.end(), [](char c) { return c == '-'; });
}

std::optional<int> digitsValue(QByteArrayView text)
{
    // Nine digits at most keep the value within int: 999999999 fits, while ten digits could exceed
    // 2147483647. A sign or a blank fails the digit test below.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A count as the writer gives it: a whole number in its shortest form.
std::optional<int> countValue(QByteArrayView text)
{
    if (text.size() > 1 && text.front() == '0')
        return std::nullopt;
    return digitsValue(text);
}

std::optional<int> twoDigits(QByteArrayView text, qsizetype at, qsizetype length = 2)
{
    return digitsValue(text.sliced(at, length));
}

// "MM-DD-YYYYHH:MM:SS"
QDateTime completedAt(QByteArrayView text)
{
    // The length test comes first because the indexing and slices below rely on 18 bytes. In
    // "05-14-200116:02:37" the year starts at 6 and the hour follows at 10 with nothing between
    // them.
    if (text.size() != format::CompletedOnLength || text[2] != '-' || text[5] != '-' ||
        text[12] != ':' || text[15] != ':')
        return {};
    const auto month = twoDigits(text, 0);
    const auto day = twoDigits(text, 3);
    const auto year = twoDigits(text, 6, 4);
    const auto hour = twoDigits(text, 10);
    const auto minute = twoDigits(text, 13);
    const auto second = twoDigits(text, 16);
    if (!month || !day || !year || !hour || !minute || !second)
        return {};
    // Digits alone do not make a date: day 30 of month 02, or hour 24, gets this far and is turned
    // away by isValid().
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second);
    if (!date.isValid() || !time.isValid())
        return {};
    // The file holds a wall-clock time without a zone: kept as it reads, in UTC, which also
    // spares a look-up of the local time zone for every entry.
    return QDateTime(date, time, Qt::UTC);
}

// "Q1" to "Q54", built once.
const QByteArray& slotPrefix(int slot)
{
    // The array is static, so the returned reference, and a view made from it, stays valid after
    // the call. The slot must be 1 to SlotCount, as the index is unchecked.
    static const std::array<QByteArray, SlotCount> prefixes = [] {
        std::array<QByteArray, SlotCount> texts;
        for (int n = 1; n <= SlotCount; ++n)
            texts[std::size_t(n - 1)] = 'Q' + QByteArray::number(n);
        return texts;
    }();
    return prefixes[std::size_t(slot - 1)];
}

// Sets rest only on a match. The view in line is passed by value, so a caller may give the same
// variable as line and rest, as take() does for wrong answers.
bool afterLabel(QByteArrayView line, QByteArrayView label, QByteArrayView& rest)
{
    if (!line.startsWith(label))
        return false;
    rest = line.sliced(label.size());
    return true;
}

} // namespace

void ResultsEntryReader::begin(qint64 offset)
{
    m_line = BeginLine;
    m_entryStart = offset;
    m_rightCount = 0;
    m_entry.right.fill(false);
    for (QString& typed : m_entry.typed)
        typed.clear();
}

ResultsEntryReader::Fed ResultsEntryReader::feed(QByteArrayView line, qint64 offset)
{
    if (m_line == 0) {
        if (line == QByteArrayView(format::BeginEntry))
            begin(offset);
        return Fed::Nothing;
    }
    if (take(line)) {
        // take() has already moved m_line on, so reaching EndLine here means that the whole entry
        // fitted.
        if (m_line < EndLine)
            return Fed::Nothing;
        m_line = 0;
        return Fed::Entry;
    }
    // noteProblem() reads m_line and m_entryStart of the broken entry, so it must run before
    // either changes. When the line opens a new entry the result is still Unreadable: problem()
    // describes the old entry while entryStart() already gives the new one.
    noteProblem(line, offset);
    m_line = 0;
    if (line == QByteArrayView(format::BeginEntry))
        begin(offset);
    return Fed::Unreadable;
}

// Takes the entry's next line; false when it is not what the format puts there.
bool ResultsEntryReader::take(QByteArrayView line)
{
    const int number = m_line + 1;
    const format::EntryLine& expected = format::EntryLines[std::size_t(number - 1)];
    QByteArrayView rest;
    bool fits = false;
    switch (expected.kind) {
    case format::LineKind::Empty:
        fits = line.isEmpty();
        break;
    case format::LineKind::Fixed:
        fits = line == QByteArrayView(expected.text);
        break;
    case format::LineKind::Dashes:
        fits = isDashLine(line);
        break;
    case format::LineKind::CompletedOn:
        if (afterLabel(line, expected.text, rest)) {
            m_entry.completedAt = completedAt(rest);
            fits = m_entry.completedAt.isValid();
        }
        break;
    case format::LineKind::CompletedBy:
        if (afterLabel(line, expected.text, rest)) {
            m_entry.learnerName = runtime::decodeLine(rest);
            fits = true;
        }
        break;
    case format::LineKind::Asked:
    case format::LineKind::Correct:
    case format::LineKind::Wrong:
        if (afterLabel(line, expected.text, rest)) {
            const auto value = countValue(rest);
            fits = value.has_value();
            // The conditional yields the member itself, not a copy, so one assignment serves all
            // three counts.
            if (fits)
                (expected.kind == format::LineKind::Asked     ? m_entry.asked
                 : expected.kind == format::LineKind::Correct ? m_entry.correct
                                                              : m_entry.wrong) = *value;
        }
        break;
    case format::LineKind::Answer: {
        const int slot = number - format::FirstAnswerLine; // line FirstAnswerLine + 1 holds slot 1
        if (!afterLabel(line, slotPrefix(slot), rest))
            break;
        if (rest == QByteArrayView(format::AnsweredCorrectly)) {
            m_entry.right[std::size_t(slot - 1)] = true;
            ++m_rightCount;
            fits = true;
            break;
        }
        const QByteArrayView wrongForm = slot == format::SlotWithoutBlank
                                             ? format::AnsweredWrongWithoutBlank
                                             : format::AnsweredWrong;
        if (afterLabel(rest, wrongForm, rest)) {
            m_entry.typed[std::size_t(slot - 1)] = runtime::decodeLine(rest);
            fits = true;
        }
        break;
    }
    }
    // The last line closes the entry only when the totals agree with the slot lines.
    if (fits && number == EndLine)
        fits = m_entry.asked == SlotCount && m_entry.correct == m_rightCount &&
               m_entry.wrong == SlotCount - m_rightCount;
    // A misfit leaves m_line unmoved, so noteProblem() arrives at the same expected line.
    if (fits)
        m_line = number;
    return fits;
}

// Called with the line that broke the open entry, before it is closed.
void ResultsEntryReader::noteProblem(QByteArrayView line, qint64 offset)
{
    using Kind = EntryProblem::Kind;
    const int number = m_line + 1;
    const format::EntryLine& expected = format::EntryLines[std::size_t(number - 1)];
    // Compares up to and including the first colon, so a Module line with another name after its
    // label still matches. It reads expected.text, so the conditions below first make sure that
    // the expected line has one.
    const auto hasLabel = [&] {
        const QByteArrayView text(expected.text);
        return line.startsWith(text.first(text.indexOf(':') + 1));
    };
    Kind kind = Kind::LineOutOfPlace;
    if (line == QByteArrayView(format::BeginEntry))
        kind = Kind::AnotherEntryBegins;
    else if (number == EndLine && line == QByteArrayView(format::EndEntry))
        kind = Kind::TotalsDisagree;
    else if (expected.kind == format::LineKind::Answer)
        kind = Kind::NotAQuestionLine;
    else if (expected.text == format::ModuleLine && hasLabel())
        kind = Kind::OtherModule;
    else if (expected.kind == format::LineKind::CompletedOn && hasLabel())
        kind = Kind::DateUnreadable;
    else if ((expected.kind == format::LineKind::Asked ||
              expected.kind == format::LineKind::Correct ||
              expected.kind == format::LineKind::Wrong) &&
             hasLabel())
        kind = Kind::CountUnreadable;
    m_problem = endsInside();
    m_problem.kind = kind;
    m_problem.lineOffset = offset;
    m_problem.question = kind == Kind::NotAQuestionLine ? number - format::FirstAnswerLine : 0;
}

EntryProblem ResultsEntryReader::endsInside() const
{
    // entryLineOf() counts from 0 and gives 5, so an m_line of 6 or more means the name was taken.
    // Without this test an earlier entry's name could be reported, as begin() does not clear it.
    const bool nameRead = m_line > format::entryLineOf(format::LineKind::CompletedBy);
    return {.kind = EntryProblem::Kind::EndsInside,
            .entryOffset = m_entryStart,
            .lineOffset = m_entryStart,
            .nameRead = nameRead,
            .learnerName = nameRead ? m_entry.learnerName : QString()};
}

} // namespace drill
