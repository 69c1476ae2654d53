// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/forms/focusring.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include <cmath>

namespace runtime {

namespace {

// Marks the focused control with a two-band ring drawn by a single QFocusFrame. The application's
// focusChanged signal drives a FocusRing object, which moves the frame to the new control or
// detaches it. A style set on the frame alone decides its margin, its stacking and its painting,
// and picks black or white for each band by contrast ratio. The frame is an ordinary child widget,
// so it shows up in whatever renders its window unless it is hidden first.
constexpr int OuterBand = 2; // against the screen
constexpr int InnerBand = 1; // against the control's face
constexpr int RingWidth = OuterBand + InnerBand;

// Undoes the sRGB curve for each channel before weighting them; black gives 0 and white 1. Alpha
// plays no part.
double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// A tie goes to black. Mid grey (128, 128, 128) has a luminance of about 0.216, so black reaches
// about 5.3 and white about 3.9: black is chosen.
QColor standingOutFrom(const QColor& background)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

// Accepts null, since focus may go nowhere. The parent is required because follow() creates the
// frame in it.
bool takesRing(const QWidget* widget)
{
    return widget && !widget->isWindow() && widget->parentWidget() &&
           (qobject_cast<const QAbstractButton*>(widget) ||
            qobject_cast<const QLineEdit*>(widget) ||
            qobject_cast<const QAbstractScrollArea*>(widget));
}

// The style of the ring widget alone: the rest of the program keeps the desktop's style.
class FocusRingStyle final : public QProxyStyle
{
public:
    // QFocusFrame extends past its control by these margins, so a 100 x 30 control gets a 106 x 36
    // frame. They must equal the bands' total width, or the ring would cover the control or leave
    // a gap.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return RingWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element != CE_FocusFrame) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const auto* frame = qobject_cast<const QFocusFrame*>(widget);
        const QWidget* control = frame ? frame->widget() : nullptr;
        // The frame can be asked to paint while it follows nothing; there are no colours to go by
        // then.
        if (!control || !frame->parentWidget())
            return;
        const QColor screen = frame->parentWidget()->palette().color(QPalette::Window);
        const QColor face = control->palette().color(
            qobject_cast<const QAbstractButton*>(control) ? QPalette::Button : QPalette::Base);
        const QRect outer = option->rect;
        const QRect inner = outer.adjusted(OuterBand, OuterBand, -OuterBand, -OuterBand);
        // For a 106 x 36 frame, inner is 102 x 32 and hole 100 x 30, the control itself. Clipping
        // keeps each fill to its band and leaves the hole unpainted, so the control shows through.
        const QRect hole = inner.adjusted(InnerBand, InnerBand, -InnerBand, -InnerBand);
        painter->save();
        painter->setClipRegion(QRegion(outer).subtracted(QRegion(inner)));
        painter->fillRect(outer, standingOutFrom(screen));
        painter->setClipRegion(QRegion(inner).subtracted(QRegion(hole)));
        painter->fillRect(inner, standingOutFrom(face));
        painter->restore();
    }
};

class FocusRing final : public QObject
{
public:
    explicit FocusRing(QObject* parent) : QObject(parent), m_style(new FocusRingStyle)
    {
        // QWidget::setStyle does not take ownership, so the style is made a child of this object,
        // which frees it.
        m_style->setParent(this);
    }

    void follow(QWidget* control)
    {
        if (!takesRing(control)) {
            // Detaching hides the frame but keeps it for the next control.
            if (m_frame)
                m_frame->setWidget(nullptr);
            return;
        }
        if (!m_frame) {
            m_frame = new QFocusFrame(control->parentWidget());
            m_frame->setObjectName(QStringLiteral("focusRing"));
            // Set before setWidget(), which consults the style for stacking and margins when it
            // places the frame.
            m_frame->setStyle(m_style);
        }
        m_frame->setWidget(control);
        // The new control may have other colours at the same size, so a repaint is requested in
        // any case.
        m_frame->update();
    }

private:
    FocusRingStyle* m_style;
    // Lives in the window of the control it rings and goes with that window.
    QPointer<QFocusFrame> m_frame;
};

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The larger luminance goes on top, so the order of the arguments does not matter. White
    // against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void showFocusRing()
{
    static QPointer<FocusRing> ring;
    // A second connection is never made while the ring exists. A call before the application
    // object exists has no effect, and a later one can still succeed.
    if (ring || !qApp)
        return;
    ring = new FocusRing(qApp);
    QObject::connect(qApp, &QApplication::focusChanged, ring,
                     [](QWidget*, QWidget* now) { ring->follow(now); });
    // The signal reports only changes, so a control that already has the focus is picked up here.
    ring->follow(QApplication::focusWidget());
}

} // namespace runtime
