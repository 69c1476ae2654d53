// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/forms/desktopservices.h"

#include "runtime/core/error.h"
#include "runtime/core/programsearch.h"
#include "runtime/forms/screen.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFocusFrame>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QTimer>

namespace runtime {

namespace {

// A modal box asks for the focus once it is shown: some Wayland compositors leave a new
// window without it, and the keys would go to the screen under the box.
void takeFocusWhenShown(QDialog& dialog)
{
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.raise();
        dialog.activateWindow();
    });
}

} // namespace

DesktopServices::DesktopServices(QString programTitle) : Services(std::move(programTitle)) {}

QWidget* DesktopServices::dialogParent()
{
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible())
        m_dialogParent = active;
    else if (m_dialogParent && !m_dialogParent->isVisible())
        m_dialogParent = nullptr;
    return m_dialogParent;
}

void DesktopServices::messageBox(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, programTitle(), text, QMessageBox::Ok, dialogParent());
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The text is read out once, from the box's label; a description repeating it would
    // have screen readers say it twice.
    box.setAccessibleName(programTitle());
    takeFocusWhenShown(box);
    // Ctrl+C puts the message on the clipboard, as message boxes do on other desktops.
    const auto* copy = new QShortcut(QKeySequence::Copy, &box);
    QObject::connect(copy, &QShortcut::activated, &box,
                     [text] { QApplication::clipboard()->setText(text); });
    box.exec();
}

bool DesktopServices::question(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, programTitle(), text, QMessageBox::Yes | QMessageBox::No,
                    dialogParent());
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleName(programTitle());
    box.setDefaultButton(QMessageBox::No);
    takeFocusWhenShown(box);
    return box.exec() == QMessageBox::Yes;
}

QString DesktopServices::inputBox(const QString& prompt, const QString& title, int maxLength)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    if (auto* box = dialog.findChild<QLineEdit*>())
        box->setMaxLength(maxLength);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancel"));
    takeFocusWhenShown(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

void DesktopServices::beep()
{
    QApplication::beep();
}

void DesktopServices::printScreenImage(QWidget* screen)
{
    // Checked first because QPrinter falls back to PDF output when there is no default printer, so
    // begin() need not fail.
    if (QPrinterInfo::defaultPrinter().isNull())
        throw Error(QStringLiteral("No printer is set up on this computer."));

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(screen->windowTitle());
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("The printer could not be started."));

    // The part of the screen that holds its controls, painted by the widgets at four times
    // the screen's density, so text and lines stay sharp on paper, and scaled to fit the
    // page.
    QRect area = screen->rect();
    if (auto* form = qobject_cast<Screen*>(screen)) {
        // childrenRect() is in the client's coordinates, so it is moved into the screen's. The
        // margin is clipped to the screen: controls starting at x = 10 would give -6, which
        // becomes 0.
        const QRect controls = form->client()->childrenRect().translated(form->client()->pos());
        constexpr int Margin = 16;
        area = controls.adjusted(-Margin, -Margin, Margin, Margin).intersected(screen->rect());
    }
    constexpr qreal Density = 4;
    // An area of 640 x 480 gets 2560 x 1920 pixels; with the ratio set to 4, painting still uses
    // the screen's own coordinates.
    QPixmap image(area.size() * Density);
    image.setDevicePixelRatio(Density);
    image.fill(screen->palette().color(QPalette::Window));
    // The focus ring shows where the keyboard is, which is nothing for the paper.
    QList<QFocusFrame*> rings;
    // Only rings that were visible are remembered, so the loop after rendering does not show one
    // that was hidden before.
    for (QFocusFrame* ring : screen->findChildren<QFocusFrame*>()) {
        if (ring->isVisible()) {
            ring->hide();
            rings.append(ring);
        }
    }
    // The negative offset puts the area's top left corner at the image's origin. DrawChildren
    // alone leaves out the window's background, hence the fill above.
    screen->render(&image, -area.topLeft(), QRegion(), QWidget::DrawChildren);
    for (QFocusFrame* ring : std::as_const(rings))
        ring->show();

    const QRect page = painter.viewport();
    QSize size = area.size();
    // Fits the page in both directions without distortion: 300 x 600 on a page of 4800 x 6800
    // becomes 3400 x 6800, centred 700 from the left and kept at the top.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(page.x() + (page.width() - size.width()) / 2, page.y()), size),
                       image);
    // The job is finished by end(), so the printer's state is read after it.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw Error(QStringLiteral("The printer reported an error."));
}

QString DesktopServices::saveFileName(const QString& caption, const QString& suggestedPath,
                                      const QString& filter)
{
    return QFileDialog::getSaveFileName(dialogParent(), caption, suggestedPath, filter);
}

bool DesktopServices::printSections(const QList<PrintSection>& sections)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The print queue shows the job by the document's title.
    if (!sections.isEmpty())
        printer.setDocName(
            sections.front().document->metaInformation(QTextDocument::DocumentTitle));
    if (!paintSections(printer, sections))
        throw Error(QStringLiteral("The printer reported an error."));
    return true;
}

void DesktopServices::startProgram(const QString& fileName, int)
{
    const QString program = findProgram(fileName, QApplication::applicationDirPath(),
                                        QString::fromLocal8Bit(qgetenv("PATH")));
    if (program.isEmpty())
        throw Error(QStringLiteral("The program \"%1\" was not found.").arg(fileName));
    // No working directory is set: the program inherits the current one as it is held, with
    // no change of directory by path, which a share that does not answer would hold up while
    // this waits for the start.
    QProcess process;
    process.setProgram(program);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached())
        throw Error(QStringLiteral("The program \"%1\" could not be started: %2")
                        .arg(fileName, process.errorString()));
}

void DesktopServices::endProgram()
{
    // The windows vanish at once, though exit() merely tells the event loop to stop: it returns,
    // and the caller's remaining code still runs.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

} // namespace runtime
