// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/core/reportreader.h"

#include "runtime/core/error.h"
#include "runtime/core/shareworkers.h"

#include <QDir>
#include <QtConcurrent/QtConcurrentRun>

namespace launcher {

ReportOpening openReport(runtime::PinnedFolder folder, const QString& fileName,
                         const QString& lineBreak, const QString& heading)
{
    using Outcome = ReportOpening::Outcome;
    if (!folder.repin())
        return {Outcome::FolderUnreachable, nullptr, heading};
    try {
        const QString path = QDir(folder.pinnedPath()).filePath(folder.resolve(fileName));
        return {Outcome::Opened,
                std::make_unique<ReportText>(path, lineBreak, ReportCapacity, heading), heading};
    } catch (const runtime::Error&) {
        return {Outcome::FileUnreadable, nullptr, heading};
    }
}

ReportReader::ReportReader(QObject* parent) : QObject(parent)
{
    m_noAnswerTimer.setSingleShot(true);
    m_noAnswerTimer.setInterval(NoAnswerMilliseconds);
    connect(&m_noAnswerTimer, &QTimer::timeout, this, &ReportReader::waitedLong);
    connect(&m_openingWatcher, &QFutureWatcher<ReportOpening>::finished, this,
            &ReportReader::openingEnded);
    connect(&m_readingWatcher, &QFutureWatcher<int>::finished, this, [this] {
        m_busyToldSilent = false;
        startIfFree();
    });
}

// A reading under way is of no use now: it is stopped, and this read starts once it has
// ended. Said at once when it is the one known to wait for the share.
void ReportReader::read(ReportOpener opener)
{
    ++m_asked;
    m_opener = std::move(opener);
    m_text.reset();
    m_lastReading.cancel();
    m_noAnswerTimer.start();
    if (isBusy() && m_busyToldSilent)
        Q_EMIT noAnswer();
    startIfFree();
}

void ReportReader::startIfFree()
{
    if (m_started == m_asked || isBusy())
        return;
    m_started = m_asked;
    m_openingBusy = true;
    m_opening = QtConcurrent::run(&runtime::shareWorkers(), m_opener);
    m_openingWatcher.setFuture(m_opening);
}

void ReportReader::openingEnded()
{
    m_busyToldSilent = false;
    ReportOpening opening = m_opening.takeResult();
    m_openingBusy = false;
    if (opening.text) {
        m_lastReading = opening.text->reading();
        m_readingWatcher.setFuture(m_lastReading);
    }
    if (m_started != m_asked) {
        opening.text.reset(); // stops its reading; the read asked for starts once it ended
        startIfFree();
        return;
    }
    m_noAnswerTimer.stop();
    m_ended = m_asked;
    m_text = std::move(opening.text);
    m_heading = opening.heading;
    Q_EMIT ended(opening.outcome);
}

void ReportReader::waitedLong()
{
    if (!isWaiting())
        return;
    m_busyToldSilent = true;
    Q_EMIT noAnswer();
}

} // namespace launcher
