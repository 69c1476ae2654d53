// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QVariant>

class QAbstractItemModel;
class QLabel;
class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;
class QWidget;

// The pieces the class summary's detail views (a learner's, a question's) are made of.
namespace summary {

// A read-only cell showing `text`, sorted by `sortValue` (by the text when none is given).
QStandardItem* detailCell(const QString& text, const QVariant& sortValue = {});
// The same, aligned right as numbers are.
QStandardItem* detailNumberCell(const QString& text, const QVariant& sortValue);
// A small table of a detail view: sorted by a proxy (by Qt::UserRole, ties by the first
// column, ascending), rows whole,
// keyboard-complete, read out cell by cell with its headers.
QTableView* detailTable(const QString& name, QAbstractItemModel* model, QWidget* parent);
// The same for a large one: `proxy` (which shows its model) sorts it.
QTableView* detailTable(const QString& name, QSortFilterProxyModel* proxy, QWidget* parent);
// A detail view's bold heading of `buddy`, whose access key takes the focus there.
QLabel* sectionLabel(const QString& text, QWidget* buddy, QWidget* parent);
// `label` above `table`, the table taking the height.
QVBoxLayout* labelled(QLabel* label, QWidget* table);
// Sets `label` in the view's heading type: bold, a fifth larger.
void setViewHeadingFont(QLabel* label);

} // namespace summary
