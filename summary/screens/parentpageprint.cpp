// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/parentpageprint.h"

#include "summary/core/classsummary.h"
#include "summary/screens/chartpicture.h"
#include "summary/screens/learnerview.h"
#include "summary/screens/summaryexports.h"

#include <QChartView>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace summary {

namespace {

// The mix-ups the page names.
constexpr int MixupsNamed = 3;
// The chart's width on the page (as wide as the text at 2 cm margins on A4), in the units of
// the document's layout.
constexpr qreal ChartWidth = 600;
// Lines of room in the comment box, for writing by hand below what was typed.
constexpr int CommentBoxLines = 4;

QTextCharFormat textFormat(qreal size, bool bold = false)
{
    QTextCharFormat format;
    format.setFontPointSize(size);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

QTextBlockFormat spacedBlock(qreal above, qreal below = 2)
{
    QTextBlockFormat format;
    format.setTopMargin(above);
    format.setBottomMargin(below);
    return format;
}

void addParagraph(QTextCursor& cursor, const QString& text, const QTextCharFormat& format,
                  qreal above = 2)
{
    cursor.insertBlock(spacedBlock(above), format);
    cursor.insertText(text, format);
}

} // namespace

// One pass over the runs collects the scores, the latest run and the first and last day. The rest
// comes as finished text from the view and the core functions, so typesetParentPage() decides only
// layout and wording, not facts.
ParentPage parentPageOf(const LearnerView& view, const SummaryFilter& filter)
{
    const LearnerDetail& detail = view.detail();
    const std::vector<RunIdentity>& runs = view.runIdentities();
    ParentPage page{.module = summaryModuleTitle(), .name = detail.name};
    std::vector<ScoredRun> scored;
    const RunIdentity* latest = nullptr;
    QDate firstDay;
    QDate lastDay;
    for (const RunIdentity& run : runs) {
        scored.push_back({.completedAt = run.completedAt, .correct = int(run.right.count())});
        // With >=, of two runs completed at the same moment the one further on in the list counts
        // as the latest.
        if (!latest || run.completedAt >= latest->completedAt)
            latest = &run;
        const QDate day = run.completedAt.date();
        // firstDay starts as an invalid date, which compares as earlier than every valid one.
        // Without the isValid() test no run's day would ever replace it.
        if (!firstDay.isValid() || day < firstDay)
            firstDay = day;
        if (!lastDay.isValid() || day > lastDay)
            lastDay = day;
    }
    // Each end falls back by itself: a filter from 1 December with an open end, and a last run on
    // 21 December, gives 1 to 21 December. With an open filter and no runs both dates are invalid.
    page.days = daysInWords(filter.from.isValid() ? filter.from : firstDay,
                            filter.to.isValid() ? filter.to : lastDay);
    page.progress = progressSentences(detail.name, scored);
    page.mixups = learnerMixupsText(view.mixups(), MixupsNamed);
    // Without runs the image stays null, and typesetParentPage() leaves the chart out.
    if (!runs.empty())
        page.chart = chartPicture(*view.chart()->chart(), ParentChartSize);
    // latestDay and practice belong together. typesetParentPage() takes a set day with an empty
    // practice list to mean that every sentence was right, so with no run the day must stay empty.
    if (latest) {
        page.latestDay = daysInWords(latest->completedAt.date(), latest->completedAt.date());
        page.practice = practiceSheet(latest->right);
    }
    page.comment = view.comment();
    return page;
}

void typesetParentPage(QTextDocument& document, const ParentPage& page)
{
    // Clearing first lets the same document be typeset again without the old page staying above
    // the new one.
    document.clear();
    // Both texts go into one arg() call, so a name that itself contains "%2" is not filled in a
    // second time.
    document.setMetaInformation(QTextDocument::DocumentTitle,
                                QStringLiteral("%1 - %2").arg(page.name, page.module));
    QTextCursor cursor(&document);
    // A cleared document still holds one empty block. The heading goes into it, so no
    // insertBlock() is needed here, and one would leave a blank line at the top.
    cursor.insertText(page.module, textFormat(16, true));
    if (!page.days.isEmpty())
        addParagraph(cursor, page.days, textFormat(12), 2);

    // The sentences begin with the name, the one place the page names the learner.
    cursor.insertBlock(spacedBlock(10), textFormat(11));
    // Only a name that really stands at the start is set in bold; the remainder follows in normal
    // weight from mid(). Every text starts with an empty string, hence the second test.
    if (page.progress.startsWith(page.name) && !page.name.isEmpty()) {
        cursor.insertText(page.name, textFormat(11, true));
        cursor.insertText(page.progress.mid(page.name.size()), textFormat(11));
    } else {
        cursor.insertText(page.progress, textFormat(11));
    }
    if (!page.mixups.isEmpty())
        addParagraph(cursor, QStringLiteral("Words mixed up: %1.").arg(page.mixups), textFormat(11),
                     4);

    // This test also guards the division by the width below, since a null image has width 0.
    if (!page.chart.isNull()) {
        const QUrl url(QStringLiteral("parent-page:chart"));
        // The text holds only the picture's name, and the layout looks the image up by it. The
        // resource's URL and the name set below must therefore be the same.
        document.addResource(QTextDocument::ImageResource, url, page.chart);
        QTextImageFormat picture;
        picture.setName(url.toString());
        picture.setWidth(ChartWidth);
        // The height keeps the image's proportions whatever its size in pixels: at 720 by 300 it
        // is 600 * 300 / 720 = 250 units.
        picture.setHeight(ChartWidth * page.chart.height() / page.chart.width());
        cursor.insertBlock(spacedBlock(8));
        cursor.insertImage(picture);
    }

    if (!page.latestDay.isEmpty()) {
        if (page.practice.isEmpty()) {
            addParagraph(cursor,
                         QStringLiteral("Every sentence was right in the latest run, on %1.")
                             .arg(page.latestDay),
                         textFormat(11), 10);
        } else {
            addParagraph(cursor,
                         QStringLiteral("To practise: sentences missed on %1, the latest run")
                             .arg(page.latestDay),
                         textFormat(12, true), 10);
            // first() must not be asked for more items than there are, so a run with 4 missed
            // sentences takes 4 rather than PracticeShown.
            const QList<PracticeItem> shown =
                page.practice.first(std::min<qsizetype>(PracticeShown, page.practice.size()));
            QTextListFormat numbered;
            numbered.setStyle(QTextListFormat::ListDecimal);
            // createList() turns the block the cursor is in into the first item. That is why this
            // block comes before it, and why the loop adds blocks only from the second sentence
            // on.
            cursor.insertBlock(spacedBlock(2), textFormat(10.5));
            QTextList* list = cursor.createList(numbered);
            QStringList answers;
            for (qsizetype i = 0; i < shown.size(); ++i) {
                if (i > 0) {
                    cursor.insertBlock(spacedBlock(2), textFormat(10.5));
                    list->add(cursor.block());
                }
                cursor.insertText(shown[i].sentence, textFormat(10.5));
                // The answers carry i + 1, the same number the decimal list shows beside the
                // sentence.
                answers.append(QStringLiteral("%1 %2").arg(i + 1).arg(shown[i].answer));
            }
            QStringList after;
            // With 14 missed sentences 10 are shown and the note says "4 more sentences were";
            // with 11 it says "1 more sentence was"; up to 10 there is no note.
            if (const qsizetype more = page.practice.size() - shown.size(); more > 0)
                after.append(QStringLiteral("%1 more %2 missed in that run.")
                                 .arg(more)
                                 .arg(more == 1 ? QStringLiteral("sentence was")
                                                : QStringLiteral("sentences were")));
            after.append(QStringLiteral("Answers: %1.").arg(answers.join(QStringLiteral("; "))));
            cursor.insertBlock(spacedBlock(6), textFormat(9.5));
            cursor.setBlockFormat(spacedBlock(6)); // out of the list
            cursor.insertText(after.join(u' '), textFormat(9.5));
        }
    }

    addParagraph(cursor, QStringLiteral("Teacher's comment"), textFormat(12, true), 12);
    QTextTableFormat box;
    box.setBorder(0.75);
    box.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    box.setCellPadding(6);
    box.setCellSpacing(0);
    box.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    cursor.insertBlock();
    QTextTable* table = cursor.insertTable(1, 1, box);
    // The box has a cursor of its own, so the comment's lines stay inside the single cell.
    QTextCursor inBox = table->cellAt(0, 0).firstCursorPosition();
    // Splitting an empty comment still gives one empty line, and the loop fills up to
    // CommentBoxLines. Two typed lines make a box of four, six typed lines a box of six.
    const QStringList lines = page.comment.split(u'\n');
    for (qsizetype i = 0; i < std::max<qsizetype>(CommentBoxLines, lines.size()); ++i) {
        if (i > 0)
            inBox.insertBlock();
        inBox.insertText(i < lines.size() ? lines[i] : QString(), textFormat(11));
    }
}

} // namespace summary
