// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/forms/look.h"

#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QAction;
class QMenuBar;

namespace runtime {

class Forms;
class Services;

enum class Border
{
    None,        // no frame and no title bar
    FixedSingle, // fixed size, title bar
    FixedDialog, // fixed size, dialog frame, not in the task bar
    Sizable,
};

// The window of one screen, as its design gives it.
struct WindowDesign
{
    QString name;    // the screen's own name, e.g. "DRILL13"; also its object name
    QString caption; // the window title
    Twips place;     // design place; width and height are the screen's client area
    Border border = Border::Sizable;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    bool maximised = false;
    DesignColour background = 0x00c0c0c0u;
    DesignColour foreground = WindowText;
    FontDesign font;
    QString iconPath; // a resource path; empty for none
};

// The window flags of a screen of that design on the named platform (Qt's platform name,
// such as "xcb" or "wayland").
Qt::WindowFlags screenWindowFlags(const WindowDesign& design, QStringView platformName);

// One screen (form) of a program. Its constructor builds the design-time controls;
// load() is its load handler, which Forms runs once per load, before the first showing.
// Controls sit at fixed places in twips: nothing moves when the window is resized.
class Screen : public QWidget
{
    Q_OBJECT

public:
    Screen(Forms& forms, const WindowDesign& design);
    ~Screen() override;

    const QString& name() const { return m_name; }
    const WindowDesign& design() const { return m_design; }
    Forms& forms() const { return m_forms; }
    Services& services() const;

    // The area the controls are placed in, below the menu bar if the screen has one.
    QWidget* client() const { return m_client; }
    // The screen's menu bar, created on first use.
    QMenuBar* menuBar();

    // The load handler. The default does nothing.
    virtual void load() {}
    // The control that takes the focus when the screen is first shown; by default the
    // first control in tab order.
    virtual QWidget* firstFocus() const { return nullptr; }

    // Widens the client area where a control reaches past the design size, so no control
    // of a screen that is not maximised is cut off by its window. Forms calls it once the
    // screen is built.
    void fitControls();

    // Shows a screen designed maximised. The window manager is asked to maximise it, but the
    // program does not rely on that: it sizes the window to its screen's available area
    // itself, and checks again once the window is shown and a moment later, so that a
    // window manager that leaves it at another size never shows it cut off.
    void showMaximisedAsDesigned();

    // Makes the window of a hidden screen anew at the place it had, so that its next showing
    // is a first showing to the window manager. Some put a window shown a second time
    // elsewhere: weston's XWayland, 32 pixels up and to the left (its frame's shadow). The
    // controls and what was typed into them stay.
    void remakeWindow();

    // Gives back the image a hidden screen is painted into (shared with the window system),
    // once the handler that hid it is over; the window, its controls and what was typed
    // into them stay.
    void releaseWindow();

    // Runs a handler. An error that the handler does not catch itself is shown to the
    // learner in a message box, and the program goes on.
    void guarded(const std::function<void()>& handler);

protected:
    // Wires a click (or an access key, Space or Enter on the focused button) to a handler.
    void onClick(QAbstractButton* button, std::function<void()> handler);
    void onTriggered(QAction* action, std::function<void()> handler);

    // What closing the window through its frame does. The close itself is always
    // refused; a screen that should go away hides, unloads or ends the program here.
    // The default hides the screen.
    virtual void frameClosed();

    void closeEvent(QCloseEvent* event) override;
    // A screen designed without a minimise button comes back when a window manager that
    // draws the button anyway minimises it: with no task bar it could not be found again.
    // When the desktop's colour scheme changes, the screen and its controls follow it.
    void changeEvent(QEvent* event) override;

private:
    // Covers the available area of the window's screen, unless the window system keeps it
    // maximised and large enough for every control; a window the learner has minimised
    // stays so.
    void fillAvailableArea();

    Forms& m_forms;
    WindowDesign m_design;
    QString m_name;
    QWidget* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    bool m_followingScheme = false;
};

} // namespace runtime
