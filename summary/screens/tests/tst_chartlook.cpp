// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The class summary's charts in the desktop's colour scheme: on the screen they take the
// window's colours and follow a change of scheme; on paper they are black on white.
#include "summary/screens/chartlook.h"
#include "summary/screens/chartpicture.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QTest>
#include <QValueAxis>

#include <memory>

namespace {

QPalette darkScheme()
{
    return QPalette(QColor(0xfc, 0xfc, 0xfc), QColor(0x31, 0x36, 0x3b));
}

// A bar chart's view on a window of its own, as the summary's tabs hold it.
std::unique_ptr<QWidget> barChartWindow()
{
    auto* bars = new QBarSet(QStringLiteral("Learners"));
    *bars << 3 << 5 << 2;
    auto* series = new QBarSeries;
    series->append(bars);
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Learners' latest scores"));
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append({QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("20")});
    auto* counts = new QValueAxis;
    chart->addAxis(names, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(names);
    series->attachAxis(counts);
    auto window = std::make_unique<QWidget>();
    auto* view = new QChartView(chart, window.get());
    view->resize(400, 300);
    summary::followPalette(*view);
    return window;
}

} // namespace

class ChartLookTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_light = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(m_light); }

    void chartTakesTheSchemeAndFollowsItsChange_data()
    {
        QTest::addColumn<bool>("darkFirst");
        QTest::newRow("made in a dark scheme, then light") << true;
        QTest::newRow("made in a light scheme, then dark") << false;
    }
    void chartTakesTheSchemeAndFollowsItsChange()
    {
        QFETCH(bool, darkFirst);
        const QPalette first = darkFirst ? darkScheme() : m_light;
        const QPalette then = darkFirst ? m_light : darkScheme();
        QApplication::setPalette(first);
        const auto window = barChartWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto* view = window->findChild<QChartView*>();
        for (const QPalette& scheme : {first, then}) {
            QApplication::setPalette(scheme);
            // The change reaches the windows' widgets as events.
            QCoreApplication::processEvents();
            const QColor back = scheme.color(QPalette::Window);
            const QColor text = scheme.color(QPalette::WindowText);
            const QChart* chart = view->chart();
            QCOMPARE(chart->backgroundBrush().color(), back);
            QCOMPARE(chart->titleBrush().color(), text);
            QCOMPARE(chart->legend()->labelColor(), text);
            for (const QAbstractAxis* axis : chart->axes()) {
                QCOMPARE(axis->labelsBrush().color(), text);
                QCOMPARE(axis->titleBrush().color(), text);
            }
        }
    }

    // Printed, a chart is black on white whatever the scheme, and it keeps the scheme's
    // colours on the screen.
    void printedChartIsBlackOnWhite()
    {
        QApplication::setPalette(darkScheme());
        const auto window = barChartWindow();
        auto* view = window->findChild<QChartView*>();
        const QImage picture = summary::chartPicture(*view->chart(), QSize(400, 300));
        QCOMPARE(picture.pixelColor(picture.width() / 2, 2), QColor(Qt::white));
        QCOMPARE(view->chart()->backgroundBrush().color(), darkScheme().color(QPalette::Window));
        QCOMPARE(view->chart()->titleBrush().color(), darkScheme().color(QPalette::WindowText));
    }

private:
    QPalette m_light;
};

QTEST_MAIN(ChartLookTest)
#include "tst_chartlook.moc"
