#include "civil/Frm물성치.h"

#include "civil/HostFront.h"
#include "civil/SoilProperties.h"
#include "forms/FormControls.h"

#include "forms/HandlerGuard.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace civil {

Frm물성치::Frm물성치() : forms::ToolForm(QStringLiteral("Frm물성치")) {
    setCaption(QStringLiteral("흙의 물성치"));
    setGeometryTwips({0, 0, 4200, 4350});

    FrameN = forms::MakeFrame(this, QStringLiteral("FrameN"), QStringLiteral("N치 입력"), {120, 60, 3840, 660});
    LblN = forms::MakeLabel(FrameN, QStringLiteral("LblN"), QStringLiteral("N"), {240, 300, 600, 255});
    TxtN = forms::MakeTextBox(FrameN, QStringLiteral("TxtN"), QStringLiteral("30"), {900, 255, 1200, 300});
    TxtN->setAlignment(Qt::AlignCenter);

    Frame마찰각 = forms::MakeFrame(this, QStringLiteral("Frame마찰각"), QStringLiteral("흙의 내부 마찰각(Ф) 산출식"),
                                   {120, 840, 3840, 960});
    Opt12N =
        forms::MakeOption(Frame마찰각, QStringLiteral("Opt12N"), QStringLiteral("15 + √ 12N"), {240, 300, 3400, 270});
    Opt15N =
        forms::MakeOption(Frame마찰각, QStringLiteral("Opt15N"), QStringLiteral("15 + √ 15N"), {240, 600, 3400, 270});
    Opt15N->setChecked(true);

    Frame스프링 = forms::MakeFrame(this, QStringLiteral("Frame스프링"), QStringLiteral("수평스프링계수(Ks) 산출식"),
                                   {120, 1920, 3840, 660});
    OptKs = forms::MakeOption(Frame스프링, QStringLiteral("OptKs"), QStringLiteral("0.691 x N"), {240, 300, 1300, 270});
    OptKs->setChecked(true);
    Lbl지수 = forms::MakeLabel(Frame스프링, QStringLiteral("Lbl지수"), QStringLiteral("0.406"), {1560, 200, 900, 240});

    Lbl물성치 = forms::MakeLabel(this, QStringLiteral("Lbl물성치"), QString(), {120, 2700, 3840, 375});
    Lbl물성치->setAlignment(Qt::AlignCenter);
    Lbl물성치->setFrameShape(QFrame::Panel);
    Lbl물성치->setFrameShadow(QFrame::Sunken);
    MakeCmd취소({2760, 3240, 1200, 375}, QStringLiteral("닫기"));

    connect(TxtN, &QLineEdit::textChanged, this, [this] { forms::RunGuarded([this] { TxtN_Change(); }); });
    connect(Opt12N, &QRadioButton::clicked, this, [this] { forms::RunGuarded([this] { Opt12N_Click(); }); });
    connect(Opt15N, &QRadioButton::clicked, this, [this] { forms::RunGuarded([this] { Opt15N_Click(); }); });
}

void Frm물성치::Form_Load() { TxtN_Change(); }

void Frm물성치::TxtN_Change() {
    if (const auto label = SoilPropertiesLabel(TxtN->text(), Opt12N->isChecked())) Lbl물성치->setText(*label);
}

void Frm물성치::Opt12N_Click() { TxtN_Change(); }

void Frm물성치::Opt15N_Click() { TxtN_Change(); }

void Frm물성치::Cmd취소_Click() { Unload(); }

}  // namespace civil
