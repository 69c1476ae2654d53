// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "summary/core/parentpage.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class QTextDocument;

namespace summary {

class LearnerView;
struct SummaryFilter;

// The page a teacher hands to a learner's parents: what it says, in plain words.
struct ParentPage
{
    QString module; // "Wordmere 731 Homonyms"
    QString name;
    QString days;     // "1 to 21 December 2026"; empty when there is no day to tell
    QString progress; // progressSentences(), beginning with the name
    QString mixups;   // learnerMixupsText(); empty for none
    QImage chart;
    QString latestDay;            // the latest run's day in words; empty for no run
    QList<PracticeItem> practice; // the sentences that run missed
    QString comment;              // the teacher's, as typed
};

// The chart is drawn at this size for the page, flatter than a report's, to leave room for
// the sentences to practise.
inline constexpr QSize ParentChartSize(720, 300);
// The sentences to practise the page holds at most; more are counted below them.
inline constexpr int PracticeShown = 10;

// The page of the learner `view` shows, over the days `filter` chose (the learner's first and
// last run's days where it leaves them open).
ParentPage parentPageOf(const LearnerView& view, const SummaryFilter& filter);

// Typesets `page` in `document` as text (only the chart is a picture), so the printed page
// can be searched and copied: a heading, the days, the sentences on the runs and the words
// mixed up, the chart, the sentences to practise with a blank to fill and their answers
// below, and a box with the teacher's comment (room to write by hand below it). It fits one
// A4 page with the printer's margins however many sentences were missed, with a comment of up
// to a dozen lines.
void typesetParentPage(QTextDocument& document, const ParentPage& page);

} // namespace summary
