// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The class summary as a keyboard and a screen reader meet it: its access keys, its tabs'
// keys, and what is said at once when a page or a view comes up.
#include "runtime/testing/recordingservices.h"
#include "summary/core/summaryreader.h"
#include "summary/screens/classsummarywindow.h"
#include "summary/screens/learnerview.h"
#include "summary/screens/questionview.h"
#include "summary/testing/summaryfixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace summary;

namespace {

// Drives a whole ClassSummaryWindow by key presses and clicks, and reads back what its
// accessibility interface says. init() writes the runs and the class list to a folder, opens the
// window on them and waits until reading and work have ended, so the tests look at its contents
// without waits of their own. Data rows name what to bring up; show() turns such a name into a
// tab, a learner's or question's view, or a click on a button. The tests then compare access keys,
// the focused widget or the accessible texts. The expected words follow from the entries in
// classFile().
QDateTime at(int day, int hour = 9)
{
    return QDateTime(QDate(2026, 9, day), QTime(hour, 0), Qt::UTC);
}

// Noah misses question 11 in each run and needs help after his latest; Emma runs once; Zara,
// on the class list, never ran; an entry that cannot be read brings its button.
QByteArray classFile()
{
    QMap<int, QString> many;
    for (int slot = 1; slot <= 20; ++slot)
        many.insert(slot, QStringLiteral("x"));
    // Replaces the "x" the loop put in slot 11, as QMap::insert() does for a key already there:
    // the map still holds 20 answers.
    many.insert(11, QStringLiteral("they're"));
    QByteArray broken = summaryEntry(QStringLiteral("Ava"), at(5));
    // Makes this fourth entry one that is not counted as a run: init() waits for a runCount of 3.
    broken.replace("Q20 /User", "Q21 /User");
    return summaryEntry(QStringLiteral("Noah"), at(1), {{11, QStringLiteral("there")}}) +
           summaryEntry(QStringLiteral("Emma"), at(2), {{11, QStringLiteral("There")}}) +
           summaryEntry(QStringLiteral("Noah"), at(3), many) + broken;
}

// Every access key a teacher can press in `window` as it is shown now, with what it is on:
// the buttons and check boxes, the labels of a control, the group boxes and the tabs that
// can be seen and used.
QMultiMap<QKeySequence, QString> accessKeys(const QWidget* window)
{
    // A multimap, because a second text under the same key must be kept beside the first for a
    // clash to show in count().
    QMultiMap<QKeySequence, QString> keys;
    const auto add = [&keys](const QString& text) {
        // A text without a marked letter gives an empty sequence and is left out; "&Quit" would
        // give Alt+Q.
        if (const QKeySequence key = QKeySequence::mnemonic(text); !key.isEmpty())
            keys.insert(key, text);
    };
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        // Controls on a tab page that is not in view are not visible, so their keys may repeat
        // those of the page that is.
        if (!widget->isVisible() || !widget->isEnabled())
            continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(button->text());
        else if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->buddy())
            add(label->text());
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            add(group->title());
        else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            // One widget holds all the tabs, so their keys are taken tab by tab, whichever page is
            // in view.
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (tabs->isTabVisible(tab) && tabs->isTabEnabled(tab))
                    add(tabs->tabText(tab));
            }
        }
    }
    return keys;
}

} // namespace

class SummaryAccessTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void eachAccessKeyDoesOneThing_data();
    void eachAccessKeyDoesOneThing();
    void aTabsKeyTakesTheFocusIntoItsPage_data();
    void aTabsKeyTakesTheFocusIntoItsPage();
    void heardAtOnce_data();
    void heardAtOnce();

private:
    // Looked up at each call, since init() makes a new window for every data row.
    QTabWidget* tabs() const { return m_window->findChild<QTabWidget*>(QStringLiteral("tabs")); }
    QTableView* table(const char* name) const
    {
        return m_window->findChild<QTableView*>(QString::fromLatin1(name));
    }
    // Opens what the row names: a tab of the window, or one of the views it opens.
    void show(const QString& what);

    QTemporaryDir m_folder;
    // Declared before m_window, which is built with it, so that the window is destroyed first;
    // cleanup() keeps the same order.
    std::unique_ptr<runtime::RecordingServices> m_services;
    std::unique_ptr<ClassSummaryWindow> m_window;
};

