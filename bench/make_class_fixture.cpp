// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a results file of a whole class, as many runs of the drill module would leave it:
//   make_class_fixture FILE RUNS [LEARNERS]     (30 learners unless told)

#include "classentries.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_class_fixture FILE RUNS [LEARNERS]\n");
        return 2;
    }
    const int runs = std::atoi(argv[2]);
    const int learners = argc > 3 ? std::atoi(argv[3]) : 30;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (runs < 0 || learners < 1 || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "make_class_fixture: cannot write %s\n", argv[1]);
        return 1;
    }
    for (int run = 0; run < runs; ++run)
        file.write(classEntry(run, learners));
    return file.flush() ? 0 : 1;
}
