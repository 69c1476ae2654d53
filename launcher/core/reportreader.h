// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "launcher/core/reporttext.h"
#include "runtime/core/pinnedfolder.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace launcher {

// What became of opening a report screen's results file.
struct ReportOpening
{
    enum class Outcome
    {
        Opened,            // `text` reads it
        FileUnreadable,    // missing, unreadable, not a regular file
        FolderUnreachable, // the results folder is gone from its place
    };

    Outcome outcome = Outcome::FileUnreadable;
    std::unique_ptr<ReportText> text;
    // Lines shown before the file's text, or alone when it cannot be read.
    QString heading;
};

// Opens a results file and starts reading it; run on a worker, since every step may block on
// a share.
using ReportOpener = std::function<ReportOpening()>;

// The opening of View Results: `fileName` (bare, any letter case) in `folder`, pinned anew if
// it has gone, each line followed by `lineBreak`, after the lines of `heading`.
ReportOpening openReport(runtime::PinnedFolder folder, const QString& fileName,
                         const QString& lineBreak, const QString& heading = {});
// openReport() or, in a test, one that holds it up.
using OpenReport =
    std::function<ReportOpening(runtime::PinnedFolder folder, const QString& fileName,
                                const QString& lineBreak, const QString& heading)>;

// One report screen's reads of its results file, each opened by a worker of
// runtime::shareWorkers(), so that the screen thread never waits for the share. A read is
// asked for by read() and ends in ended(); an earlier read's outcome is then of no use and
// is dropped. A read that does not end within NoAnswerMilliseconds says so by noAnswer() and
// goes on: it ends once the share answers again, however late.
//
// No more than one worker is ever busy for the screen: a read asked for while an earlier one
// (its opening, or the reading of its text) is still busy, as one held up by a share that
// does not answer is, starts once that one has ended.
class ReportReader final : public QObject
{
    Q_OBJECT

public:
    static constexpr int NoAnswerMilliseconds = 2000;

    explicit ReportReader(QObject* parent = nullptr);

    // Reads afresh with `opener`.
    void read(ReportOpener opener);
    // A read asked for has not ended yet.
    bool isWaiting() const { return m_ended != m_asked; }
    // The text of a read that ended Opened, once.
    std::unique_ptr<ReportText> takeText() { return std::move(m_text); }
    // The heading of the read that ended last.
    const QString& heading() const { return m_heading; }

Q_SIGNALS:
    void ended(launcher::ReportOpening::Outcome outcome);
    // The read asked for has waited NoAnswerMilliseconds for the share.
    void noAnswer();

private:
    bool isBusy() const { return m_openingBusy || !m_lastReading.isFinished(); }
    void startIfFree();
    void openingEnded();
    void waitedLong();

    ReportOpener m_opener; // of the read asked for last
    // Reads asked for and started, counted: a read whose count is not the last asked for
    // is of no use.
    quint64 m_asked = 0;
    quint64 m_started = 0;
    quint64 m_ended = 0;
    QFuture<ReportOpening> m_opening;
    bool m_openingBusy = false; // till its outcome is taken
    QFutureWatcher<ReportOpening> m_openingWatcher;
    // The reading of the last text opened, while it lasts (also once handed out).
    QFuture<int> m_lastReading;
    QFutureWatcher<int> m_readingWatcher;
    std::unique_ptr<ReportText> m_text;
    QString m_heading;
    QTimer m_noAnswerTimer;
    // noAnswer() has been said of the worker still busy.
    bool m_busyToldSilent = false;
};

} // namespace launcher
