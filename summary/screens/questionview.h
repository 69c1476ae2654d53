// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/summarydetail.h"
#include "summary/screens/latestanswersmodel.h"

#include <QWidget>

#include <atomic>
#include <memory>

class QLabel;
class QStandardItemModel;
class QTableView;

namespace runtime {
class OffThread;
} // namespace runtime

namespace summary {

// One question's view in the class summary: its sentence and right answer from the answer
// key, every distinct answer given in the days chosen with how many runs gave it and their
// share, and who gave each wrong answer in their latest run. Those answers are read back
// from the file on a worker (a district's learners take seconds): the rest shows at once.
class QuestionView final : public QWidget
{
    Q_OBJECT

public:
    explicit QuestionView(QWidget* parent = nullptr);
    // Stops a reading back under way.
    ~QuestionView() override;

    // `path` is the results file the store was read from.
    void showQuestion(const ResultsStore& store, const ClassSummary& summary, int slot,
                      const QString& path);
    // Whether the learners' latest wrong answers are still being read back.
    bool isReading() const { return m_readingBack; }

    int slot() const { return m_detail.slot; }
    const QuestionDetail& detail() const { return m_detail; }
    QTableView* answersTable() const { return m_answersTable; }
    QTableView* learnersTable() const { return m_learnersTable; }
    // The view's texts as it shows them: its heading, the right answer's lines and the heading
    // of who gave the wrong answers.
    QString heading() const;
    QStringList keyLines() const;
    QString learnersHeading() const;

Q_SIGNALS:
    void closeRequested();
    // Print breakdown..., Export breakdown CSV...
    void printRequested();
    void exportRequested();

private:
    // Who gave each wrong answer, read back on a worker.
    struct ReadingBack
    {
        std::atomic<bool> stop{false};
        QuestionDetail detail;
        std::vector<LatestAnswersModel::Row> rows;
    };

    void showLatest(ReadingBack& read);

    QuestionDetail m_detail;
    runtime::OffThread* m_worker = nullptr;
    std::shared_ptr<ReadingBack> m_reading;
    bool m_readingBack = false; // until the read's outcome is shown
    QLabel* m_heading = nullptr;
    QLabel* m_key = nullptr;
    QStandardItemModel* m_answers = nullptr;
    QTableView* m_answersTable = nullptr;
    QLabel* m_learnersHeading = nullptr;
    LatestAnswersModel* m_latest = nullptr;
    QTableView* m_learnersTable = nullptr;
};

} // namespace summary
