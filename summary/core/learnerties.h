// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>

namespace summary {

// Spellings of learners' names that the teacher tied to a name on the class list
// ("Connor Byrne" typed, "Conor Byrne" on the list): the runs of a tied spelling are the list
// name's learner's, in every tab, under the list's spelling.
class LearnerTies
{
public:
    // Ties the spelling `typed` to the list's `listName`. A spelling of the list name itself
    // (letter case and blanks aside) or one tied already is left as it is; returns whether the
    // tie was made.
    bool tie(const QString& listName, const QString& typed);

    // The one place a name becomes a learner's key: ResultsStore::learnerKey(), or the list
    // name's key when the name is a tied spelling.
    QString keyOf(const QString& name) const;
    // The key a learner's key (ResultsStore::learnerKey) stands for: the list name's, when
    // it is that of a tied spelling.
    QString listKeyOf(const QString& key) const { return m_listKeys.value(key, key); }
    // The list's spelling of the learner of `key` when spellings are tied to it, else null.
    QString listNameOf(const QString& key) const { return m_listNames.value(key); }
    bool isEmpty() const { return m_listKeys.isEmpty(); }

    friend bool operator==(const LearnerTies&, const LearnerTies&) = default;

private:
    QHash<QString, QString> m_listKeys;  // a tied spelling's own key, to its list name's key
    QHash<QString, QString> m_listNames; // a list name's key, to its spelling on the list
};

} // namespace summary
