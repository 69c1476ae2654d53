// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick for the start-up benchmark: a bare Qt Widgets program that shows one label.
// It is built with the same first-show probe as the suite's programs in the benchmark, so
// all are timed to the same moment: the first window painted.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Wordmere"));
    label.resize(320, 120);
    label.show();
    return QApplication::exec();
}
