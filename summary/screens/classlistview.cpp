// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/classlistview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace summary {

// The view writes no file itself: its buttons only emit signals, and whoever owns it takes the
// names from list() and hands back what was read through showList().
ClassListView::ClassListView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("classListView"));
    auto* label = new QLabel(
        QStringLiteral("Names of the class, one per line (letter case and blanks do not matter). "
                       "Saved as %1 in the results folder, for every module.")
            .arg(QLatin1String(ClassListFileName)),
        this);
    label->setWordWrap(true);
    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("classListEditor"));
    m_editor->setAccessibleName(QStringLiteral("Names of the class, one per line"));
    // Tab moves on to the buttons instead of typing a tab character into a name.
    m_editor->setTabChangesFocus(true);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("classListStatus"));
    // The status can carry the reason a read failed, which must show as it is and not be taken for
    // markup.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);

    auto* save = new QPushButton(QStringLiteral("Save class l&ist"), this);
    save->setObjectName(QStringLiteral("saveClassList"));
    auto* close = new QPushButton(QStringLiteral("Close &view"), this);
    close->setObjectName(QStringLiteral("closeClassList"));
    connect(save, &QPushButton::clicked, this, &ClassListView::saveRequested);
    connect(close, &QPushButton::clicked, this, &ClassListView::closeRequested);

    auto* buttons = new QHBoxLayout;
    // The stretch gives the status the spare width, so a long message wraps beside the buttons.
    buttons->addWidget(m_status, 1);
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_editor, 1);
    layout->addLayout(buttons);
    // Focus given to the view lands in the editor, ready for typing.
    setFocusProxy(m_editor);
}

// Replaces the whole text, unsaved edits included, so call it only when those may go.
void ClassListView::showList(const ClassListRead& read)
{
    m_editor->setPlainText(read.list.lines().join(u'\n'));
    switch (read.status) {
    case ClassListRead::Status::Missing:
        m_status->setText(QStringLiteral("There is no class list yet."));
        break;
    case ClassListRead::Status::Read:
        // The editor is filled from lines() but the count comes from names(), so the number need
        // not match the lines shown.
        m_status->setText(QStringLiteral("%1 names.").arg(read.list.names().size()));
        break;
    case ClassListRead::Status::Unreadable:
        m_status->setText(QStringLiteral("The class list could not be read: %1").arg(read.reason));
        break;
    }
    // Set after the switch, so that a screen reader is given the same words for every status.
    m_status->setAccessibleName(m_status->text());
}

ClassList ClassListView::list() const
{
    // Built afresh from the text at each call, saved or not; an empty editor passes on one empty
    // line, not an empty list of lines.
    return ClassList(m_editor->toPlainText().split(u'\n'));
}

} // namespace summary
