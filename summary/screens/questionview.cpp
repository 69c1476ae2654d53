// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/questionview.h"

#include "runtime/core/offthread.h"
#include "summary/screens/detailwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace summary {

namespace {

// Builds the breakdown of one question and fills it in two steps. showQuestion() sets the texts
// and the table of given answers at once from the summary, then starts a worker that reads back
// the wrong answers of the learners' latest runs; showLatest() puts those into the second table.
// Each reading has a ReadingBack of its own, shared between worker and view, and m_reading points
// to the newest. A result that arrives after another question was chosen is dropped. Print, export
// and close only send signals.
QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

} // namespace

// Both tables start empty and stay so until showQuestion(). Everything made here gets a Qt parent,
// directly or when its layout is added to another, so the destructor has no widgets to delete.
QuestionView::QuestionView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("questionView"));
    m_heading = plainLabel(this);
    m_heading->setObjectName(QStringLiteral("questionHeading"));
    setViewHeadingFont(m_heading);
    m_key = plainLabel(this);
    m_key->setObjectName(QStringLiteral("questionKey"));

    m_answers = new QStandardItemModel(0, 4, this);
    m_answers->setHorizontalHeaderLabels({QStringLiteral("Answer"), QStringLiteral("Right?"),
                                          QStringLiteral("Runs"), QStringLiteral("Share of runs")});
    m_answersTable = detailTable(QStringLiteral("Answers given"), m_answers, this);
    m_latest = new LatestAnswersModel(this);
    // This table shows a sort proxy and not m_latest itself, so a row number taken from the table
    // has to be mapped before it is used on the model.
    m_learnersTable = detailTable(QStringLiteral("Who gave a wrong answer in their latest run"),
                                  new SummarySortProxy(m_latest), this);

    // The letter after & is the access key. G, U, V, K and J are each used once in this view, and
    // a new label needs a letter that is still free.
    auto* answersLabel = sectionLabel(QStringLiteral("Answers &given"), m_answersTable, this);
    m_learnersHeading = sectionLabel(QStringLiteral("Who gave them (latest r&un of each learner)"),
                                     m_learnersTable, this);
    m_learnersHeading->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("Close &view"), this);
    close->setObjectName(QStringLiteral("closeQuestionView"));
    connect(close, &QPushButton::clicked, this, &QuestionView::closeRequested);

    auto* tables = new QHBoxLayout;
    tables->addLayout(labelled(answersLabel, m_answersTable), 1);
    tables->addLayout(labelled(m_learnersHeading, m_learnersTable), 1);
    auto* print = new QPushButton(QStringLiteral("Print brea&kdown\u2026"), this);
    print->setObjectName(QStringLiteral("printQuestion"));
    connect(print, &QPushButton::clicked, this, &QuestionView::printRequested);
    auto* exportCsv = new QPushButton(QStringLiteral("Export breakdown CSV (&J)\u2026"), this);
    exportCsv->setObjectName(QStringLiteral("exportQuestionCsv"));
    connect(exportCsv, &QPushButton::clicked, this, &QuestionView::exportRequested);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(exportCsv);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_key);
    layout->addLayout(tables, 1);
    layout->addLayout(buttons);

    // Each call puts its second widget right after its first, so the pairs have to form one chain,
    // in the order the widgets are seen.
    setTabOrder(m_heading, m_key);
    setTabOrder(m_key, m_answersTable);
    setTabOrder(m_answersTable, m_learnersTable);
    setTabOrder(m_learnersTable, print);
    setTabOrder(print, exportCsv);
    setTabOrder(exportCsv, close);
    // Giving the view the focus puts it in the answers table, whose accessible name showQuestion()
    // sets to the whole question.
    setFocusProxy(m_answersTable);

    m_worker = new runtime::OffThread(this);
}

QuestionView::~QuestionView()
{
    // The reading back holds all it uses; one held up by a share that does not answer is
    // not waited for.
    if (m_reading)
        m_reading->stop = true;
    // The wait is limited so that closing does not hang on a slow file. A worker that goes on
    // longer uses its own captured copies and its share of the ReadingBack, not the view.
    m_worker->waitForAll(std::chrono::milliseconds(200));
}

