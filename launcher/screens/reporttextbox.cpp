#include "launcher/screens/reporttextbox.h"

#include "runtime/forms/look.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

namespace launcher {

namespace {

// The first piece shows at once; later pieces go in while the event loop has time.
constexpr qsizetype FirstPieceBytes = 16 * 1024;
constexpr qsizetype PieceBytes = 32 * 1024;
// Longest time one turn of filling keeps the screen from the learner's input.
constexpr qint64 TurnMilliseconds = 12;

QString withCrLf(QString text)
{
    return text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
}

} // namespace

ReportTextBox::ReportTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // As in any one-screen form, Tab moves on to the buttons rather than into the text.
    setTabChangesFocus(true);
    // A text box keeps the toolkit's look on any screen colour, the square between its
    // scroll bars too.
    setPalette(runtime::toolkitPalette(this));
    auto* corner = new QWidget(this);
    corner->setAutoFillBackground(true);
    setCornerWidget(corner);
    m_fillTimer.setSingleShot(true);
    m_fillTimer.setInterval(0);
    connect(&m_fillTimer, &QTimer::timeout, this, &ReportTextBox::fillSome);
}

QString ReportTextBox::text() const
{
    return withCrLf(document()->toRawText());
}

void ReportTextBox::empty()
{
    m_fillTimer.stop();
    m_pending.reset();
    clear();
    document()->setUndoRedoEnabled(true);
}

void ReportTextBox::fill(ReportText text)
{
    m_fillTimer.stop();
    // An undo history of the filling would double the memory for nothing.
    document()->setUndoRedoEnabled(false);
    setPlainText(text.next(FirstPieceBytes));
    if (text.atEnd()) {
        m_pending.reset();
        finishFill();
        return;
    }
    m_pending.emplace(std::move(text));
    m_fillTimer.start();
}

void ReportTextBox::fillSome()
{
    if (!m_pending)
        return;
    QElapsedTimer turn;
    turn.start();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    do {
        end.insertText(m_pending->next(PieceBytes));
    } while (!m_pending->atEnd() && turn.elapsed() < TurnMilliseconds);
    if (m_pending->atEnd()) {
        m_pending.reset();
        finishFill();
    } else {
        m_fillTimer.start();
    }
}

void ReportTextBox::finishFill()
{
    document()->setUndoRedoEnabled(true);
    Q_EMIT filled();
}

QMimeData* ReportTextBox::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(withCrLf(textCursor().selectedText()));
    return data;
}

} // namespace launcher
