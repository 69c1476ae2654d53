// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>

namespace runtime {

class Screen;
class Services;

// The screens of one program. Each exists at most once: not loaded, loaded and hidden,
// or loaded and visible. A loaded screen keeps its controls' contents while hidden.
class Forms
{
public:
    using Factory = std::function<Screen*(Forms&)>;

    explicit Forms(Services& services);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    Services& services() const { return m_services; }

    // Makes a screen known by its name; it is created on its first ShowScreen.
    void declare(const QString& name, Factory factory);

    // ShowScreen: loads the screen if needed (its controls, then its load handler, once
    // per load), makes it visible, brings it to the front and activates it.
    Screen* show(const QString& name);
    // HideScreen: makes it invisible; it stays loaded.
    void hide(const QString& name);
    // UnloadScreen: destroys it; the next show loads it afresh.
    void unload(const QString& name);
    // CentreOnScreen: centres the screen's window on the screen it is on.
    static void centre(Screen* screen);

    // The loaded screen of that name, or nullptr.
    Screen* loaded(const QString& name) const;
    template <class T> T* loaded(const QString& name) const
    {
        return qobject_cast<T*>(loaded(name));
    }
    bool isLoaded(const QString& name) const { return loaded(name) != nullptr; }
    bool isVisible(const QString& name) const;
    // Names of the loaded screens that are visible now.
    QStringList visibleScreens() const;

private:
    Services& m_services;
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<Screen>> m_loaded;
};

} // namespace runtime
