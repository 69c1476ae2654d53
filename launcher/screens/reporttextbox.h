#pragma once

#include "launcher/core/reporttext.h"

#include <QPlainTextEdit>
#include <QTimer>

#include <optional>

namespace launcher {

// The multi-line box of a report screen: both scroll bars, no wrapping, editable. Its
// text is lines each followed by CR LF, also when it is copied.
class ReportTextBox final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ReportTextBox(QWidget* parent);

    // Every line, each followed by CR LF.
    QString text() const;

    // Empties the box and fills it with `text`: the first piece at once, the rest in
    // pieces between other events, so that the screen keeps answering the learner while
    // a large file goes in. Emptying or filling again stops a fill under way.
    void fill(ReportText text);
    void empty();
    bool isFilling() const { return m_pending.has_value(); }

Q_SIGNALS:
    void filled();

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    void fillSome();
    void finishFill();

    std::optional<ReportText> m_pending;
    QTimer m_fillTimer;
};

} // namespace launcher
