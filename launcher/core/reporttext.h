// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/linereader.h"

#include <QFuture>
#include <QString>

#include <memory>

namespace launcher {

// How much of a results file one report screen holds. Each bound keeps the box's memory and
// its layout small whatever the file holds: the lines bound the text document (about 450
// bytes each beside their text), the bytes bound the text, and a line is shown cut after
// `lineCharacters`, so that no repaint lays out a huge line.
struct ReportLimits
{
    qint64 bytes = 0;
    qint64 lines = 0;
    qint64 lineCharacters = 0;
};

// 150,000 lines are the newest 2,000 runs of Wordmere 731 (75 lines, about 2.4 KB each).
constexpr ReportLimits ReportCapacity{
    .bytes = 8 * 1024 * 1024,
    .lines = 150000,
    .lineCharacters = 1000,
};

// The text a report screen shows for a results file: every kept line in order, each followed
// by the line break, and before them, when earlier lines are left out, one line that says how
// many. It is made on a worker (QtConcurrent) from the file as it was when opened and handed
// out in pieces, so the screen answers the learner whatever the file holds. The worker
// makes at most a few pieces ahead of take(): then it suspends itself until one is taken.
//
// When the file holds more than the limits, the newest lines are kept, starting where a
// results entry begins (an empty line followed by "--Begin Entry--") if one is near, else
// after an empty line, so the oldest entry shown is whole. A line longer than
// limits.lineCharacters is shown cut, with a note at the cut of how many characters are left
// out.
class ReportText
{
public:
    // Opens the file at once and starts reading it on a worker (runtime::shareWorkers()).
    // Throws runtime::Error when it cannot be opened (missing, unreadable, not a regular
    // file). `heading`, lines each followed by the line break, comes before the file's text.
    ReportText(const QString& path, QString lineBreak, ReportLimits limits = ReportCapacity,
               QString heading = QString());
    // Stops the reading without waiting for it: a read held up by a share that does not
    // answer ends by itself once it does (or with the program).
    ~ReportText();
    ReportText(const ReportText&) = delete;
    ReportText& operator=(const ReportText&) = delete;

    // The next piece, whole lines each followed by the line break; empty when none is ready
    // yet or the text is at its end. A failure to read the file ends the text silently after
    // the lines read before it; any other error of the reading is thrown here, once the
    // pieces made before it are taken.
    QString take();
    // Every piece has been taken and no more will come.
    bool atEnd() const;
    // Waits for the reading to end and takes everything left.
    QString rest();
    // The reading: a result is reported for each piece made (its number), so a
    // QFutureWatcher on it tells when a piece is ready for take() and when the reading ended.
    QFuture<int> reading() const { return m_reading; }

    // The first line when `omittedLines` earlier lines are not shown.
    static QString omittedNote(qint64 omittedLines);
    // Put at the end of a cut line, saying how many characters are left out.
    static QString cutMarker(qint64 omittedCharacters);

private:
    // What the worker reads and makes, shared with it so that it may outlive the text.
    struct Maker;

    std::shared_ptr<Maker> m_maker;
    bool m_faultTold = false; // the reading's error, if any, has been thrown by take()
    QFuture<int> m_reading;
};

} // namespace launcher
