#include "launcher/core/moduletable.h"

#include <QDir>
#include <QProcess>
#include <QTest>

class StandinTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachStandinNamesItsOwnModule_data();
    void eachStandinNamesItsOwnModule();
};

void StandinTest::eachStandinNamesItsOwnModule_data()
{
    QTest::addColumn<int>("code");
    for (const launcher::Module& m : launcher::modules()) {
        if (m.code != 731)
            QTest::newRow(qPrintable(m.programFile)) << m.code;
    }
}

// The real program, as installed under the module's file name, on the offscreen platform.
void StandinTest::eachStandinNamesItsOwnModule()
{
    QFETCH(int, code);
    const launcher::Module module = *launcher::moduleByCode(code);
    const QString bin = qEnvironmentVariable("WORDMERE_BIN_DIR");
    QVERIFY2(!bin.isEmpty(), "WORDMERE_BIN_DIR names the programs' folder");

    QProcess standin;
    standin.start(QDir(bin).filePath(module.programFile), {QStringLiteral("--answer-ok")});
    QVERIFY2(standin.waitForFinished(20000), qPrintable(standin.errorString()));
    QCOMPARE(standin.exitStatus(), QProcess::NormalExit);
    QCOMPARE(standin.exitCode(), 0);
    const QStringList shown =
        QString::fromUtf8(standin.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(shown, (QStringList{module.title(),
                                 QStringLiteral("The subject module %1 is not installed on "
                                                "this computer.")
                                     .arg(module.title())}));
}

QTEST_GUILESS_MAIN(StandinTest)
#include "tst_standin.moc"
