// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/forms/windowclass.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QObject>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace runtime {

namespace {

// Qt names a window's class after the application name, which differs between the
// programs; the window manager reads WM_CLASS when the window is mapped, so it is set
// again between the window's creation and its first showing.
class WindowClassSetter : public QObject
{
public:
    WindowClassSetter(xcb_connection_t* connection, QObject* parent)
        : QObject(parent), m_connection(connection)
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated) {
            if (auto* window = qobject_cast<QWindow*>(watched))
                setClass(static_cast<xcb_window_t>(window->winId()));
        }
        return false;
    }

private:
    // The instance, as Qt set it (the program's name, or -name, or RESOURCE_NAME), then the
    // desktop file name as the class.
    void setClass(xcb_window_t window)
    {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_connection, cookie, nullptr), &std::free);
        QByteArray instance;
        if (reply && reply->format == 8) {
            const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
            instance = QByteArray(data, xcb_get_property_value_length(reply.get()));
            instance.truncate(instance.indexOf('\0'));
        }
        if (instance.isEmpty())
            instance = QFileInfo(QCoreApplication::arguments().value(0)).fileName().toLocal8Bit();
        const QByteArray wmClass =
            instance + '\0' + QGuiApplication::desktopFileName().toUtf8() + '\0';
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                            XCB_ATOM_STRING, 8, static_cast<uint32_t>(wmClass.size()),
                            wmClass.constData());
    }

    xcb_connection_t* m_connection;
};

} // namespace

void nameWindowsForDesktopEntry()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(WORDMERE_DESKTOP_FILE_NAME));
    static bool installed = false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (installed || !x11 || !x11->connection())
        return;
    qGuiApp->installEventFilter(new WindowClassSetter(x11->connection(), qGuiApp));
    installed = true;
}

} // namespace runtime
