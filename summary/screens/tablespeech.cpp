// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/tablespeech.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QTimer>

namespace summary {

namespace {

// Sends a focus event for the table's current cell one turn of the event loop after the table
// takes the focus, so that the cell is announced after the table; nothing is sent without an
// active accessibility client or a valid current index.
void sayCurrentCell(QAbstractItemView* table)
{
    const QModelIndex current = table->currentIndex();
    // Checked here, not when the focus changed: it may have left the table before the timer fired.
    if (!QAccessible::isActive() || !current.isValid() || !table->hasFocus())
        return;
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
    QAccessibleInterface* cell =
        view && view->tableInterface()
            ? view->tableInterface()->cellAt(current.row(), current.column())
            : nullptr;
    if (!cell)
        return;
    QAccessibleEvent event(table, QAccessible::Focus);
    event.setChild(view->indexOfChild(cell));
    QAccessible::updateAccessibility(&event);
}

} // namespace

void sayCurrentCellOnFocus(QAbstractItemView* table)
{
    QObject::connect(qApp, &QApplication::focusChanged, table, [table](QWidget*, QWidget* now) {
        if (now == table)
            QTimer::singleShot(0, table, [table] { sayCurrentCell(table); });
    });
}

} // namespace summary
