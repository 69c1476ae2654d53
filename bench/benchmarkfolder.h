// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

// The folder a benchmark works in: the one named on its command line, or else a new
// folder in the system's temporary folder, removed again at the end.
class BenchmarkFolder
{
public:
    BenchmarkFolder(int argc, char** argv);
    ~BenchmarkFolder();
    BenchmarkFolder(const BenchmarkFolder&) = delete;
    BenchmarkFolder& operator=(const BenchmarkFolder&) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString filePath(const QString& name) const { return m_path + QLatin1Char('/') + name; }
    // The folder and the kind of file system it lies on, for the report.
    QString description() const;

private:
    QString m_path;
    bool m_own = false;
};

// What a benchmark's main does: runs `benchmark` in the folder of the command line, after a
// line naming it. Gives what the benchmark gives, or 2 when there is no folder to work in.
int runInBenchmarkFolder(int argc, char** argv,
                         const std::function<int(const BenchmarkFolder&)>& benchmark);
