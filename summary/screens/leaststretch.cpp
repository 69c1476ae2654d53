// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/leaststretch.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

namespace summary {

// Switches one column between Stretch and Interactive according to the room the other visible
// columns leave in the viewport. Resizes and font changes of the viewport, and size changes of
// other sections, lead to apply(), which measures everything afresh.
LeastStretch::LeastStretch(QTableView* table, int column, int leastCharacters)
    : QObject(table), m_table(table), m_viewport(table->viewport()), m_column(column),
      m_leastCharacters(leastCharacters)
{
    m_table->viewport()->installEventFilter(this);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
        // apply() resizes this column itself, so reacting to its own changes would call apply()
        // again from within.
        if (section != m_column)
            apply();
    });
}

bool LeastStretch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport &&
        (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        apply();
    return QObject::eventFilter(watched, event);
}

void LeastStretch::apply()
{
    QHeaderView* header = m_table->horizontalHeader();
    if (m_column >= header->count())
        return;
    int others = 0;
    for (int section = 0; section < header->count(); ++section) {
        if (section != m_column && !header->isSectionHidden(section))
            others += header->sectionSize(section);
    }
    const int least = m_table->fontMetrics().averageCharWidth() * m_leastCharacters;
    const bool stretching = header->sectionResizeMode(m_column) == QHeaderView::Stretch;
    // With an average character 7 wide and 20 characters, least is 140: a viewport of 500 beside
    // others of 380 leaves 120, so stretching ends.
    if (m_table->viewport()->width() - others >= least) {
        if (!stretching)
            header->setSectionResizeMode(m_column, QHeaderView::Stretch);
    } else if (stretching) {
        // The mode changes first, since the header sets the size of a stretched section itself.
        header->setSectionResizeMode(m_column, QHeaderView::Interactive);
        header->resizeSection(m_column, least);
    }
}

} // namespace summary
