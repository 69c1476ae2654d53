// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/viewtabs.h"

namespace summary {

void ViewTabs::showView(QWidget* view, const QString& title)
{
    int tab = indexOf(view);
    if (tab < 0)
        tab = addTab(view, title);
    setTabText(tab, QString(title).replace(u'&', QStringLiteral("&&")));
    setCurrentIndex(tab);
    view->setFocus();
}

void ViewTabs::closeView(QWidget* view)
{
    const int tab = indexOf(view);
    if (tab < 0)
        return;
    removeTab(tab);
    view->hide();
    m_stale.remove(view);
    setFocus();
}

void ViewTabs::moveBy(int step)
{
    setCurrentIndex((currentIndex() + step + count()) % count());
}

void ViewTabs::markStale(std::initializer_list<QWidget*> views)
{
    m_stale.clear();
    for (QWidget* view : views) {
        if (isOpen(view))
            m_stale.insert(view);
    }
}

} // namespace summary
