// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/core/reportreader.h"

#include "runtime/core/error.h"

#include <QDir>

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
}

void ReportReader::readingChanged()
{
    if (m_lastReadingTold || !m_lastReading.isFinished())
        return;
    m_lastReadingTold = true;
    m_busyToldSilent = false;
    startIfFree();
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
    // Written by the work, taken by what follows it.
    auto opening = std::make_shared<ReportOpening>();
    m_worker.run([opener = m_opener, opening] { *opening = opener(); },
                 [this, opening] { openingEnded(std::move(*opening)); });
}

void ReportReader::openingEnded(ReportOpening opening)
{
    m_busyToldSilent = false;
    m_openingBusy = false;
    if (opening.text) {
        m_lastReading = opening.text->reading();
        m_lastReadingTold = false;
        m_lastReading.notify(m_worker.poster(), [this] { readingChanged(); });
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
