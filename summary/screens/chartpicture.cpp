// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/screens/chartpicture.h"

#include "summary/screens/chartlook.h"

#include <QApplication>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

namespace summary {

// Works on the live chart: it is resized and recoloured, its scene is drawn, then both are put
// back, so an early return in between would leave the screen's chart in paper form.
QImage chartPicture(QChart& chart, QSize size)
{
    constexpr int Sharpness = 2;
    // A size of 800 by 400 makes 1600 by 800 pixels; the pixel ratio lets the painter go on in
    // units of `size`.
    QImage picture(size * Sharpness, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(Sharpness);
    picture.fill(Qt::white);
    const QRectF before = chart.geometry();
    chart.setGeometry(QRectF(QPointF(0, 0), size));
    // On paper, whatever colours the chart shows on the screen.
    colourChart(chart, paperPalette());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A chart in no scene leaves the picture plain white.
    if (QGraphicsScene* scene = chart.scene())
        scene->render(&painter, QRectF(QPointF(0, 0), size), chart.geometry());
    painter.end();
    chart.setGeometry(before);
    const QList<QGraphicsView*> views =
        chart.scene() ? chart.scene()->views() : QList<QGraphicsView*>();
    // The earlier colours are not kept but worked out again from the first view's palette, or the
    // application's without a view.
    colourChart(chart, views.isEmpty() ? QApplication::palette() : views.first()->palette());
    return picture;
}

} // namespace summary
