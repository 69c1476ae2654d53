// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The ring around the focused control: drawn on the pixels just outside the control, in
// colours that stand out from the screen behind it, and gone once the focus moves on.
#include "runtime/forms/controls.h"
#include "runtime/forms/focusring.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/screen.h"
#include "runtime/forms/screensetup.h"
#include "runtime/testing/recordingservices.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

constexpr char ScreenName[] = "RINGED";

// A screen with a box and two buttons on a background of the given design colour.
class RingedScreen final : public runtime::Screen
{
public:
    RingedScreen(runtime::Forms& forms, runtime::DesignColour background)
        : Screen(forms, {.name = QString::fromLatin1(ScreenName),
                         .caption = QStringLiteral("Ringed"),
                         .place = {0, 0, 6000, 3000},
                         .border = runtime::Border::FixedSingle,
                         .background = background})
    {
        box = runtime::addTextBox(client(), {.name = QStringLiteral("Text1"),
                                             .place = {600, 600, 2400, 375},
                                             .background = 0x00000000u});
        first = runtime::addButton(client(), {.name = QStringLiteral("Command1"),
                                              .place = {600, 1800, 1215, 495},
                                              .caption = QStringLiteral("&OK")});
        second = runtime::addButton(client(), {.name = QStringLiteral("Command2"),
                                               .place = {3600, 1800, 1215, 495},
                                               .caption = QStringLiteral("&Cancel")});
    }

    QLineEdit* box = nullptr;
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
};

// The colours of the bands of pixels `distance` pixels outside the control's edge, on each
// of its four sides, as the screen shows them.
QList<QColor> bandOutside(const QImage& shot, const QRect& control, int distance)
{
    const QRect band = control.adjusted(-distance, -distance, distance, distance);
    const int midX = band.center().x();
    const int midY = band.center().y();
    return {shot.pixelColor(midX, band.top()), shot.pixelColor(midX, band.bottom()),
            shot.pixelColor(band.left(), midY), shot.pixelColor(band.right(), midY)};
}

} // namespace

class FocusRingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void ringStandsOutFromTheScreen_data();
    void ringStandsOutFromTheScreen();
    void contrastRatioFollowsTheWcagFormula_data();
    void contrastRatioFollowsTheWcagFormula();
};

void FocusRingTest::initTestCase()
{
    runtime::setUpScreens();
}

void FocusRingTest::ringStandsOutFromTheScreen_data()
{
    QTest::addColumn<quint32>("background");
    QTest::addColumn<QString>("control");
    const struct
    {
        const char* name;
        runtime::DesignColour colour;
    } backgrounds[] = {{"teal", 0x00808000u},
                       {"dark blue", 0x00800000u},
                       {"light grey", 0x00c0c0c0u},
                       {"window white", 0x80000005u}};
    for (const auto& background : backgrounds) {
        for (const char* control : {"Text1", "Command1"}) {
            QTest::addRow("%s, %s", background.name, control)
                << quint32(background.colour) << QString::fromLatin1(control);
        }
    }
}

// Outside the control: two pixels of ring at least 3 : 1 against the screen, then one at
// least 3 : 1 against the control's face; once the focus has moved to another control the
// same pixels show the screen again.
void FocusRingTest::ringStandsOutFromTheScreen()
{
    QFETCH(quint32, background);
    QFETCH(QString, control);
    runtime::RecordingServices services(QStringLiteral("Ringed"));
    runtime::Forms forms(services);
    RingedScreen* ringed = nullptr;
    forms.declare(QString::fromLatin1(ScreenName), [&](runtime::Forms& f) {
        ringed = new RingedScreen(f, background);
        return ringed;
    });
    forms.show(QString::fromLatin1(ScreenName));
    QVERIFY(QTest::qWaitForWindowActive(ringed));
    QWidget* focused = ringed->client()->findChild<QWidget*>(control);
    QVERIFY(focused);
    focused->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(focused->hasFocus());

    const QColor screen = ringed->client()->palette().color(QPalette::Window);
    const QColor face = focused->palette().color(
        qobject_cast<QPushButton*>(focused) ? QPalette::Button : QPalette::Base);
    // The ring may lie in the window rather than in the control's parent.
    const QRect rect(focused->mapTo(ringed, QPoint(0, 0)), focused->size());
    QImage shot = ringed->grab().toImage();
    const auto expectStandingOut = [&](int distance, const QColor& from, const char* what) {
        for (const QColor& pixel : bandOutside(shot, rect, distance)) {
            QVERIFY2(runtime::contrastRatio(pixel, from) >= 3.0,
                     qPrintable(QStringLiteral("%1 px outside: %2 against the %3 %4")
                                    .arg(distance)
                                    .arg(pixel.name(), QLatin1String(what), from.name())));
        }
    };
    expectStandingOut(3, screen, "screen");
    expectStandingOut(2, screen, "screen");
    expectStandingOut(1, face, "control");

    ringed->second->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(ringed->second->hasFocus());
    shot = ringed->grab().toImage();
    for (int distance : {1, 2, 3}) {
        for (const QColor& pixel : bandOutside(shot, rect, distance))
            QCOMPARE(pixel.name(), screen.name());
    }
}

void FocusRingTest::contrastRatioFollowsTheWcagFormula_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(0x80, 0x80, 0) << QColor(0x80, 0x80, 0) << 1.0;
    QTest::newRow("white on teal") << QColor(Qt::white) << QColor(0, 0x80, 0x80) << 4.77;
    QTest::newRow("black on teal") << QColor(Qt::black) << QColor(0, 0x80, 0x80) << 4.4;
}

void FocusRingTest::contrastRatioFollowsTheWcagFormula()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(runtime::contrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(runtime::contrastRatio(a, b))));
    QVERIFY(qAbs(runtime::contrastRatio(b, a) - ratio) < 0.01);
}

QTEST_MAIN(FocusRingTest)
#include "tst_focusring.moc"