void SummaryAccessTest::init()
{
    // Written in lower case while the window is given 731.DAT: where file names are
    // case-sensitive, the file has to be found all the same.
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("731.dat")), classFile()));
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("CLASS.TXT")), "Noah\r\nEmma\r\nZara\r\n"));
    m_services = std::make_unique<runtime::RecordingServices>(QStringLiteral("Wordmere Level I"));
    m_window = std::make_unique<ClassSummaryWindow>(
        *m_services, runtime::PinnedFolder(m_folder.path()), QStringLiteral("731.DAT"));
    m_window->open();
    // Focus and access keys work only in the active window, so no test may start before this.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* reader = m_window->findChild<SummaryReader*>(QStringLiteral("summaryReader"));
    // That nothing is being read does not by itself show that the file has been read; the count of
    // three does.
    QTRY_VERIFY(!reader->isReading() && reader->summary().runCount == 3);
    QTRY_VERIFY(!m_window->isWorking());
}

void SummaryAccessTest::cleanup()
{
    m_window.reset();
    m_services.reset();
}

void SummaryAccessTest::show(const QString& what)
{
    const auto enterOn = [this](const char* name) {
        QTableView* shown = table(name);
        // indexOf() is -1 for a table that is not a tab page itself; its parent widget is then
        // taken as the page.
        tabs()->setCurrentIndex(tabs()->indexOf(shown) >= 0
                                    ? tabs()->indexOf(shown)
                                    : tabs()->indexOf(shown->parentWidget()));
        shown->setFocus();
        shown->setCurrentIndex(shown->model()->index(10, 0)); // Q11, or the last learner
        // A table of fewer than 11 rows has no row 10 and gives an invalid index above; with no
        // current row left, the first is taken.
        if (!shown->currentIndex().isValid())
            shown->setCurrentIndex(shown->model()->index(0, 0));
        QTest::keyClick(shown, Qt::Key_Return);
    };
    // mid(7) cuts off "button:", so "button:classList" clicks the button named classList. What
    // matches none of the names is read as a tab's index, "3" being the fourth tab.
    if (what == QLatin1String("learner"))
        enterOn("Learners");
    else if (what == QLatin1String("question"))
        enterOn("Questions");
    else if (what.startsWith(QLatin1String("button:")))
        QTest::mouseClick(m_window->findChild<QAbstractButton*>(what.mid(7)), Qt::LeftButton);
    else
        tabs()->setCurrentIndex(what.toInt());
}

void SummaryAccessTest::eachAccessKeyDoesOneThing_data()
{
    QTest::addColumn<QString>("show");
    QTest::newRow("Learners") << "0";
    QTest::newRow("Questions") << "1";
    QTest::newRow("Runs") << "2";
    QTest::newRow("Charts") << "3";
    QTest::newRow("Mix-ups") << "4";
    QTest::newRow("a learner's view") << "learner";
    QTest::newRow("a question's view") << "question";
    QTest::newRow("the class list") << "button:classList";
    QTest::newRow("the unreadable entries") << "button:unreadableEntries";
}

// Two controls under one access key: the key only moves the focus between them, and a
// teacher who learnt it for one gets the other.
void SummaryAccessTest::eachAccessKeyDoesOneThing()
{
    QFETCH(QString, show);
    // The fetched variable hides the method of the same name, hence this->.
    this->show(show);
    // isAncestorOf() is false for the window itself, so the focus has to be on a widget inside it.
    QVERIFY(QApplication::focusWidget() && m_window->isAncestorOf(QApplication::focusWidget()));
    const QMultiMap<QKeySequence, QString> keys = accessKeys(m_window.get());
    // Without this, a page from which hardly a key was collected would pass for lack of keys to
    // compare.
    QVERIFY(keys.size() > 15);
    QStringList twice;
    // uniqueKeys() gives a shared key once, so a clash makes one line with the texts of all its
    // controls.
    for (const QKeySequence& key : keys.uniqueKeys()) {
        if (keys.count(key) > 1)
            twice.append(key.toString() + QStringLiteral(": ") +
                         QStringList(keys.values(key)).join(QStringLiteral(", ")));
    }
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(u'\n')));
}

void SummaryAccessTest::aTabsKeyTakesTheFocusIntoItsPage_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("focusFrom");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focusTo");
    QTest::newRow("Alt+Q with Questions shown, from Learner name")
        << 1 << "learnerFilter" << int(Qt::Key_Q) << "Questions";
    // Start and end are the same here: the key of the tab in view must not take the focus out of
    // its table.
    QTest::newRow("Alt+Q with Questions shown, from its table")
        << 1 << "Questions" << int(Qt::Key_Q) << "Questions";
    // The object name Qt itself gives to the tab bar of a QTabWidget.
    QTest::newRow("Alt+L with Learners shown, from the tab row")
        << 0 << "qt_tabwidget_tabbar" << int(Qt::Key_L) << "Learners";
    QTest::newRow("Alt+R from Refresh") << 0 << "refresh" << int(Qt::Key_R) << "Runs";
    QTest::newRow("Alt+H from Sort by") << 1 << "sortBy" << int(Qt::Key_H) << "bandsChart";
    QTest::newRow("Alt+X from the Learners table")
        << 0 << "Learners" << int(Qt::Key_X) << "Mix-ups";
}

