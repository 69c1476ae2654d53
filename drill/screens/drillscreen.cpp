#include "drill/screens/drillscreen.h"

#include "drill/core/answerkey.h"
#include "drill/core/checking.h"
#include "drill/screens/drilllook.h"
#include "drill/screens/drillprogram.h"
#include "runtime/forms/controls.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/services.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace drill {

namespace {

runtime::WindowDesign windowDesign(const DrillSpec& spec)
{
    runtime::WindowDesign d;
    d.name = drillScreenName(spec.number);
    d.caption = QString::fromLatin1(spec.caption);
    d.place = {DrillDesignPlace.left, DrillDesignPlace.top, spec.width, spec.height};
    d.border = runtime::Border::Sizable;
    d.background = DrillBackground;
    d.font = look::ScreenFont;
    d.iconPath = QString::fromLatin1(look::WindowIcon);
    return d;
}

runtime::LabelDesign labelDesign(const LabelSpec& label)
{
    runtime::LabelDesign d;
    d.name = QString::fromLatin1(label.name);
    d.place = label.place;
    d.text = QString::fromUtf8(label.text);
    d.align = label.centred ? runtime::Align::Centre : runtime::Align::Left;
    d.border = label.bordered;
    d.foreground = labelTextColour(label.style);
    switch (label.style) {
    case LabelStyle::Plain:
    case LabelStyle::Green:
        d.font = {runtime::Face::MsSansSerif, 9.75, true, false};
        break;
    case LabelStyle::Instruction:
        d.font = {runtime::Face::MsSansSerif, 9.75, true, true};
        break;
    case LabelStyle::Note:
        d.font = look::ScreenFont;
        break;
    }
    return d;
}

bool hasBlank(const LabelSpec& label)
{
    const QString text = QString::fromUtf8(label.text);
    return text.contains(QLatin1String("__")) || text.contains(QLatin1String(".."));
}

// The question box `index` (0-based) completes, which screen readers announce with it: the
// drill's sentences with a blank, from the top down, complete box by box. A drill without
// such a sentence asks in the label nearest its box, on its line or above it.
QString questionFor(const DrillSpec& spec, std::size_t index)
{
    std::vector<const LabelSpec*> blanks;
    for (const LabelSpec& label : spec.labels) {
        if (label.style != LabelStyle::Note && hasBlank(label))
            blanks.push_back(&label);
    }
    std::stable_sort(blanks.begin(), blanks.end(), [](const LabelSpec* a, const LabelSpec* b) {
        return a->place.top < b->place.top;
    });
    if (blanks.size() == spec.boxes.size())
        return QString::fromUtf8(blanks[index]->text);

    const AnswerBoxSpec& box = spec.boxes[index];
    const LabelSpec* best = nullptr;
    int bestDistance = 0;
    for (const LabelSpec& label : spec.labels) {
        if (label.style == LabelStyle::Note || label.place.top > box.place.top + box.place.height)
            continue;
        const int distance = std::abs((label.place.top + label.place.height / 2) -
                                      (box.place.top + box.place.height / 2));
        if (!best || distance < bestDistance) {
            best = &label;
            bestDistance = distance;
        }
    }
    return best ? QString::fromUtf8(best->text) : QString();
}

} // namespace

DrillScreen::DrillScreen(runtime::Forms& forms, RunState& run, const DrillSpec& spec)
    : runtime::Screen(forms, windowDesign(spec)), m_run(run), m_spec(spec)
{
    for (const LabelSpec& label : spec.labels)
        runtime::addLabel(client(), labelDesign(label));

    for (std::size_t index = 0; index < spec.boxes.size(); ++index) {
        const AnswerBoxSpec& box = spec.boxes[index];
        const SlotSpec& slot = slotSpec(box.slot);
        QLineEdit* edit = runtime::addTextBox(
            client(), {.name = QString::fromLatin1(box.name),
                       .place = box.place,
                       .maxLength = slot.maxLength,
                       .font = look::ScreenFont,
                       .foreground = spec.greenAnswerText ? GreenAnswerText : AnswerText,
                       .background = AnswerBoxBackground});
        const QString question = questionFor(spec, index);
        edit->setAccessibleName(spec.boxes.size() > 1 ? QStringLiteral("Answer %1").arg(slot.box)
                                                      : QStringLiteral("Answer"));
        edit->setAccessibleDescription(question);
        m_boxes.append(edit);
    }

    const ButtonRowSpec& row = spec.buttons;
    QList<QWidget*> tabOrder(m_boxes.cbegin(), m_boxes.cend());
    auto addRowButton = [&](const ButtonSpec& button, void (DrillScreen::*handler)()) {
        if (!button.name || !*button.name)
            return;
        QPushButton* push =
            runtime::addButton(client(), {.name = QString::fromLatin1(button.name),
                                          .place = button.place,
                                          .caption = QString::fromLatin1(button.caption)});
        onClick(push, [this, handler] { (this->*handler)(); });
        tabOrder.append(push);
    };
    addRowButton(row.check, &DrillScreen::checkAnswerClicked);
    addRowButton(row.next, &DrillScreen::nextClicked);
    addRowButton(row.back, &DrillScreen::backClicked);
    addRowButton(row.exit, &DrillScreen::exitClicked);
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
}

QWidget* DrillScreen::firstFocus() const
{
    return m_boxes.isEmpty() ? nullptr : m_boxes.first();
}

void DrillScreen::storeAnswers()
{
    for (qsizetype i = 0; i < m_boxes.size(); ++i)
        m_run.setSlot(m_spec.boxes[std::size_t(i)].slot, m_boxes.at(i)->text());
}

// Each box is judged on its text at the moment its turn comes; the message boxes are
// modal, so the texts cannot change in between.
void DrillScreen::checkAnswerClicked()
{
    for (qsizetype i = 0; i < m_boxes.size(); ++i) {
        const CheckMessage message =
            checkBox(m_spec.boxes[std::size_t(i)].slot, m_boxes.at(i)->text());
        if (message.beep)
            services().beep();
        services().messageBox(message.text);
    }
}

void DrillScreen::nextClicked()
{
    storeAnswers();
    forms().hide(name());
    if (m_spec.number < DrillCount)
        forms().show(drillScreenName(m_spec.number + 1));
    else
        forms().show(QString::fromLatin1(screens::Score));
}

void DrillScreen::backClicked()
{
    forms().hide(name());
    forms().show(drillScreenName(m_spec.number - 1));
}

void DrillScreen::exitClicked()
{
    forms().show(QString::fromLatin1(screens::Thanks));
}

// Closing a drill screen through its frame is taken as EXIT: the farewell screen comes up
// and the drill stays where it was, so no hidden screen is left without a visible one.
void DrillScreen::frameClosed()
{
    exitClicked();
}

} // namespace drill
