// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/screens/reporttextbox.h"

#include "runtime/forms/look.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>

namespace launcher {

namespace {

// Longest time one turn of filling keeps the screen from the learner's input.
constexpr qint64 TurnMilliseconds = 12;

// When the last turn of any box ended: a turn starts a millisecond later at the soonest, so
// that the event loop runs between turns even while several boxes fill at once.
QElapsedTimer sinceLastTurn;
constexpr qint64 GapNanoseconds = 1000000;

QString withCrLf(QString text)
{
    return text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
}

} // namespace

ReportTextBox::ReportTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // As in any one-screen form, Tab moves on to the buttons rather than into the text.
    setTabChangesFocus(true);
    // A text box keeps the toolkit's look on any screen colour, the square between its
    // scroll bars too.
    runtime::takeToolkitLook(this);
    auto* corner = new QWidget(this);
    corner->setAutoFillBackground(true);
    setCornerWidget(corner);
    m_fillTimer.setSingleShot(true);
    m_fillTimer.setInterval(0);
    connect(&m_fillTimer, &QTimer::timeout, this, &ReportTextBox::fillSome);
    const auto pieceReady = [this] {
        if (m_pending && !m_fillTimer.isActive())
            m_fillTimer.start(0);
    };
    connect(&m_reading, &QFutureWatcher<int>::resultReadyAt, this, pieceReady);
    connect(&m_reading, &QFutureWatcher<int>::finished, this, pieceReady);
}

QString ReportTextBox::text() const
{
    return withCrLf(document()->toRawText());
}

void ReportTextBox::empty()
{
    m_fillTimer.stop();
    m_reading.setFuture(QFuture<int>());
    m_pending.reset();
    clear();
    document()->setUndoRedoEnabled(true);
}

void ReportTextBox::fill(std::unique_ptr<ReportText> text)
{
    empty();
    // An undo history of the filling would double the memory for nothing.
    document()->setUndoRedoEnabled(false);
    m_pending = std::move(text);
    m_reading.setFuture(m_pending->reading());
    m_fillTimer.start(0);
}

void ReportTextBox::fillSome()
{
    if (!m_pending)
        return;
    bool more = false;
    m_guard([this, &more] { more = fillTurn(); });
    if (!more) {
        m_reading.setFuture(QFuture<int>());
        m_pending.reset();
        finishFill();
    }
}

// Puts in the pieces that are ready, for one turn; false once the text is all in. When
// none is ready, the next turn waits for the reading to tell of one.
bool ReportTextBox::fillTurn()
{
    if (sinceLastTurn.isValid() && sinceLastTurn.nsecsElapsed() < GapNanoseconds) {
        m_fillTimer.start(1);
        return true;
    }
    const auto turnEnded = qScopeGuard([] { sinceLastTurn.start(); });
    QElapsedTimer turn;
    turn.start();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    // The first piece is painted before more go in.
    const bool first = document()->isEmpty();
    QString piece;
    while (turn.elapsed() < TurnMilliseconds && !(piece = m_pending->take()).isEmpty()) {
        end.insertText(piece);
        if (first)
            break;
    }
    if (m_pending->atEnd())
        return false;
    if (!piece.isEmpty() || m_reading.isFinished())
        m_fillTimer.start(0);
    return true;
}

void ReportTextBox::finishFill()
{
    document()->setUndoRedoEnabled(true);
    Q_EMIT filled();
}

QMimeData* ReportTextBox::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(withCrLf(textCursor().selectedText()));
    return data;
}

} // namespace launcher
