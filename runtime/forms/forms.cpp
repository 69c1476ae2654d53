// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/forms/forms.h"

#include "runtime/core/error.h"
#include "runtime/forms/screen.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

namespace runtime {

Forms::Forms(Services& services) : m_services(services) {}

Forms::~Forms()
{
    for (const QPointer<Screen>& screen : std::as_const(m_loaded))
        delete screen.data();
}

void Forms::declare(const QString& name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

Screen* Forms::show(const QString& name)
{
    Screen* screen = loaded(name);
    const bool firstShowing = !screen;
    if (!screen) {
        const auto factory = m_factories.constFind(name);
        if (factory == m_factories.cend())
            throw Error(QStringLiteral("The screen %1 is not part of this program.").arg(name));
        screen = (*factory)(*this);
        screen->fitControls();
        // The window is made at its own size rather than resized between being made and
        // being mapped: a window manager told of a new size then may put the window
        // elsewhere than its place (weston now and then maps it at the screen's origin).
        if (!screen->design().maximised)
            screen->adjustSize();
        m_loaded.insert(name, screen);
        screen->guarded([screen] { screen->load(); });
    }
    if (screen->design().maximised && !screen->isVisible()) {
        screen->showMaximisedAsDesigned();
    } else {
        if (!firstShowing)
            screen->remakeWindow();
        screen->show();
    }
    screen->raise();
    screen->activateWindow();
    if (firstShowing) {
        if (QWidget* focus = screen->firstFocus())
            focus->setFocus(Qt::OtherFocusReason);
    }
    return screen;
}

void Forms::hide(const QString& name)
{
    if (Screen* screen = loaded(name)) {
        screen->hide();
        screen->releaseWindow();
    }
}

void Forms::unload(const QString& name)
{
    if (Screen* screen = m_loaded.take(name)) {
        screen->hide();
        // The screen may be unloading itself from one of its own handlers.
        screen->deleteLater();
    }
}

void Forms::centre(Screen* screen)
{
    QScreen* display = screen->screen() ? screen->screen() : QGuiApplication::primaryScreen();
    if (!display)
        return;
    const QRect area = display->geometry();
    // Before its first showing a window still has the toolkit's default size; its layout
    // gives it the design size.
    if (QLayout* layout = screen->layout())
        layout->activate();
    const QSize outer = screen->frameGeometry().size().expandedTo(screen->sizeHint());
    screen->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

Screen* Forms::loaded(const QString& name) const
{
    return m_loaded.value(name).data();
}

bool Forms::isVisible(const QString& name) const
{
    const Screen* screen = loaded(name);
    return screen && screen->isVisible();
}

QStringList Forms::visibleScreens() const
{
    QStringList names;
    for (auto it = m_loaded.cbegin(); it != m_loaded.cend(); ++it) {
        if (it.value() && it.value()->isVisible())
            names.append(it.key());
    }
    names.sort();
    return names;
}

} // namespace runtime
