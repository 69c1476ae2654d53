#pragma once

#include <QtGlobal>

namespace launcher {

// Counts line ends (LF, CR LF, a lone CR) in bytes fed to it in order, 16 bytes at a time, so
// a file far larger than what is kept of it can be counted at the speed of reading it.
class LineEndCounter
{
public:
    void feed(const char* bytes, qint64 size);
    // Line ends so far; a CR in the last byte fed counts as one whatever follows.
    qint64 count() const { return m_lf + m_cr - m_pairs; }
    bool endsWithCr() const { return m_lastWasCr; }

private:
    qint64 m_lf = 0;
    qint64 m_cr = 0;
    qint64 m_pairs = 0; // CR directly followed by LF
    bool m_lastWasCr = false;
};

} // namespace launcher
