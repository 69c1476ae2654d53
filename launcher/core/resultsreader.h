#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace launcher {

// The most of a results file one report screen holds. A class of 30 writes about 14 MB
// a year to its file; the screen keeps the newest lines that fit.
constexpr qint64 ReportCapacityBytes = 12 * 1024 * 1024;

// What one View Results read of a results file, taken in one pass while the file is open.
struct ResultsSnapshot
{
    // The newest lines of the file as stored, line ends included, starting at a line start
    // (or inside the first kept line when `firstLineCut`).
    QByteArray bytes;
    // Lines of the file before `bytes`, not kept because of the capacity.
    qint64 omittedLines = 0;
    // The first kept line is only the end of a line longer than the capacity.
    bool firstLineCut = false;
    // False when reading failed part way: `bytes` then holds the whole lines read so far.
    bool complete = true;
};

// Reads `device` from where it stands to its end, keeping at most `capacity` bytes of its
// newest lines. A line ends at CR LF, LF or a lone CR.
ResultsSnapshot readNewestLines(QIODevice& device, qint64 capacity = ReportCapacityBytes);

// Opens, reads and closes the file. Throws runtime::Error when it cannot be opened.
ResultsSnapshot readNewestLines(const QString& path, qint64 capacity = ReportCapacityBytes);

} // namespace launcher
