// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

class QTextDocument;
class QTextTable;

namespace runtime {

// The rows of `table` whose text stands on more than one page of `document` as laid out on
// pages (layOutPages()).
QList<int> rowsAcrossPages(QTextDocument& document, QTextTable& table);

} // namespace runtime
