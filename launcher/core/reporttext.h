#pragma once

#include "launcher/core/resultsreader.h"

#include <QByteArrayView>
#include <QString>

namespace launcher {

// One line of another program's file as text: UTF-8 where it is valid UTF-8, otherwise
// Windows-1252 (older programs write that). Appends to `out`.
void appendDecodedLine(QByteArrayView line, QString& out);

// The text a report screen shows for a snapshot of a results file, handed out in pieces
// so a large file reaches the screen a little at a time: every kept line in order, each
// followed by the line break, and before them, when earlier lines were left out, one line
// that says how many.
class ReportText
{
public:
    ReportText(ResultsSnapshot snapshot, QString lineBreak);

    bool atEnd() const { return m_position >= m_snapshot.bytes.size() && m_noteGiven; }
    // The next whole lines, from at least `bytes` bytes of the file (or what is left).
    QString next(qsizetype bytes);
    // Everything that is left.
    QString rest() { return next(m_snapshot.bytes.size()); }

    // The first line when earlier lines are not shown; empty when every line is.
    static QString omittedNote(const ResultsSnapshot& snapshot);

private:
    ResultsSnapshot m_snapshot;
    QString m_lineBreak;
    qsizetype m_position = 0;
    bool m_noteGiven = false;
};

} // namespace launcher
