// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every screen of both programs under the desktop's colour schemes: each text stays as
// readable as on the light scheme the screens were drawn for, or as the scheme itself where
// the screen takes all its colours from the scheme.

#include "programfixture.h"

#include "runtime/forms/forms.h"
#include "runtime/forms/screen.h"
#include "runtime/testing/textcontrast.h"

#include <QApplication>
#include <QHash>
#include <QTest>

using launcher::testing::LauncherFixture;
using launcher::testing::Program;
using launcher::testing::ProgramFixture;

namespace {

// A dark scheme as KDE's Breeze Dark has it.
QPalette darkScheme()
{
    QPalette p(QColor(0xfc, 0xfc, 0xfc), QColor(0x31, 0x36, 0x3b));
    p.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    p.setColor(QPalette::AlternateBase, QColor(0x23, 0x26, 0x29));
    p.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    p.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    p.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    p.setColor(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
    return p;
}

// A high-contrast scheme: white and yellow on black.
QPalette highContrastScheme()
{
    QPalette p(Qt::white, Qt::black);
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::yellow);
    p.setColor(QPalette::Highlight, QColor(0x00, 0xff, 0xff));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

} // namespace

class ColourSchemesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_light = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(m_light); }

    void everyTextKeepsItsContrast_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QPalette>("scheme");
        const QStringList launcherScreens = LauncherFixture::everyScreen();
        const QList<std::pair<const char*, QPalette>> schemes{
            {"dark", darkScheme()}, {"high contrast", highContrastScheme()}};
        for (const auto& [schemeName, scheme] : schemes) {
            for (const QString& name : drill::testing::DrillFixture::everyScreen())
                QTest::addRow("731 %s, %s", qPrintable(name), schemeName)
                    << int(Program::Drill) << name << scheme;
            for (const QString& name : std::as_const(launcherScreens))
                QTest::addRow("WORDMER1 %s, %s", qPrintable(name), schemeName)
                    << int(Program::Launcher) << name << scheme;
        }
    }

    void everyTextKeepsItsContrast()
    {
        QFETCH(int, program);
        QFETCH(QString, screen);
        QFETCH(QPalette, scheme);

        QHash<QString, double> designed;
        {
            ProgramFixture light{Program(program)};
            runtime::Screen* lightScreen = light.forms().show(screen);
            QVERIFY(lightScreen);
            for (const runtime::DrawnText& text : runtime::drawnTexts(lightScreen))
                designed.insert(text.control, text.contrast);
        }
        QVERIFY(!designed.isEmpty());

        QApplication::setPalette(scheme);
        ProgramFixture shown{Program(program)};
        const QList<runtime::DrawnText> texts = runtime::drawnTexts(shown.forms().show(screen));
        QCOMPARE(texts.size(), designed.size());
        for (const runtime::DrawnText& text : texts) {
            // Where a screen fixes a colour, the pair keeps its designed contrast; where both
            // are the desktop's, the text is as readable as the scheme makes such a text.
            const double wanted = std::min(designed.value(text.control), text.toolkitContrast);
            QVERIFY2(text.contrast >= 0.9 * wanted,
                     qPrintable(QStringLiteral("%1 is drawn at %2 : 1, not %3 : 1")
                                    .arg(text.control)
                                    .arg(text.contrast, 0, 'f', 2)
                                    .arg(wanted, 0, 'f', 2)));
        }
    }

    // A screen shown while the desktop's scheme changes looks as one made in the new scheme.
    void shownScreenFollowsASchemeChange_data() { everyTextKeepsItsContrast_data(); }
    void shownScreenFollowsASchemeChange()
    {
        QFETCH(int, program);
        QFETCH(QString, screen);
        QFETCH(QPalette, scheme);

        ProgramFixture fixture{Program(program)};
        runtime::Screen* shown = fixture.forms().show(screen);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QApplication::setPalette(scheme);
        // The change reaches the windows' widgets as events.
        QCoreApplication::processEvents();
        const QList<runtime::DrawnText> followed = runtime::drawnTexts(shown);

        ProgramFixture made{Program(program)};
        QHash<QString, double> wanted;
        for (const runtime::DrawnText& text : runtime::drawnTexts(made.forms().show(screen)))
            wanted.insert(text.control, text.contrast);
        QCOMPARE(followed.size(), wanted.size());
        for (const runtime::DrawnText& text : followed) {
            const double want = wanted.value(text.control);
            QVERIFY2(
                qAbs(text.contrast - want) <= 0.05 * want,
                qPrintable(QStringLiteral("%1 is drawn at %2 : 1, made in the scheme at %3 : 1")
                               .arg(text.control)
                               .arg(text.contrast, 0, 'f', 2)
                               .arg(want, 0, 'f', 2)));
        }
    }

private:
    QPalette m_light;
};

QTEST_MAIN(ColourSchemesTest)
#include "tst_colourschemes.moc"
