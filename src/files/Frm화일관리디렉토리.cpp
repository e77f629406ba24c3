/*
 * Builds the favourite folder editor and hands its result to the drawing browser. Edit fills the
 * index label and both boxes, then shows the window. OK parses the index back from the label and
 * passes the name and folder to the browser's SetFavourite before unloading. The index travels
 * only through the label's text, so whatever Edit wrote there decides which favourite OK replaces
 * or appends. OK stays disabled while the name box is empty.
 */
#include "files/Frm화일관리디렉토리.h"

#include "files/ChangeHooks.h"
#include "files/Frm화일관리.h"
#include "forms/FormControls.h"

#include "forms/ToolForms.h"
#include "host/NumberText.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlace.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace files {

Frm화일관리디렉토리::Frm화일관리디렉토리() : forms::ToolForm(QStringLiteral("Frm화일관리디렉토리")) {
    setCaption(QStringLiteral("자주가는 디렉토리"));
    setWidth(5400);
    setHeight(2500);
    forms::MakeLabel(this, QStringLiteral("Lbl이름"), QStringLiteral("이      름"), {180, 210, 900, 285});
    Txt이름 = forms::MakeTextBox(this, QStringLiteral("Txt이름"), {}, {1140, 180, 4020, 315});
    forms::MakeLabel(this, QStringLiteral("Lbl디렉토리"), QStringLiteral("디렉토리"), {180, 630, 900, 285});
    Txt디렉토리 = forms::MakeTextBox(this, QStringLiteral("Txt디렉토리"), {}, {1140, 600, 4020, 315});
    forms::MakeLabel(this, QStringLiteral("LblINDEX"), QStringLiteral("INDEX"), {180, 1080, 900, 285});
    LblIndex = forms::MakeLabel(this, QStringLiteral("LblIndex"), QStringLiteral("0"), {1140, 1080, 900, 285});
    CmdOK = forms::MakeGuardedButton(this, QStringLiteral("CmdOK"), QStringLiteral("OK"), {2520, 1500, 1260, 375},
                                     [this] { CmdOK_Click(); });
    CmdCancel = forms::MakeGuardedButton(this, QStringLiteral("CmdCancel"), QStringLiteral("Cancel"),
                                         {3900, 1500, 1260, 375}, [this] { CmdCancel_Click(); });
    OnChange(Txt이름, [this] { Txt이름_Change(); });
    // Sets OK's state for the still empty name box, so a new editor starts with OK disabled.
    Txt이름_Change();
}

void Frm화일관리디렉토리::Edit(int index, const QString& name, const QString& folder) {
    LblIndex->setText(QString::number(index));
    Txt디렉토리->setText(folder);
    Txt이름->setText(name);
    // Brings OK's state in line with the name just set, so a favourite with no name cannot be
    // confirmed.
    Txt이름_Change();
    // It opens over the middle of the browser whose favourites it edits; open already, it
    // stays where it is.
    const Frm화일관리* browser = forms::Forms().Find<Frm화일관리>();
    if (!isVisible() && browser != nullptr && browser->isVisible()) {
        // The centring works in pixels on the browser's outer frame and is kept on the work area
        // before going back to twips, so a browser near a screen edge cannot push the editor off
        // screen.
        QRect place = ui::toPixels(GeometryTwips());
        place.moveCenter(ui::outerGeometry(browser).center());
        setGeometryTwips(ui::toTwips(ui::keptOnWorkArea(place)));
    }
    show();
    raise();
}

void Frm화일관리디렉토리::Txt이름_Change() { CmdOK->setEnabled(!Txt이름->text().isEmpty()); }

void Frm화일관리디렉토리::CmdOK_Click() {
    // The label holds the number Edit wrote; it is parsed and rounded back to an int, so the text
    // "3" gives index 3.
    const int index = host::RoundHalfEven<std::int32_t>(host::ParseLeadingNumber(LblIndex->text()));
    if (Frm화일관리* browser = forms::Forms().Find<Frm화일관리>()) {
        // An index beyond the lists (shortened while the editor was open) adds the favourite.
        browser->SetFavourite(index, Txt이름->text(), Txt디렉토리->text());
    }
    // Unloads even when no browser is found, and the edit is then dropped.
    Unload();
}

void Frm화일관리디렉토리::CmdCancel_Click() { Unload(); }

}  // namespace files
