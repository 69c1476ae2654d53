// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/text.h"

#include <charconv>
#include <system_error>

namespace runtime {

QString upperCase(QStringView text)
{
    // Left uninitialised because the loop writes every position once; the length never changes.
    QString upper(text.size(), Qt::Uninitialized);
    QChar* out = upper.data();
    for (QChar c : text) {
        const char16_t u = c.unicode();
        *out++ = (u >= u'a' && u <= u'z') ? QChar(char16_t(u - (u'a' - u'A'))) : c;
    }
    return upper;
}

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The high half of a pair is skipped and its low half counted on the next pass, so five
        // units with one pair give 4.
        if (!(text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()))
            ++count;
    }
    return count;
}

QString numberText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc{})
        return QString();
    // to_chars writes no terminating NUL, so the length comes from result.ptr.
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace runtime
