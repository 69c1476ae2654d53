// The yardstick for the start-up benchmark: a bare Qt Widgets program that shows one label.
// It answers WORDMERE_REPORT_FIRST_SHOW and WORDMERE_EXIT_AFTER_FIRST_SHOW as the suite's
// programs do, so both are timed to the same moment: the first window painted.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

class FirstPaint final : public QObject
{
public:
    FirstPaint(QObject* parent, bool report, bool exit)
        : QObject(parent), m_report(report), m_exit(exit)
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, [report = m_report, exit = m_exit] {
                if (report) {
                    const auto now = std::chrono::steady_clock::now().time_since_epoch();
                    std::fprintf(
                        stderr, "wordmere-first-show %lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                    std::fflush(stderr);
                }
                if (exit)
                    QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_report;
    bool m_exit;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Wordmere"));
    label.resize(320, 120);
    const bool report = qEnvironmentVariableIntValue("WORDMERE_REPORT_FIRST_SHOW") == 1;
    const bool exit = qEnvironmentVariableIntValue("WORDMERE_EXIT_AFTER_FIRST_SHOW") == 1;
    if (report || exit)
        label.installEventFilter(new FirstPaint(&label, report, exit));
    label.show();
    return QApplication::exec();
}
