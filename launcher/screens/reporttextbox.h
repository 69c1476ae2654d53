// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "launcher/core/reporttext.h"
#include "runtime/core/offthread.h"

#include <QPlainTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

namespace launcher {

// The multi-line box of a report screen: both scroll bars, no wrapping, editable. Its
// text is lines each followed by CR LF, also when it is copied.
class ReportTextBox final : public QPlainTextEdit
{
    Q_OBJECT

public:
    // Runs one turn of filling the way the screen runs its handlers.
    using Guard = std::function<void(const std::function<void()>&)>;

    explicit ReportTextBox(QWidget* parent);

    // Every line, each followed by CR LF.
    QString text() const;

    // Empties the box and fills it with `text` in pieces between other events, as they are
    // read, so that the screen keeps answering the learner while a large file goes in.
    // Emptying or filling again stops a fill under way.
    void fill(std::unique_ptr<ReportText> text);
    void empty();
    bool isFilling() const { return m_pending != nullptr; }

    // An error of a turn that is not a file's goes to `guard`, which ends the fill there.
    void setGuard(Guard guard) { m_guard = std::move(guard); }

Q_SIGNALS:
    void filled();

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    void fillSome();
    bool fillTurn();
    void finishFill();

    void pieceReady();

    std::unique_ptr<ReportText> m_pending;
    // Tells of each piece the reading makes, and of its end; what it hands over for a text
    // no longer filled only starts a turn that finds nothing to do.
    runtime::OffThread m_reading;
    // Starts the next turn: at once, or a little later to let other boxes have theirs.
    QTimer m_fillTimer;
    Guard m_guard = [](const std::function<void()>& turn) { turn(); };
};

} // namespace launcher
