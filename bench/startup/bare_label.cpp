// The yardstick for the start-up benchmark: a bare Qt Widgets program that shows one label.
// It answers WORDMERE_REPORT_FIRST_SHOW and WORDMERE_EXIT_AFTER_FIRST_SHOW as the suite's
// programs do, so both are timed to the same moment: the first window painted.
#include "runtime/core/firstshowprobe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Wordmere"));
    label.resize(320, 120);
    runtime::watchFirstShow(&label);
    label.show();
    return QApplication::exec();
}
