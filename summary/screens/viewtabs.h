// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSet>
#include <QTabWidget>

#include <initializer_list>

namespace summary {

// The class summary's tabs: its fixed pages, then the views it opens (a learner, a question,
// the class list), each a tab of its own rather than a window. It keeps track of the views
// whose summary changed since they were filled, so that each is filled again only once it
// is in view. A tab's access key shows the tab, even one shown already, and takes the focus
// into its page.
class ViewTabs final : public QTabWidget
{
    Q_OBJECT

public:
    explicit ViewTabs(QWidget* parent = nullptr);

    // Shows `view` in a tab of its own titled `title` (an ampersand shown as one, not an
    // access key), brings it to the front and gives it the focus.
    void showView(QWidget* view, const QString& title);
    // Closes the view's tab, if open; the focus goes to the tabs.
    void closeView(QWidget* view);
    // Moves `step` tabs on, round from the last to the first and back.
    void moveBy(int step);
    bool isOpen(const QWidget* view) const { return view && indexOf(view) >= 0; }
    // Whether a tab is being shown by its access key: the focus goes into its page next.
    bool isChoosingByKey() const { return m_choosingByKey; }

    // Of `views`, those open are to be filled anew when next in view.
    void markStale(std::initializer_list<QWidget*> views);
    // Whether the view in front was to be filled anew; it no longer is.
    bool takeStaleInView() { return m_stale.remove(currentWidget()); }
    // The view is filled now.
    void markFresh(QWidget* view) { m_stale.remove(view); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The focus to the page in front: to what it hands the focus on to, else to its first
    // control in the tab order (as Tab from the tab row goes), else to the tab row.
    void focusPage();

    QSet<QWidget*> m_stale;
    bool m_choosingByKey = false;
};

} // namespace summary
