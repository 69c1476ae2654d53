#include "launcher/screens/logo.h"

#include "runtime/forms/controls.h"
#include "runtime/forms/forms.h"

#include <QPushButton>

namespace launcher {

namespace {

runtime::WindowDesign logoDesign()
{
    runtime::WindowDesign d;
    d.name = QStringLiteral("Logo");
    d.caption = QStringLiteral("Kestrune Development");
    d.place = {1860, 1095, 5610, 5445};
    d.border = runtime::Border::FixedDialog;
    d.minButton = false;
    d.maxButton = false;
    d.background = 0x00800000u;
    d.iconPath = QStringLiteral(":/launcher/wordmere-icon.svg");
    return d;
}

} // namespace

Logo::Logo(runtime::Forms& forms) : Screen(forms, logoDesign())
{
    runtime::addLabel(client(), {QStringLiteral("Label1"),
                                 {0, 240, 5775, 855},
                                 QStringLiteral("Kestrune Development"),
                                 {runtime::Face::MsSansSerif, 24, true},
                                 0x0000ffffu,
                                 std::nullopt,
                                 runtime::Align::Centre});
    runtime::addPicture(client(), QStringLiteral("Image1"), {1800, 1320, 2175, 2655},
                        QStringLiteral(":/launcher/logo.svg"), true);
    auto* ok = runtime::addButton(
        client(), {QStringLiteral("cmdOK"), {2160, 4800, 1215, 495}, QStringLiteral("&OK")});
    onClick(ok, [this] { goOn(); });
}

void Logo::load()
{
    // Centring needs the splash's own size, which its layout gives only when activated.
    adjustSize();
    runtime::Forms::centre(this);
}

void Logo::frameClosed()
{
    goOn();
}

void Logo::goOn()
{
    forms().unload(name());
    forms().show(QStringLiteral("MainMenu"));
}

} // namespace launcher
