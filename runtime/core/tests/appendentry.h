// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// The entries that concurrent writers append: fixed size, every byte telling whose it is.
//   "W<writer:2> N<number:4> " then the writer's letter up to CR LF.
// A torn, mixed or shifted entry no longer reads back as any writer's.

inline char writerLetter(int writer)
{
    return char('a' + writer % 26);
}

inline QByteArray appendEntry(int writer, int number, int size)
{
    QByteArray entry = "W" + QByteArray::number(writer).rightJustified(2, '0') + " N" +
                       QByteArray::number(number).rightJustified(4, '0') + ' ';
    entry += QByteArray(size - entry.size() - 2, writerLetter(writer));
    entry += "\r\n";
    return entry;
}

// The writer and number of an entry read back, or false when it is not a whole entry.
inline bool parseAppendEntry(const QByteArray& entry, int size, int& writer, int& number)
{
    if (entry.size() != size || entry.size() < 12 || entry[0] != 'W' || entry[3] != ' ' ||
        entry[4] != 'N')
        return false;
    bool writerOk = false;
    bool numberOk = false;
    writer = entry.mid(1, 2).toInt(&writerOk);
    number = entry.mid(5, 4).toInt(&numberOk);
    return writerOk && numberOk && entry == appendEntry(writer, number, size);
}
