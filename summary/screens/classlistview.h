// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/classlist.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace summary {

// The class list as the teacher edits it in the class summary: one name per line, saved
// whole as CLASS.TXT in the results folder when Save is pressed.
class ClassListView final : public QWidget
{
    Q_OBJECT

public:
    explicit ClassListView(QWidget* parent = nullptr);

    // Shows `read` (the list as read from the folder) for editing.
    void showList(const ClassListRead& read);
    // The names as typed now.
    ClassList list() const;
    QPlainTextEdit* editor() const { return m_editor; }

Q_SIGNALS:
    void saveRequested();
    void closeRequested();

private:
    QLabel* m_status = nullptr;
    QPlainTextEdit* m_editor = nullptr;
};

} // namespace summary
