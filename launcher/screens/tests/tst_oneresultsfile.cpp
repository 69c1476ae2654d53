// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Both programs of the suite in one folder that holds the results file in two spellings:
// the drill module appends to the file the launcher's report screen shows.

#include "drillfixture.h"
#include "runtime/testing/testfiles.h"

#include "drill/core/answerkey.h"
#include "launcher/core/identity.h"
#include "launcher/core/moduletable.h"
#include "launcher/screens/launcherscreens.h"
#include "launcher/screens/reportscreen.h"
#include "launcher/screens/reporttextbox.h"
#include "runtime/forms/forms.h"
#include "runtime/testing/recordingservices.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

using runtime::contentOf;
using runtime::writeFile;

} // namespace

// Plays a whole run in the drill module and then reads the same folder through the launcher's
// report screen, all in one process. Each prepared file carries its own name in its text, which
// shows later which of them was appended to and which was displayed. The drill fixture lives until
// the end of the test, because its folder is read by both halves.
class OneResultsFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows with two spellings need a file system that tells upper from lower case. In both,
    // the expected name is the one that sorts first by character code, and it is created last.
    void reportShowsTheRunJustCompleted_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("shared");
        QTest::newRow("731.DAT and 731.dat")
            << QStringList{QStringLiteral("731.dat"), QStringLiteral("731.DAT")}
            << QStringLiteral("731.DAT");
        QTest::newRow("731.dat and 731.Dat")
            << QStringList{QStringLiteral("731.dat"), QStringLiteral("731.Dat")}
            << QStringLiteral("731.Dat");
        QTest::newRow("only 731.dat")
            << QStringList{QStringLiteral("731.dat")} << QStringLiteral("731.dat");
    }
    void reportShowsTheRunJustCompleted()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, shared);
        drill::testing::DrillFixture drill;
        const QDir folder(drill.folder());
        for (const QString& name : present)
            QVERIFY(
                writeFile(folder.filePath(name), "\r\nearlier entry in " + name.toUtf8() + "\r\n"));

        // The run is completed with the right key for each slot, so that its entry gets written.
        drill.startRun(QStringLiteral("Learner In Both"));
        drill.answerEveryDrill(
            [](int slot) { return QString::fromLatin1(drill::answerSlot(slot).key); });
        for (const QString& name : present) {
            const QByteArray bytes = contentOf(folder.filePath(name));
            // Checks both directions: the shared file has the learner's name and the other
            // spelling does not.
            QCOMPARE(bytes.contains("Learner In Both"), name == shared);
        }

        // Declared before the forms that refer to it, so it is destroyed after them.
        runtime::RecordingServices services(launcher::programTitle());
        runtime::Forms forms(services);
        launcher::declareScreens(forms);
        runtime::Screen* menu = forms.show(QStringLiteral("MainMenu"));
        const auto module = launcher::moduleByCode(731);
        menu->findChild<QAction*>(module->reportMenuName)->trigger();
        auto* report = forms.loaded<launcher::ReportScreen>(module->reportScreen);
        QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("cmdViewResults")),
                          Qt::LeftButton);
        // The file is read after the click returns, so the box is looked at once reading has
        // ended.
        QTRY_VERIFY(!report->isReading());
        const QString text = report->textBox()->text();
        QVERIFY2(text.contains(QStringLiteral("Completed By             :Learner In Both\r\n")),
                 qPrintable(text.left(200)));
        // The earlier entry still stands first, so the run was appended and the file not replaced.
        QVERIFY(text.startsWith(QStringLiteral("\r\nearlier entry in ") + shared));
    }
};

QTEST_MAIN(OneResultsFileTest)
#include "tst_oneresultsfile.moc"
