// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillfixture.h"

#include "drill/core/catalogue.h"
#include "drill/screens/drillprogram.h"
#include "runtime/forms/screen.h"
#include "runtime/forms/screensetup.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace drill::testing {

// Sets up what main() sets up, but with folders of the fixture's own. The current folder is noted
// in the initialiser list, before the body changes it, so that the destructor can put it back.
DrillFixture::DrillFixture(runtime::Deliverer::Options saving)
    : services(QString::fromLatin1(ProgramTitle)), forms(services),
      m_previousFolder(QDir::currentPath())
{
    runtime::setUpScreens();
    QDir::setCurrent(m_folder.path());
    // The deliverer has to exist before the screens are declared, as their factories capture a
    // reference to it. Its outbox is given a separate folder instead of the default one main()
    // uses.
    m_deliverer = std::make_unique<runtime::Deliverer>(
        m_folder.path(), runtime::Outbox(m_outbox.path()), std::move(saving));
    declareDrillScreens(forms, run, *m_deliverer);
}

DrillFixture::~DrillFixture()
{
    // The current folder belongs to the whole process. This body runs before the members are
    // destroyed, so the process has left m_folder by then.
    QDir::setCurrent(m_previousFolder);
}

void DrillFixture::startRun(const QString& learnerName)
{
    // The answer is queued before the clicks, because the introduction's OK asks for the name.
    services.inputAnswers.append(learnerName);
    forms.show(startScreen());
    click(QString::fromLatin1(screens::Splash), QStringLiteral("cmdOK"));
    click(QString::fromLatin1(screens::Introduction), QStringLiteral("CMD_OK"));
}

QLineEdit* DrillFixture::box(int drill, int box) const
{
    // Null when the drill is not loaded or has no such box. Boxes count from 1, so box 2 is the
    // child named Text2.
    runtime::Screen* screen = forms.loaded(drillScreenName(drill));
    if (!screen)
        return nullptr;
    return screen->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(box));
}

void DrillFixture::type(int drill, int boxNumber, const QString& text)
{
    QLineEdit* edit = box(drill, boxNumber);
    // A failed QVERIFY2 returns from this helper only; the calling test carries on, with the
    // failure recorded.
    QVERIFY2(edit, qPrintable(QStringLiteral("no box %1 on drill %2").arg(boxNumber).arg(drill)));
    edit->clear();
    // Key clicks carry Latin-1 only; other text goes in as a paste or an input method would.
    const bool latin1 =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
    if (latin1)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
}

QPushButton* DrillFixture::button(const QString& screen, const QString& name) const
{
    runtime::Screen* loaded = forms.loaded(screen);
    return loaded ? loaded->findChild<QPushButton*>(name) : nullptr;
}

void DrillFixture::click(const QString& screen, const QString& buttonName)
{
    QPushButton* push = button(screen, buttonName);
    QVERIFY2(push, qPrintable(screen + QLatin1Char('.') + buttonName));
    // A hidden screen stays loaded and its buttons can still be found, so being found does not
    // show that a learner could click it.
    QVERIFY2(push->isVisible(), qPrintable(screen + QLatin1Char('.') + buttonName));
    QTest::mouseClick(push, Qt::LeftButton);
}

void DrillFixture::nextTo(int drill)
{
    // Drills that are not visible are passed over, so this works from any earlier drill: with
    // drill 3 shown, nextTo(5) clicks NEXT on 3 and 4.
    for (int n = 1; n < drill; ++n) {
        if (forms.isVisible(drillScreenName(n)))
            click(drillScreenName(n), QStringLiteral("CMD_NEXT"));
    }
}

void DrillFixture::answerEveryDrill(const std::function<QString(int slot)>& answer,
                                    bool waitForSave)
{
    for (const DrillEntry& entry : drills()) {
        for (std::size_t i = 0; i < entry.boxes.size(); ++i)
            type(entry.number, int(i) + 1, answer(entry.boxes[i].slot));
        // The button's name comes from the entry. On the last drill this click opens the report,
        // which starts the save that the wait below is for.
        click(drillScreenName(entry.number), QString::fromLatin1(entry.buttons.next.name));
    }
    if (waitForSave)
        QVERIFY(waitUntilSaved());
}

bool DrillFixture::waitUntilSaved(int timeoutMs)
{
    // Qt handles events while it waits. True means that no append is under way, which also holds
    // when the entry was kept or lost, or when none was started; false means the time ran out.
    return QTest::qWaitFor([this] { return !m_deliverer->appendUnderWay(); }, timeoutMs);
}

QStringList DrillFixture::everyScreen()
{
    QStringList names{QString::fromLatin1(screens::Splash),
                      QString::fromLatin1(screens::Introduction),
                      QString::fromLatin1(screens::About), QString::fromLatin1(screens::Thanks),
                      QString::fromLatin1(screens::Score)};
    for (int n = 1; n <= DrillCount; ++n)
        names.append(drillScreenName(n));
    return names;
}

QString DrillFixture::shownScreen() const
{
    const QStringList visible = forms.visibleScreens();
    // Empty unless exactly one screen is visible, so a drill with the farewell screen over it
    // gives an empty name.
    return visible.size() == 1 ? visible.first() : QString();
}

} // namespace drill::testing
