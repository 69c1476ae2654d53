// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/classlist.h"

#include "runtime/core/error.h"
#include "runtime/core/filenames.h"
#include "runtime/core/linereader.h"
#include "runtime/core/textdecoding.h"
#include "summary/core/exportfile.h"
#include "summary/core/resultsstore.h"

#include <QFileInfo>

namespace summary {

namespace {

// Built on first use: class lists are made by static initialisers too.
const QString& tieMark()
{
    static const QString mark = QStringLiteral(" = ");
    return mark;
}

} // namespace

// The names first, so that a spelling tied on an early line is known to be a later name.
ClassList::ClassList(const QStringList& lines)
{
    // Grows in step with m_names and m_keyList, so one index serves all three.
    QList<QStringList> spellings;
    for (const QString& line : lines) {
        QStringList parts = line.split(tieMark());
        // Splitting gives at least one part even for a blank line, so there is a first one to
        // take.
        const QString trimmed = parts.takeFirst().trimmed();
        const QString key = ResultsStore::learnerKey(trimmed);
        if (key.isEmpty())
            continue;
        const auto at = m_keyList.indexOf(key);
        if (at >= 0) {
            // A repeated name keeps its first typing and gathers the spellings: "Ann = Anne" and
            // "Ann = Annie" become "Ann = Anne = Annie".
            spellings[at] += parts;
            continue;
        }
        m_keys.insert(key);
        m_keyList.append(key);
        m_names.append(trimmed);
        spellings.append(parts);
    }
    for (qsizetype at = 0; at < m_names.size(); ++at) {
        // Added even for a name without ties, since lines() reads m_spellings at every index of
        // m_names.
        QStringList& tied = m_spellings.emplace_back();
        for (const QString& spelling : spellings[at]) {
            const QString trimmed = spelling.trimmed();
            // The name check comes first, so a spelling that is itself on the list never reaches
            // m_ties; only what tie() accepts is kept for lines() to write.
            if (!m_keys.contains(ResultsStore::learnerKey(trimmed)) &&
                m_ties.tie(m_names[at], trimmed))
                tied.append(trimmed);
        }
    }
}

QStringList ClassList::lines() const
{
    QStringList lines;
    for (qsizetype at = 0; at < m_names.size(); ++at) {
        QStringList line{m_names[at]};
        line += m_spellings[at];
        lines.append(line.join(tieMark()));
    }
    return lines;
}

bool ClassList::canBeTied(const QString& typed)
{
    return !typed.contains(tieMark()) && !ResultsStore::learnerKey(typed).isEmpty();
}

ClassList ClassList::withTie(const QString& listName, const QString& typed) const
{
    // A spelling holding the mark would be read back as two spellings, neither of them it.
    if (!canBeTied(typed))
        return *this;
    // Goes through the text form and the constructor, so the new tie meets the same checks as one
    // read from the file. A listName that is not on the list adds nothing.
    QStringList tied = lines();
    const auto at = m_keyList.indexOf(ResultsStore::learnerKey(listName));
    if (at >= 0)
        tied[at] += tieMark() + typed.trimmed();
    return ClassList(tied);
}

QByteArray ClassList::bytes() const
{
    QByteArray bytes;
    for (const QString& line : lines())
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

ClassListRead readClassList(const QDir& folder)
{
    const QString path = runtime::resolveFileName(folder, QLatin1String(ClassListFileName));
    // exists() follows links and is false for a broken one; the second test lets that count as a
    // list that cannot be read, not as a missing one.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {};
    try {
        // The line reader opens without blocking and refuses anything but an ordinary file.
        runtime::LineReader lines(path);
        // Tested before the first line is read, so an oversized file is not loaded; exactly
        // MaxClassListBytes still passes.
        if (lines.sizeAtOpen() > MaxClassListBytes)
            return {.status = ClassListRead::Status::Unreadable,
                    .reason = QStringLiteral("it is too large to be a class list.")};
        QStringList names;
        runtime::ReadLine line;
        while (lines.next(line))
            names.append(runtime::decodeLine(line.bytes));
        return {.status = ClassListRead::Status::Read, .list = ClassList(names)};
    } catch (const runtime::FileError& error) {
        // A failure partway drops the names read so far, so a partial list is never returned.
        return {.status = ClassListRead::Status::Unreadable, .reason = error.reason()};
    }
}

void saveClassList(const QDir& folder, const ClassList& list)
{
    // Resolved as in readClassList(), so the file replaced is the one that was read.
    const QString path = runtime::resolveFileName(folder, QLatin1String(ClassListFileName));
    writeWholeFile(path, list.bytes());
}

} // namespace summary
