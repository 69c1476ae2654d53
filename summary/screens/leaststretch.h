// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QTableView;
class QWidget;

namespace summary {

// Keeps a table's stretching column (a name) at least `leastCharacters` wide. While the other
// columns leave it that room, it stretches over what they leave; when they leave less (a
// narrow window, a large scale), it keeps that width and the table scrolls sideways, so a
// name is never squeezed to "…". Belongs to the table.
class LeastStretch final : public QObject
{
public:
    LeastStretch(QTableView* table, int column, int leastCharacters);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QTableView* m_table;
    // Kept apart: while the table is being destroyed, its viewport still sends events.
    const QWidget* m_viewport;
    int m_column;
    int m_leastCharacters;
};

} // namespace summary