// The slot counts from 1 and is used unchecked as a position in summary.questions. Calling again
// while a reading runs is fine: the old one is told to stop and its result is ignored.
void QuestionView::showQuestion(const ResultsStore& store, const ClassSummary& summary, int slot,
                                const QString& path)
{
    if (m_reading)
        m_reading->stop = true;
    m_detail = questionAnswers(summary, slot);
    const QuestionSummary& question = summary.questions[std::size_t(slot - 1)];
    m_heading->setText(QStringLiteral("Question %1 (drill %2): %3")
                           .arg(slot)
                           .arg(question.drill)
                           .arg(question.sentence));
    QString key = QStringLiteral("Right answer: %1").arg(rightAnswer(slot));
    // The note goes on lines of its own; keyLines() takes them apart again at the line breaks.
    if (const QString note = slotFormNote(slot); !note.isEmpty())
        key += QStringLiteral("\n") + note;
    m_key->setText(key);
    m_heading->setAccessibleName(m_heading->text());
    m_key->setAccessibleName(m_key->text());
    // Said as the view opens with the focus in this table: a screen reader tells of a table the
    // focus goes into by its name, not by its label or its description.
    m_answersTable->setAccessibleName(
        QStringLiteral("Answers given to question %1 (drill %2): %3. %4")
            .arg(slot)
            .arg(question.drill)
            .arg(question.sentence, m_key->text().replace(u'\n', QStringLiteral(". "))));

    // Only the rows are removed, since clear() on this model would drop the column headings too.
    m_answers->removeRows(0, m_answers->rowCount());
    const auto share = [&](int runs) {
        // With no runs the share is 0 rather than a division by zero. Otherwise 3 of 12 runs give
        // 25.0; the factor 100.0 keeps the division from being done in whole numbers.
        const double percent = m_detail.runs == 0 ? 0 : 100.0 * runs / m_detail.runs;
        return detailNumberCell(oneDecimal(percent) + QStringLiteral(" %"), percent);
    };
    int order = 0;
    for (const GivenAnswer& answer : m_detail.answers) {
        // The numbers follow the order of m_detail.answers, and the row for other answers takes
        // the next one after the last.
        QStandardItem* text = detailCell(answer.text, order++);
        m_answers->appendRow(
            {text, detailCell(answer.right ? QStringLiteral("right") : QStringLiteral("wrong")),
             detailNumberCell(QString::number(answer.runs), answer.runs), share(answer.runs)});
    }
    if (m_detail.otherWrong > 0)
        m_answers->appendRow(
            {detailCell(QStringLiteral("(other answers)"), order),
             detailCell(QStringLiteral("wrong")),
             detailNumberCell(QString::number(m_detail.otherWrong), m_detail.otherWrong),
             share(m_detail.otherWrong)});
    m_answersTable->sortByColumn(0, Qt::AscendingOrder);

    m_latest->clear();
    m_learnersHeading->setText(
        QStringLiteral("Who gave them (latest r&un of each learner): reading the file\u2026"));
    m_readingBack = true;
    // A new object for each reading gives it its own stop flag, so stopping an earlier one cannot
    // stop this one.
    const auto reading = std::make_shared<ReadingBack>();
    // The worker fills this copy, so the view can go on using m_detail meanwhile.
    reading->detail = m_detail;
    m_reading = reading;
    // latestWrongRuns() runs here, as the capture is made and before the worker starts, so the
    // worker needs neither the store nor the summary, which may change or go away while it reads.
    m_worker->run(
        [reading, path, runs = latestWrongRuns(store, summary, slot)] {
            readLatestWrongAnswers(reading->detail, path, runs,
                                   [&reading] { return reading->stop.load(); });
            reading->rows = LatestAnswersModel::rowsOf(reading->detail.latest);
        },
        [this, reading] {
            // m_readingBack stays true on this way out, because the newer reading is still under
            // way and will clear it.
            if (reading != m_reading || reading->stop)
                return; // another question's, or this one's again, follows
            m_readingBack = false;
            showLatest(*reading);
        });
}

// The rows come made and ranked: the table takes them in one step.
void QuestionView::showLatest(ReadingBack& read)
{
    // The detail has to be taken over first, as the heading below tells its problem or its number
    // of learners.
    m_detail = std::move(read.detail);
    m_latest->setRows(std::move(read.rows));
    m_learnersTable->sortByColumn(0, Qt::AscendingOrder);
    m_learnersHeading->setText(
        m_detail.problem.isEmpty()
            ? QStringLiteral("Who gave them (latest r&un of each learner): %1")
                  .arg(m_detail.latest.size())
            : QStringLiteral("Who gave them (r&un): ") + m_detail.problem);
}

QString QuestionView::heading() const
{
    return m_heading->text();
}

QStringList QuestionView::keyLines() const
{
    return m_key->text().split(u'\n');
}

QString QuestionView::learnersHeading() const
{
    // Without its access key's mark.
    QString text = m_learnersHeading->text();
    // Only the first & is removed. It is the one in the fixed text, which comes before any problem
    // text, so an & in a file name there is kept.
    if (const qsizetype mark = text.indexOf(u'&'); mark >= 0)
        text.remove(mark, 1);
    return text;
}

} // namespace summary
