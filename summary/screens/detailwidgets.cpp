// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/detailwidgets.h"

#include "summary/screens/tablespeech.h"

#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace summary {

namespace {

// Rows a column's width is fitted to.
constexpr int ColumnFitRows = 100;

// Sorts by Qt::UserRole; rows that tie there keep the order of their first column's sort
// values, ascending whichever way the column is sorted, so that ties never change places
// with the order sorted before.
class DetailSortProxy final : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        if (QSortFilterProxyModel::lessThan(left, right))
            return true;
        if (QSortFilterProxyModel::lessThan(right, left) || left.column() == 0)
            return false;
        const bool firstBefore =
            QSortFilterProxyModel::lessThan(left.siblingAtColumn(0), right.siblingAtColumn(0));
        const bool firstAfter =
            QSortFilterProxyModel::lessThan(right.siblingAtColumn(0), left.siblingAtColumn(0));
        // A descending sort turns lessThan() round: turned here too, the tie keeps its order.
        return sortOrder() == Qt::DescendingOrder ? firstAfter : firstBefore;
    }
};

} // namespace

QStandardItem* detailCell(const QString& text, const QVariant& sortValue)
{
    auto* cell = new QStandardItem(text);
    cell->setEditable(false);
    cell->setData(sortValue.isValid() ? sortValue : QVariant(text), Qt::UserRole);
    return cell;
}

QStandardItem* detailNumberCell(const QString& text, const QVariant& sortValue)
{
    QStandardItem* cell = detailCell(text, sortValue);
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

QLabel* sectionLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QVBoxLayout* labelled(QLabel* label, QWidget* table)
{
    auto* layout = new QVBoxLayout;
    layout->addWidget(label);
    layout->addWidget(table, 1);
    return layout;
}

QTableView* detailTable(const QString& name, QAbstractItemModel* model, QWidget* parent)
{
    auto* proxy = new DetailSortProxy;
    proxy->setSortRole(Qt::UserRole);
    proxy->setSourceModel(model);
    return detailTable(name, proxy, parent);
}

QTableView* detailTable(const QString& name, QSortFilterProxyModel* proxy, QWidget* parent)
{
    auto* table = new QTableView(parent);
    table->setObjectName(name);
    table->setAccessibleName(name);
    proxy->setParent(table);
    table->setModel(proxy);
    table->setSortingEnabled(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Columns fit the first rows and a hundred more, not each of a learner's thousands of runs.
    table->horizontalHeader()->setResizeContentsPrecision(ColumnFitRows);
    table->horizontalHeader()->setStretchLastSection(true);
    sayCurrentCellOnFocus(table);
    return table;
}

void setViewHeadingFont(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
}

} // namespace summary
