// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/textdecoding.h"

namespace runtime {

QString decodeLine(QByteArrayView line)
{
    // Windows-1252 for bytes 0x80 to 0x9F; the bytes 0xA0 to 0xFF are those of Latin-1.
    static constexpr char16_t windows1252High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    if (line.isEmpty())
        return QString();
    if (line.isValidUtf8()) {
        // A byte-order mark stays a character (fromUtf8 would drop it).
        QString text = QString::fromUtf8(line);
        if (line.startsWith("\xef\xbb\xbf"))
            text.prepend(QChar(0xFEFF));
        return text;
    }
    QString text(line.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80]
                                                   : static_cast<char16_t>(byte));
    }
    return text;
}

} // namespace runtime
