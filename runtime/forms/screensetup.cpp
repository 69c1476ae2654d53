// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/forms/screensetup.h"

#include "runtime/forms/focusring.h"
#include "runtime/forms/windowclass.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace runtime {

namespace {

// Screens are the program's windows to a screen reader too: announced as windows by their
// captions, not as plain panes.
QAccessibleInterface* screenAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("runtime::Screen") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void setUpScreens()
{
    // Qt keeps one entry per factory, however often it is installed.
    QAccessible::installFactory(screenAccessible);
    showFocusRing();
    nameWindowsForDesktopEntry();
}

} // namespace runtime
