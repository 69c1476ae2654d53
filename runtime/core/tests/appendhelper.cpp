// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One of many writers appending to one results file at once:
//   appendhelper FILE WRITER COUNT SIZE [keep-going]
// waits for a byte (or the end) on its standard input, so that all writers start
// together, then appends COUNT entries of SIZE bytes, each naming WRITER and its number.
// With keep-going, a failed append does not end the run: each failure's message goes to
// standard error, and the count of failed appends to standard output.

#include "appendentry.h"
#include "runtime/core/error.h"
#include "runtime/core/textfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

int main(int argc, char** argv)
{
    const bool keepGoing = argc == 6 && std::strcmp(argv[5], "keep-going") == 0;
    if (argc != 5 && !keepGoing) {
        std::fputs("usage: appendhelper FILE WRITER COUNT SIZE [keep-going]\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int writer = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    const int size = std::atoi(argv[4]);

    char start;
    if (::read(STDIN_FILENO, &start, 1) < 0)
        return 3;
    int failed = 0;
    for (int number = 0; number < count; ++number) {
        try {
            runtime::appendWhole(path, appendEntry(writer, number, size));
        } catch (const runtime::Error& error) {
            std::fprintf(stderr, "%s\n", error.what());
            if (!keepGoing)
                return 1;
            ++failed;
        }
    }
    if (keepGoing)
        std::printf("%d\n", failed);
    return 0;
}