// The key of the tab in view used to do nothing: the teacher heard nothing and stayed put.
void SummaryAccessTest::aTabsKeyTakesTheFocusIntoItsPage()
{
    QFETCH(int, shown);
    QFETCH(QString, focusFrom);
    QFETCH(int, key);
    QFETCH(QString, focusTo);
    // Comes before setFocus(), as the starting widget may be on this page and cannot hold the
    // focus while hidden.
    tabs()->setCurrentIndex(shown);
    auto* from = m_window->findChild<QWidget*>(focusFrom);
    QVERIFY(from);
    from->setFocus();
    // Makes sure of the starting point, or the key could seem to work from a place it was never
    // pressed in.
    QCOMPARE(QApplication::focusWidget(), from);
    QTest::keyClick(from, Qt::Key(key), Qt::AltModifier);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focusTo);
    // The second half is for a page that is itself the focused widget, which isAncestorOf() does
    // not count.
    QVERIFY(tabs()->currentWidget()->isAncestorOf(QApplication::focusWidget()) ||
            tabs()->currentWidget() == QApplication::focusWidget());
}

void SummaryAccessTest::heardAtOnce_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QStringList>("heard");
    // Noah's two runs and Emma's one make the three; Zara is in CLASS.TXT but has no entry.
    QTest::newRow("the window: its top lines")
        << "window"
        << QStringList{QStringLiteral("3 runs by 2 learners"),
                       QStringLiteral("Needs help (latest run below 70 %): "),
                       QStringLiteral("Never ran: Zara.")};
    QTest::newRow("the window after a change of the threshold")
        << "threshold" << QStringList{QStringLiteral("Needs help (latest run below 99 %): ")};
    QTest::newRow("a question's view: its sentence and right answer")
        << "question"
        << QStringList{QStringLiteral("Answers given to question 11 (drill "),
                       QStringLiteral("Right answer: THEIR")};
    QTest::newRow("Sort by: its choice")
        << "sortBy" << QStringList{QStringLiteral("Question, lowest first")};
    QTest::newRow("Sort by: its next choice")
        << "sortByDown" << QStringList{QStringLiteral("Question, highest first")};
}

// What a screen reader says of the window, a question's view and Sort by as they come up.
void SummaryAccessTest::heardAtOnce()
{
    QFETCH(QString, what);
    QFETCH(QStringList, heard);
    QString said;
    // An object without an accessible interface gives an empty text, so the comparison at the end
    // fails instead of a null pointer being followed.
    const auto textOf = [](QObject* object, QAccessible::Text text) {
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(object);
        return told ? told->text(text) : QString();
    };
    auto* sortBy = m_window->findChild<QComboBox*>(QStringLiteral("sortBy"));
    if (what == QLatin1String("window")) {
        said = textOf(m_window.get(), QAccessible::Description);
    } else if (what == QLatin1String("threshold")) {
        // The description is read straight after setValue(), so it has to be up to date by the
        // time that returns.
        m_window->findChild<QSpinBox*>(QStringLiteral("needsHelpBelow"))->setValue(99);
        said = textOf(m_window.get(), QAccessible::Description);
    } else if (what == QLatin1String("question")) {
        show(QStringLiteral("question"));
        QWidget* focus = QApplication::focusWidget();
        // The sentence is looked for in the name of the answers table, so that table must be what
        // takes the focus.
        QCOMPARE(focus, m_window->findChild<QuestionView*>()->answersTable());
        said = textOf(focus, QAccessible::Name);
    } else {
        tabs()->setCurrentIndex(1);
        // Sent to the window, not to the box, so that the focus arriving there shows the access
        // key at work.
        QTest::keyClick(m_window.get(), Qt::Key_O, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), sortBy);
        if (what == QLatin1String("sortByDown"))
            QTest::keyClick(sortBy, Qt::Key_Down);
        said = textOf(sortBy, QAccessible::Description);
    }
    // Looks for parts of the text only: an expected phrase may stop short, as "(drill " does.
    for (const QString& words : heard)
        QVERIFY2(said.contains(words), qPrintable(said));
}

QTEST_MAIN(SummaryAccessTest)
#include "tst_summaryaccess.moc"
