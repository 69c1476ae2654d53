// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/testing/textcontrast.h"

#include "runtime/forms/focusring.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <memory>

namespace runtime {

namespace {

// The text of a control, or nothing for one that shows none (a picture, an empty label).
bool showsText(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return !label->text().isEmpty();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return !button->text().isEmpty();
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        if (box->text().isEmpty())
            box->setText(QStringLiteral("Wxy"));
        return true;
    }
    if (auto* box = qobject_cast<QPlainTextEdit*>(control)) {
        if (box->document()->isEmpty())
            box->setPlainText(QStringLiteral("Wxy"));
        return true;
    }
    return qobject_cast<QMenuBar*>(control) != nullptr;
}

// Inside its frame (a border, a button's outline), which is no text.
double contrastOf(QWidget* window, const QRect& box)
{
    const QImage image =
        window->grab(box.adjusted(3, 3, -3, -3)).toImage().convertToFormat(QImage::Format_RGB32);
    // Ordered, so that among colours as common as each other (the rows of a gradient) the
    // same is taken for the background every time.
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    if (counts.empty())
        return 1;
    const QRgb background =
        std::max_element(counts.cbegin(), counts.cend(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    double most = 1;
    for (const auto& [rgb, count] : counts)
        most = std::max(most, contrastRatio(QColor(background), QColor(rgb)));
    return most;
}

// A control of the same kind with the same text, as the toolkit draws it, on a window of its
// own.
std::unique_ptr<QWidget> toolkitControlLike(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return std::make_unique<QPushButton>(button->text());
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return std::make_unique<QLineEdit>(box->text());
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(control))
        return std::make_unique<QPlainTextEdit>(box->toPlainText());
    if (const auto* bar = qobject_cast<const QMenuBar*>(control)) {
        auto plain = std::make_unique<QMenuBar>();
        for (const QAction* action : bar->actions())
            plain->addAction(action->text());
        return plain;
    }
    auto label = std::make_unique<QLabel>(qobject_cast<const QLabel*>(control)->text());
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

QList<DrawnText> drawnTexts(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->isVisibleTo(window) && showsText(control))
            controls.append(control);
    }
    QApplication::processEvents();
    QList<DrawnText> texts;
    for (QWidget* control : std::as_const(controls)) {
        const QString name = control->objectName().isEmpty()
                                 ? QString::fromLatin1(control->metaObject()->className())
                                 : control->objectName();
        const double drawn =
            contrastOf(window, QRect(control->mapTo(window, QPoint(0, 0)), control->size()));
        const std::unique_ptr<QWidget> plain = toolkitControlLike(control);
        plain->setFont(control->font());
        plain->resize(control->size());
        texts.append({name, drawn, contrastOf(plain.get(), plain->rect())});
    }
    return texts;
}

} // namespace runtime
