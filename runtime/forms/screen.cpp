// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/forms/screen.h"

#include "runtime/core/error.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/services.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace runtime {

Qt::WindowFlags screenWindowFlags(const WindowDesign& d, QStringView platformName)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    // On Wayland the toolkit draws the title bar itself, with a minimise button whatever the
    // design says, and a minimised window cannot be brought back by the program. A screen
    // designed without that button goes without the title bar there, so it cannot be lost.
    const bool withoutMinimise = !d.controlBox || !d.minButton;
    if (d.border == Border::None ||
        (withoutMinimise && platformName.startsWith(QLatin1String("wayland"))))
        return flags | Qt::FramelessWindowHint;
    if (d.border == Border::FixedDialog)
        flags = Qt::Dialog | Qt::CustomizeWindowHint;
    flags |= Qt::WindowTitleHint;
    if (d.controlBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (d.minButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (d.maxButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

Screen::Screen(Forms& forms, const WindowDesign& design)
    : QWidget(nullptr, screenWindowFlags(design, QGuiApplication::platformName())), m_forms(forms),
      m_design(design), m_name(design.name)
{
    setObjectName(design.name);
    setWindowTitle(design.caption);
    setAccessibleName(design.caption.trimmed().isEmpty() ? design.name : design.caption);
    if (!design.iconPath.isEmpty())
        setWindowIcon(QIcon(design.iconPath));

    takeDesignColours(this, {{QPalette::Window, design.background, design.foreground},
                             {QPalette::WindowText, design.foreground, design.background}});
    setAutoFillBackground(true);
    setFont(runtime::font(design.font));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setMinimumSize(pixelSize(design.place.width, design.place.height));
    layout->addWidget(m_client, 1);

    const QSize size = pixelSize(design.place.width, design.place.height);
    // A fixed border keeps the window at its design size; a screen that opens maximised
    // still has to be able to grow, so it keeps only the minimum.
    const bool fixedBorder =
        design.border == Border::FixedSingle || design.border == Border::FixedDialog;
    if (fixedBorder && !design.maximised) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
        m_client->setFixedSize(size);
    }
    move(pixels(design.place.left), pixels(design.place.top));
}

Screen::~Screen() = default;

void Screen::fitControls()
{
    if (m_design.maximised)
        return;
    const QRect controls = m_client->childrenRect();
    const QSize design = pixelSize(m_design.place.width, m_design.place.height);
    const QSize needed = design.expandedTo(QSize(controls.right() + 1, controls.bottom() + 1));
    if (needed == design)
        return;
    if (m_client->minimumSize() == m_client->maximumSize())
        m_client->setFixedSize(needed);
    else
        m_client->setMinimumSize(needed);
}

void Screen::remakeWindow()
{
    if (isVisible())
        return;
    const QPoint place = pos();
    destroy();
    // Moved before its window is made, the place is the frame's, as at the first showing.
    move(place);
}

void Screen::releaseWindow()
{
    // The image is made afresh at full size when the screen is next painted.
    QTimer::singleShot(0, this, [this] {
        if (QBackingStore* image = backingStore(); image && !isVisible())
            image->resize(QSize(1, 1));
    });
}

void Screen::showMaximisedAsDesigned()
{
    if (const QScreen* display = screen())
        setGeometry(display->availableGeometry());
    showMaximized();
    // The window manager answers in its own time, or not at all.
    for (const int delay : {0, 200, 600, 1500})
        QTimer::singleShot(delay, this, &Screen::fillAvailableArea);
}

void Screen::fillAvailableArea()
{
    const QScreen* display = screen();
    if (!display || !isVisible() || (windowState() & Qt::WindowMinimized))
        return;
    const QRect area = display->availableGeometry();
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    // The frame, as far as the window system tells it; around the controls' area there are
    // the frame and the menu bar.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QSize around = outer.size() - m_client->size();
    const QRect controls = m_client->childrenRect();
    const QSize needed =
        QSize(controls.right() + 1, controls.bottom() + 1).boundedTo(area.size() - around);
    const bool whole = m_client->width() >= needed.width() && m_client->height() >= needed.height();
    const bool maximised = windowState() & Qt::WindowMaximized;
    if (maximised && whole && area.contains(outer.center()))
        return;
    setGeometry(area.marginsRemoved(frame));
    if (!maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
}

Services& Screen::services() const
{
    return m_forms.services();
}

QMenuBar* Screen::menuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setObjectName(QStringLiteral("menuBar"));
        // The menu bar takes the toolkit's own look, not the screen's colours and font. Both
        // are marked as set in every role, or the bar would inherit the screen's again.
        takeToolkitLook(m_menuBar);
        QFont toolkitFont = QApplication::font(m_menuBar);
        toolkitFont.setResolveMask(QFont::AllPropertiesResolved);
        m_menuBar->setFont(toolkitFont);
        m_menuBar->setAutoFillBackground(true);
        static_cast<QVBoxLayout*>(layout())->setMenuBar(m_menuBar);
    }
    return m_menuBar;
}

void Screen::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Error& error) {
        services().messageBox(error.message());
    } catch (const std::exception& error) {
        services().messageBox(
            QStringLiteral("Something went wrong: %1").arg(QString::fromLocal8Bit(error.what())));
    }
}

void Screen::onClick(QAbstractButton* button, std::function<void()> handler)
{
    connect(button, &QAbstractButton::clicked, this,
            [this, handler = std::move(handler)] { guarded(handler); });
}

void Screen::onTriggered(QAction* action, std::function<void()> handler)
{
    connect(action, &QAction::triggered, this,
            [this, handler = std::move(handler)] { guarded(handler); });
}

void Screen::frameClosed()
{
    m_forms.hide(m_name);
}

void Screen::closeEvent(QCloseEvent* event)
{
    // Nothing in the programs closes a screen; a close always comes from the window frame
    // (or Alt+F4) and is answered by the screen's own choice.
    event->ignore();
    guarded([this] { frameClosed(); });
}

void Screen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The desktop's palette has changed (or the screen's own, which following it changes).
    if (event->type() == QEvent::PaletteChange && !m_followingScheme) {
        m_followingScheme = true;
        followDesktopScheme(this);
        m_followingScheme = false;
    }
    if (event->type() != QEvent::WindowStateChange || m_design.minButton ||
        !(windowState() & Qt::WindowMinimized))
        return;
    // Once the window system has finished minimising it.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || !(windowState() & Qt::WindowMinimized))
            return;
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
    });
}

} // namespace runtime
