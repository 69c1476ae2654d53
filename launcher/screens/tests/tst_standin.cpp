// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/core/moduletable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString binFolder()
{
    return qEnvironmentVariable("WORDMERE_BIN_DIR");
}

// Runs the program as the launcher would, answering its OK at once; gives what it showed.
QStringList runAnsweringOk(const QString& program)
{
    QProcess standin;
    standin.start(program, {QStringLiteral("--answer-ok")});
    if (!standin.waitForFinished(20000) || standin.exitStatus() != QProcess::NormalExit ||
        standin.exitCode() != 0)
        return {QStringLiteral("did not end on OK: ") + standin.errorString()};
    return QString::fromUtf8(standin.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList expectedWindow(const launcher::Module& module)
{
    return {module.title(),
            QStringLiteral("The subject module %1 is not installed on this computer.")
                .arg(module.title())};
}

} // namespace

class StandinTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachStandinNamesItsOwnModule_data();
    void eachStandinNamesItsOwnModule();
    void standinInstalledAsALinkNamesItsModule();
};

void StandinTest::eachStandinNamesItsOwnModule_data()
{
    QTest::addColumn<int>("code");
    for (const launcher::Module& m : launcher::modules()) {
        if (m.code != 731)
            QTest::newRow(qPrintable(m.programFile)) << m.code;
    }
}

// The real program, as built under the module's file name, on the offscreen platform.
void StandinTest::eachStandinNamesItsOwnModule()
{
    QFETCH(int, code);
    const launcher::Module module = *launcher::moduleByCode(code);
    QVERIFY2(!binFolder().isEmpty(), "WORDMERE_BIN_DIR names the programs' folder");
    QCOMPARE(runAnsweringOk(QDir(binFolder()).filePath(module.programFile)),
             expectedWindow(module));
}

// Installed, the nine names are links to one program.
void StandinTest::standinInstalledAsALinkNamesItsModule()
{
    QTemporaryDir folder;
    const QString link = folder.filePath(QStringLiteral("737"));
    QVERIFY(QFile::link(QDir(binFolder()).filePath(QStringLiteral("wordmere-standin")), link));
    QCOMPARE(runAnsweringOk(link), expectedWindow(*launcher::moduleByCode(737)));
}

QTEST_GUILESS_MAIN(StandinTest)
#include "tst_standin.moc"
