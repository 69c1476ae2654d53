// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/core/runstate.h"
#include "drill/core/scoring.h"
#include "runtime/core/pinnedfolder.h"
#include "runtime/forms/screen.h"

class QLabel;
class QPushButton;

namespace drill {

// SCORE, the performance report. Its load handler, which runs once per program run,
// scores the answer slots, fills the value labels and appends the results entry, all
// before the screen is first seen.
class ScoreScreen final : public runtime::Screen
{
    Q_OBJECT

public:
    ScoreScreen(runtime::Forms& forms, const RunState& run, runtime::PinnedFolder resultsFolder);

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

    const RunState& m_run;
    runtime::PinnedFolder m_resultsFolder;
    Score m_score{};
    QLabel* m_learnerName = nullptr;
    QLabel* m_asked = nullptr;
    QLabel* m_correct = nullptr;
    QLabel* m_wrong = nullptr;
    QPushButton* m_back = nullptr;
};

} // namespace drill
