// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/core/learnerties.h"

#include "summary/core/resultsstore.h"

namespace summary {

bool LearnerTies::tie(const QString& listName, const QString& typed)
{
    const QString listKey = ResultsStore::learnerKey(listName);
    const QString typedKey = ResultsStore::learnerKey(typed);
    // These tests keep a key from being both a tied spelling and a list name, so listKeyOf() needs
    // one lookup and no chain. Once B is tied to A, tying A to C or C to B is refused.
    if (listKey.isEmpty() || typedKey.isEmpty() || typedKey == listKey ||
        m_listKeys.contains(typedKey) || m_listKeys.contains(listKey) ||
        m_listNames.contains(typedKey))
        return false;
    m_listKeys.insert(typedKey, listKey);
    // A further spelling tied to the same name writes this entry again, with the latest listName.
    m_listNames.insert(listKey, listName.simplified());
    return true;
}

QString LearnerTies::keyOf(const QString& name) const
{
    QString key = ResultsStore::learnerKey(name);
    return m_listKeys.isEmpty() ? key : listKeyOf(key);
}

} // namespace summary
