#pragma once

#include <QByteArray>

// One results entry as the drill module writes it, for the benchmarks' files: the
// learner "Renée <run>" with every answer right but slot 2, "café".
QByteArray sampleEntry(int run);
