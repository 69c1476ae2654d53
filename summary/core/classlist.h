// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/learnerties.h"

#include <QByteArray>
#include <QDir>
#include <QSet>
#include <QString>
#include <QStringList>

namespace summary {

// The class list: the names of a class, one a line, in the results folder, shared by every
// module of the suite. Found by the suite's file name rule (any letter case).
inline constexpr char ClassListFileName[] = "CLASS.TXT";

// A class list as read or to be saved: its names in the order given, blanks trimmed, each
// once by the grouping rule of learners (letter case and blanks aside), blank lines left out.
//
// A line may tie spellings typed in runs to its name: "Conor Byrne = Connor Byrne" is the
// name Conor Byrne, and the runs of "Connor Byrne" are hers. Blank, equals sign, blank part
// them, so a name holding " = " cannot be on the list; "A=B" is one name. Further spellings
// follow on the same line ("Conor Byrne = Connor Byrne = Conor Byrn"). A spelling that is a
// name of the list, or that is tied already, is left out. A list without ties is read as
// before, and older versions read a tied line as one name that never ran.
class ClassList
{
public:
    ClassList() = default;
    // One name a line, each with the spellings tied to it.
    explicit ClassList(const QStringList& lines);

    // The names, without the spellings tied to them.
    const QStringList& names() const { return m_names; }
    // The list as typed and saved: one name a line, each with its tied spellings.
    QStringList lines() const;
    const LearnerTies& ties() const { return m_ties; }
    // Whether a spelling can stand on a list line tied to a name: not one holding " = ".
    static bool canBeTied(const QString& typed);
    // This list with `typed` tied to its name `listName` (unchanged when it cannot be).
    ClassList withTie(const QString& listName, const QString& typed) const;
    // The learners' keys (ResultsStore::learnerKey) of names(), in the same order.
    const QStringList& keys() const { return m_keyList; }
    bool isEmpty() const { return m_names.isEmpty(); }
    // Whether a learner's key (ResultsStore::learnerKey) names someone on the list.
    bool contains(const QString& learnerKey) const { return m_keys.contains(learnerKey); }
    // The list as saved: UTF-8, every name followed by CR LF.
    QByteArray bytes() const;

    friend bool operator==(const ClassList& a, const ClassList& b)
    {
        return a.m_names == b.m_names && a.m_spellings == b.m_spellings;
    }

private:
    QStringList m_names;
    QList<QStringList> m_spellings; // tied to m_names[n]
    QStringList m_keyList;
    QSet<QString> m_keys;
    LearnerTies m_ties;
};

// What reading the class list of a folder found.
struct ClassListRead
{
    enum class Status
    {
        Missing,    // there is no list: the summary behaves as without one
        Read,       // `list` holds it
        Unreadable, // there is a file, but it cannot be read: `reason` says why
    };
    Status status = Status::Missing;
    ClassList list;
    QString reason; // one sentence in lower case, ending with a full stop
};

// Class lists are a few hundred names; a file larger than this is not one.
inline constexpr qint64 MaxClassListBytes = 1024 * 1024;

ClassListRead readClassList(const QDir& folder);
// Saves the list whole (writeWholeFile(): the old list stays until the new one is complete,
// and a link in its place is not written through). Throws runtime::FileError naming the file
// and why when it cannot be saved.
void saveClassList(const QDir& folder, const ClassList& list);

} // namespace summary
