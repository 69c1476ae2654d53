// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/viewtabs.h"

#include <QShortcutEvent>
#include <QTabBar>

namespace summary {

// Keeps views as tabs and moves the focus among them. The widget filters its own tab row's events,
// so an access key reaches eventFilter before the row acts on it. A match changes the tab, then
// focusPage carries the focus into the page.
ViewTabs::ViewTabs(QWidget* parent) : QTabWidget(parent)
{
    tabBar()->installEventFilter(this);
}

void ViewTabs::showView(QWidget* view, const QString& title)
{
    int tab = indexOf(view);
    if (tab < 0)
        tab = addTab(view, title);
    // An open view is retitled here too. "R&D" is stored as "R&&D", which shows one ampersand and
    // yields no access key for eventFilter to match.
    setTabText(tab, QString(title).replace(u'&', QStringLiteral("&&")));
    setCurrentIndex(tab);
    view->setFocus();
}

void ViewTabs::closeView(QWidget* view)
{
    const int tab = indexOf(view);
    if (tab < 0)
        return;
    // This takes out the tab but does not delete the view, which can be shown again later.
    removeTab(tab);
    view->hide();
    m_stale.remove(view);
    setFocus();
}

void ViewTabs::moveBy(int step)
{
    // Adding count() keeps a step back from going negative: with 4 tabs, -1 from tab 0 gives (0 -
    // 1 + 4) % 4 = 3.
    setCurrentIndex((currentIndex() + step + count()) % count());
}

void ViewTabs::markStale(std::initializer_list<QWidget*> views)
{
    // Each call replaces the earlier marks rather than adding to them.
    m_stale.clear();
    for (QWidget* view : views) {
        if (isOpen(view))
            m_stale.insert(view);
    }
}

// The tab row takes a tab's access key only to make the tab current, which does nothing
// when it is current already.
bool ViewTabs::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != tabBar() || event->type() != QEvent::Shortcut)
        return QTabWidget::eventFilter(watched, event);
    const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
    for (int tab = 0; tab < count(); ++tab) {
        if (isTabEnabled(tab) && isTabVisible(tab) && QKeySequence::mnemonic(tabText(tab)) == key) {
            // Set before the change so that slots run by currentChanged can already see it.
            m_choosingByKey = true;
            setCurrentIndex(tab);
            m_choosingByKey = false;
            focusPage();
            return true;
        }
    }
    return false;
}

void ViewTabs::focusPage()
{
    QWidget* page = currentWidget();
    if (!page)
        return;
    if (page->focusProxy()) {
        page->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    // The focus chain is a ring, so the walk ends at the tab row if nothing in the page qualifies.
    for (QWidget* next = tabBar()->nextInFocusChain(); next != tabBar();
         next = next->nextInFocusChain()) {
        if (page->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            !next->focusProxy() && next->isVisible() && next->isEnabled()) {
            next->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
    tabBar()->setFocus(Qt::ShortcutFocusReason);
}

} // namespace summary
