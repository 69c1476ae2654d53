// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/screens/scorescreen.h"

#include "drill/core/catalogue.h"
#include "drill/core/look.h"
#include "drill/core/resultsentry.h"
#include "drill/core/resultsfile.h"
#include "drill/screens/drillprogram.h"
#include "drill/screens/drillwindow.h"
#include "runtime/core/deliverer.h"
#include "runtime/core/error.h"
#include "runtime/core/text.h"
#include "runtime/forms/controls.h"
#include "runtime/forms/forms.h"
#include "runtime/forms/services.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <chrono>

namespace drill {

namespace {

constexpr runtime::FontDesign LabelFont{.face = runtime::Face::MsSansSerif, .points = 13.5};
constexpr runtime::FontDesign StatusFont{.face = runtime::Face::MsSansSerif, .points = 10};
constexpr runtime::FontDesign TitleFont{
    .face = runtime::Face::MsSansSerif, .points = 13.5, .bold = true};

// The report fills the display and has neither border nor control box. The buttons sit 6360 twips
// down, below the 4020 of the design height, so they depend on the window being maximised.
runtime::WindowDesign windowDesign()
{
    runtime::WindowDesign d = drillWindow(QString::fromLatin1(screens::Score),
                                          QStringLiteral("SESSION RESULTS"), {0, 0, 7365, 4020});
    d.border = runtime::Border::None;
    d.controlBox = false;
    d.maximised = true;
    d.background = look::White;
    return d;
}

QLabel* caption(QWidget* parent, const char* name, runtime::Twips place, const QString& text,
                runtime::Align align, const runtime::FontDesign& font = LabelFont)
{
    return runtime::addLabel(parent, {.name = QString::fromLatin1(name),
                                      .place = place,
                                      .text = text,
                                      .font = font,
                                      .foreground = runtime::WindowText,
                                      .align = align});
}

// A bordered box that starts without text; load() fills it. Wrapping is off, so a long learner
// name stays on one line.
QLabel* valueBox(QWidget* parent, const char* name, runtime::Twips place, runtime::Align align)
{
    return runtime::addLabel(parent, {.name = QString::fromLatin1(name),
                                      .place = place,
                                      .font = LabelFont,
                                      .foreground = runtime::WindowText,
                                      .background = look::White,
                                      .align = align,
                                      .border = true,
                                      .wordWrap = false});
}

// A save quicker than this is not mentioned.
constexpr std::chrono::milliseconds AMoment{300};

// One source for the file name, so that the messages name the same file the entry is appended to.
QString savedName()
{
    return QString::fromLatin1(ResultsFileName);
}

} // namespace

// Builds the report with empty value boxes and connects the deliverer. The connections are made
// here, before load() starts the append, so that the outcome of that append finds its handler in
// place.
ScoreScreen::ScoreScreen(runtime::Forms& forms, const RunState& run, runtime::Deliverer& deliverer)
    : runtime::Screen(forms, windowDesign()), m_run(run), m_deliverer(deliverer)
{
    using runtime::Align;
    QWidget* c = client();
    caption(c, "Label10", {240, 120, 5055, 615}, QStringLiteral("Wordmere 731: Homonyms"),
            Align::Left, TitleFont);
    caption(c, "Label5", {5640, 720, 3615, 495}, QStringLiteral("Performance Report"),
            Align::Centre, TitleFont);
    runtime::addPicture(c, QStringLiteral("Image1"), {1320, 1320, 1455, 615},
                        QStringLiteral(":/drill/score-hand.svg"), true);
    caption(c, "Label1", {3600, 1440, 1815, 495}, QStringLiteral("User Name:"), Align::Right);
    // The value boxes are kept in members because load() writes to them; the captions beside them
    // do not change.
    m_learnerName = valueBox(c, "Label6", {5640, 1440, 3855, 495}, Align::Left);
    caption(c, "Label2", {1320, 2280, 4935, 495},
            QStringLiteral("Total Number of Questions Asked:"), Align::Right);
    m_asked = valueBox(c, "Label7", {6480, 2280, 1095, 495}, Align::Centre);
    caption(c, "Label3", {720, 3000, 5535, 495},
            QStringLiteral("Total Number of Correct Responses Given:"), Align::Right);
    m_correct = valueBox(c, "Label8", {6480, 3000, 1095, 495}, Align::Centre);
    caption(c, "Label4", {0, 3840, 6255, 495},
            QStringLiteral("Total Number of Missed or Incorrect Responses:"), Align::Right);
    m_wrong = valueBox(c, "Label9", {6480, 3840, 1095, 495}, Align::Centre);

    m_back = runtime::addButton(c, {.name = QStringLiteral("cmdBack"),
                                    .place = {480, 6360, 2055, 375},
                                    .caption = QStringLiteral("&BACK")});
    QPushButton* print = runtime::addButton(c, {.name = QStringLiteral("cmdPrint"),
                                                .place = {3840, 6360, 2055, 375},
                                                .caption = QStringLiteral("&PRINT")});
    QPushButton* exit = runtime::addButton(c, {.name = QStringLiteral("cmdExit"),
                                               .place = {7320, 6360, 2055, 375},
                                               .caption = QStringLiteral("E&XIT")});
    // Below the buttons: how saving the entry goes. Dark on the screen's own white, whatever
    // the desktop's colours.
    m_status = runtime::addLabel(c, {.name = QStringLiteral("lblSaving"),
                                     .place = {480, 6840, 8895, 375},
                                     .font = StatusFont,
                                     .foreground = look::Black,
                                     .align = runtime::Align::Left,
                                     .wordWrap = false});
    setTabOrder(m_back, print);
    setTabOrder(print, exit);
    // The deliverer outlives this screen. With `this` as the receiver, Qt drops the connections
    // when the screen is destroyed, including the one to the lambda below.
    connect(&m_deliverer, &runtime::Deliverer::appended, this, &ScoreScreen::appended);
    connect(&m_deliverer, &runtime::Deliverer::kept, this, &ScoreScreen::kept);
    // The signal carries a second argument that lost() has no use for, so the lambda drops it.
    connect(&m_deliverer, &runtime::Deliverer::lost, this,
            [this](const runtime::AppendFailure& failure, const QString&) { lost(failure); });
    connect(&m_deliverer, &runtime::Deliverer::delivered, this, &ScoreScreen::delivered);
    onClick(m_back, [this] { backClicked(); });
    onClick(print, [this] { printClicked(); });
    onClick(exit, [this] { exitClicked(); });
}

// The order matters: the score is taken first, then shown, then handed to appendResults(), which
// writes the same m_score to the entry. The answers of the last drill are already in the run,
// because its NEXT stores them before it shows this screen.
void ScoreScreen::load()
{
    runtime::Forms::centre(this);
    // A snapshot: this handler runs once, so answers changed after BACK alter the slots but
    // neither the totals shown here nor the entry.
    m_score = drill::score(m_run);
    // As the results file has it: a line separator in the name would break the label.
    m_learnerName->setText(storedText(m_run.learnerName));
    m_asked->setText(runtime::numberText(m_score.asked));
    m_correct->setText(runtime::numberText(m_score.correct));
    m_wrong->setText(runtime::numberText(m_score.wrong));
    // The captions are separate labels, so each value box repeats its caption in its accessible
    // name; a screen reader would otherwise have a bare number. The name is given here as typed,
    // not in its stored form.
    m_learnerName->setAccessibleName(QStringLiteral("User Name: ") + m_run.learnerName);
    m_asked->setAccessibleName(QStringLiteral("Total Number of Questions Asked: ") +
                               m_asked->text());
    m_correct->setAccessibleName(QStringLiteral("Total Number of Correct Responses Given: ") +
                                 m_correct->text());
    m_wrong->setAccessibleName(QStringLiteral("Total Number of Missed or Incorrect Responses: ") +
                               m_wrong->text());
    appendResults();
}

// The learner is told when the results could not be saved now; the report is shown either
// way, at once.
void ScoreScreen::appendResults()
{
    // The entry is turned into bytes here, with the time at which the report opens. An entry that
    // is kept and delivered later therefore still carries the time of the run.
    m_deliverer.append(savedName(), resultsEntryBytes(m_run, m_score, services().clock().now()));
    // A save done after 120 ms leaves the status line empty, since no append is under way when the
    // timer fires at 300 ms. One that takes two seconds is announced at 300 ms, and appended()
    // then replaces that text. With `this` as context the timer does nothing once the screen is
    // gone.
    QTimer::singleShot(AMoment, this, [this] {
        if (m_deliverer.appendUnderWay())
            setStatus(QStringLiteral("Saving the results to %1\u2026").arg(savedName()));
    });
}

// Sets the accessible name along with the text, so that a screen reader is given the same status
// as the eye.
void ScoreScreen::setStatus(const QString& text)
{
    m_status->setText(text);
    m_status->setAccessibleName(text);
}

void ScoreScreen::appended()
{
    // An empty status line means the wait was not announced, so a quick save passes without a
    // word.
    if (!m_status->text().isEmpty())
        setStatus(QStringLiteral("The results are saved in %1.").arg(savedName()));
}

void ScoreScreen::kept(const runtime::AppendFailure& failure, const QString& item)
{
    // The item and the status are set before the message box opens. The box is modal and events go
    // on being handled behind it, so delivered() may run before it is dismissed and must find the
    // item to compare with.
    m_keptItem = item;
    setStatus(QStringLiteral("The results are kept on this computer until %1 can be reached.")
                  .arg(savedName()));
    services().messageBox(keptMessage(failure));
}

void ScoreScreen::lost(const runtime::AppendFailure& failure)
{
    // Set before the message box, so the line already tells the outcome behind it and still does
    // after it is closed.
    setStatus(QStringLiteral("The results could not be saved."));
    services().messageBox(notSavedMessage(failure));
}

void ScoreScreen::delivered(const QStringList& items)
{
    // The deliverer also delivers what this computer kept from earlier runs. The line changes only
    // when the entry kept by this report is among the items; while nothing has been kept,
    // m_keptItem is empty and the signal is ignored.
    if (!m_keptItem.isEmpty() && items.contains(m_keptItem))
        setStatus(QStringLiteral("The results are now saved in %1.").arg(savedName()));
}

QWidget* ScoreScreen::firstFocus() const
{
    return m_back;
}

// Goes back to the last drill, whose boxes still hold what was typed. For a moment no screen is
// shown, which does not end the program because main() turns off quitting on the last closed
// window.
void ScoreScreen::backClicked()
{
    forms().hide(name());
    forms().show(drillScreenName(DrillCount));
}

void ScoreScreen::printClicked()
{
    // A failed print is reported and the report stays open, so the learner can try again or leave.
    // Exceptions of types other than runtime::Error pass through.
    try {
        services().printScreenImage(this);
    } catch (const runtime::Error&) {
        services().messageBox(QStringLiteral("The form could not be printed."));
    }
}

// Unlike EXIT on a drill, which leaves the drill in place, this hides the report before the
// farewell screen comes up.
void ScoreScreen::exitClicked()
{
    forms().hide(name());
    forms().show(QString::fromLatin1(screens::Thanks));
}

// The report has no frame, but the window manager can still ask it to close: taken as
// EXIT.
void ScoreScreen::frameClosed()
{
    exitClicked();
}

} // namespace drill
