// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/forms/controls.h"

#include "runtime/core/text.h"
#include "runtime/forms/screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QValidator>

namespace runtime {

namespace {

// Keeps a text box to `limit` characters. Text that goes past it is cut where it went in,
// just before the cursor, so typing into a full box changes nothing and a long paste is
// cut short, a whole character at a time.
class CharacterLimit final : public QValidator
{
public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), m_limit(limit) {}

    State validate(QString& input, int& pos) const override
    {
        const auto isPairAt = [&input](qsizetype i) {
            return i + 1 < input.size() && input.at(i).isHighSurrogate() &&
                   input.at(i + 1).isLowSurrogate();
        };
        qsizetype characters = characterCount(input);
        qsizetype cut = pos;
        for (; characters > m_limit && cut > 0; --characters)
            cut -= cut >= 2 && isPairAt(cut - 2) ? 2 : 1;
        if (cut < pos) {
            input.remove(cut, pos - cut);
            pos = int(cut);
        }
        return Acceptable;
    }

private:
    int m_limit;
};

Qt::Alignment alignmentFor(Align align)
{
    switch (align) {
    case Align::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// A picture drawn from SVG artwork at the widget's own device pixel ratio, so it stays
// sharp when the desktop scales.
class Picture final : public QLabel
{
public:
    Picture(QWidget* parent, const QString& resource, bool stretch)
        : QLabel(parent), m_renderer(resource), m_stretch(stretch)
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QRectF target = rect();
        if (!m_stretch) {
            const QSizeF own = m_renderer.defaultSize();
            target = QRectF(QPointF(0, 0), own.boundedTo(QSizeF(size())));
        }
        m_renderer.render(&painter, target);
    }

private:
    QSvgRenderer m_renderer;
    bool m_stretch;
};

// A command button that also answers Enter and Return when it has the focus, as the
// learner expects of the focused button; Space it answers already.
class CommandButton final : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// The design colour of the screen a control is placed on; outside a screen, the system's
// window colour.
DesignColour screenBackground(const QWidget* parent)
{
    for (const QWidget* widget = parent; widget; widget = widget->parentWidget()) {
        if (const auto* screen = qobject_cast<const Screen*>(widget))
            return screen->design().background;
    }
    return WindowBackground;
}

} // namespace

QString plainCaption(const QString& caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        plain.append(caption.at(i));
    }
    return plain;
}

QLabel* addLabel(QWidget* parent, const LabelDesign& design)
{
    auto* label = new QLabel(design.text, parent);
    label->setObjectName(design.name);
    label->setGeometry(pixelRect(design.place));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(design.wordWrap);
    label->setAlignment(alignmentFor(design.align));
    label->setFont(font(design.font));
    label->setFocusPolicy(Qt::NoFocus);

    // A transparent label shows its text on the screen's background.
    const DesignColour behind = design.background.value_or(screenBackground(parent));
    QList<DesignRole> roles{{QPalette::WindowText, design.foreground, behind}};
    if (design.background) {
        roles.append({QPalette::Window, behind, design.foreground});
        label->setAutoFillBackground(true);
    }
    takeDesignColours(label, roles);
    if (design.border) {
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
        // A framed label would otherwise indent its text by half an "x" at the top as well
        // as at the side, and a label sized for two lines would cut off the second.
        label->setIndent(0);
    }
    return label;
}

QLineEdit* addTextBox(QWidget* parent, const TextBoxDesign& design)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(design.name);
    box->setGeometry(pixelRect(design.place));
    if (design.maxLength > 0) {
        // The box's own limit counts UTF-16 units: room for every character to take two.
        box->setMaxLength(2 * design.maxLength);
        box->setValidator(new CharacterLimit(design.maxLength, box));
    }
    box->setFont(font(design.font));
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    takeDesignColours(box, {{QPalette::Text, design.foreground, design.background},
                            {QPalette::Base, design.background, design.foreground}});
    box->raise(); // a box lies above any label it overlaps
    return box;
}

QPushButton* addButton(QWidget* parent, const ButtonDesign& design)
{
    auto* button = new CommandButton(design.caption, parent);
    button->setObjectName(design.name);
    button->setGeometry(pixelRect(design.place));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAccessibleName(plainCaption(design.caption));
    if (design.font)
        button->setFont(font(*design.font));
    // Buttons take the toolkit's own look rather than the screen's colours.
    takeToolkitLook(button);
    return button;
}

QLabel* addPicture(QWidget* parent, const QString& name, const Twips& place,
                   const QString& resource, bool stretch)
{
    auto* picture = new Picture(parent, resource, stretch);
    picture->setObjectName(name);
    picture->setGeometry(pixelRect(place));
    picture->setFocusPolicy(Qt::NoFocus);
    return picture;
}

} // namespace runtime
