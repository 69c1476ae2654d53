// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/runstate.h"
#include "drill/core/scoring.h"
#include "runtime/forms/screen.h"

namespace runtime {
class Deliverer;
struct AppendFailure;
} // namespace runtime

class QLabel;
class QPushButton;

namespace drill {

// SCORE, the performance report. Its load handler, which runs once per program run,
// scores the answer slots, fills the value labels and starts appending the results entry.
// The append is made by `deliverer` on a worker, so the report shows at once whatever the
// folder does; a save that takes more than a moment is told in a line below the buttons,
// and so is what became of it.
class ScoreScreen final : public runtime::Screen
{
    Q_OBJECT

public:
    ScoreScreen(runtime::Forms& forms, const RunState& run, runtime::Deliverer& deliverer);

    void load() override;
    QWidget* firstFocus() const override;

    const Score& score() const { return m_score; }

protected:
    void frameClosed() override;

private:
    void backClicked();
    void printClicked();
    void exitClicked();
    void appendResults();
    void setStatus(const QString& text);
    void appended();
    void kept(const runtime::AppendFailure& failure, const QString& item);
    void lost(const runtime::AppendFailure& failure);
    void delivered(const QStringList& items);

    const RunState& m_run;
    runtime::Deliverer& m_deliverer;
    QLabel* m_status = nullptr;
    QString m_keptItem;
    Score m_score{};
    QLabel* m_learnerName = nullptr;
    QLabel* m_asked = nullptr;
    QLabel* m_correct = nullptr;
    QLabel* m_wrong = nullptr;
    QPushButton* m_back = nullptr;
};

} // namespace drill
