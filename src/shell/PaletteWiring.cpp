#include "shell/PaletteWiring.h"

#include "civil/Frm강재료표.h"
#include "civil/Frm물성치.h"
#include "civil/Frm슈좌표.h"
#include "civil/Frm층따기.h"
#include "civil/Frm터널단면.h"
#include "civil/Frm홍수횡단.h"
#include "civil/frm가시설.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/ProgramFolder.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/ui/Dialogs.h"
#include "rebar/Frm속성해체.h"
#include "rebar/Frm철근DIA검사.h"
#include "rebar/Frm철근DIA변경.h"
#include "rebar/Frm철근이음.h"
#include "rebar/Frm철근평균값.h"
#include "rebar/Frm철근표시.h"
#include "shell/FrmTolvane.h"
#include "shell/PaletteButtons.h"
#include "shell/PaletteFillers.h"
#include "text/Frm같은글자.h"
#include "text/Frm글자1증가.h"
#include "text/Frm글자간격.h"
#include "text/Frm글자내용복사.h"
#include "text/Frm글자다중.h"
#include "text/Frm글자띄어쓰기.h"
#include "text/Frm글자말머리.h"
#include "text/Frm글자부분삭제.h"
#include "text/Frm글자분할.h"
#include "text/Frm글자스타일.h"
#include "text/Frm글자연산.h"
#include "text/Frm글자정렬.h"
#include "text/Frm글자치환.h"
#include "text/Frm글자콤마.h"
#include "text/Frm글자크기.h"
#include "text/Frm글자폭.h"
#include "text/Frm글자합.h"
#include "text/Frm글자회전.h"
#include "text/Frm확장편집.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace shell {

namespace {

using Wire = void (*)(FrmTolvane& palette, const QString& button, const QString& focus);

struct Wiring {
    const char* button;
    Wire wire;
    const char* focus = "";
};

template <class T>
void Tool(FrmTolvane& palette, const QString& button, const QString& focus) {
    palette.WireToolButton<T>(button, focus);
}

template <class T>
void OneClick(FrmTolvane& palette, const QString& button, const QString&) {
    palette.WireOneClickButton<T>(button);
}

// A tool window that the palette only makes visible: it keeps its own place and stays open
// when other tool windows open.
template <class T>
void Visible(FrmTolvane& palette, const QString& button, const QString&) {
    palette.SetClickHandler(button, [] {
        host::CancelHostCommand();
        forms::Forms().Get<T>().show();
    });
}

// A window that keeps its own place and is only made visible, the host's command left running.
template <class T>
void Shown(FrmTolvane& palette, const QString& button, const QString&) {
    palette.SetClickHandler(button, [] {
        T& form = forms::Forms().Get<T>();
        form.show();
        form.raise();
    });
}

// The content copy cancels the running command before the window opens.
template <class T>
void CancelThenTool(FrmTolvane& palette, const QString& button, const QString&) {
    palette.SetClickHandler(button, [&palette, button] {
        host::CancelHostCommand();
        palette.ShowToolForm(forms::Forms().Get<T>(), palette.Button(button));
    });
}

void Arithmetic(FrmTolvane& palette, const QString& button, const QString&) {
    palette.SetClickHandler(button, [&palette, button] {
        auto& form = forms::Forms().Get<text::Frm글자연산>();
        if (!palette.ShowToolForm(form, palette.Button(button))) return;
        form.ApplyButtonDefaults();
    });
}

void StyleFiller(FrmTolvane& palette, const QString& button, const QString&) {
    palette.SetClickHandler(button, [&palette, button] {
        auto& form = forms::Forms().Get<text::Frm글자스타일>();
        Cmd문자스타일_click(form, *form.Cbo스타일, host::Doc(), palette.Button(button));
    });
}

void TickFiller(FrmTolvane& palette, const QString& button, const QString&) {
    palette.SetClickHandler(button, [&palette, button] {
        auto& form = forms::Forms().Get<rebar::Frm철근표시>();
        Cmd철근표시_Click(form, *form.Cbo표시레이어, *form.Cbo선택레이어, host::Doc(), palette.Button(button));
    });
}

void DiameterChange(FrmTolvane& palette, const QString& button, const QString&) {
    palette.SetClickHandler(button, [&palette] { CmdDIA변경_Click(palette); });
}

void Glyphane(FrmTolvane& palette, const QString& button, const QString&) {
    palette.SetClickHandler(button, [] {
        StartSiblingProgram(QStringLiteral("TFormGlyphane"), QStringLiteral("Glyphane"), GlyphaneProgram);
    });
}

void Lapwing(FrmTolvane& palette, const QString& button, const QString&) {
    palette.SetClickHandler(button, [] {
        StartSiblingProgram(QStringLiteral("ThunderRT6FormDC"), QStringLiteral("Lapwing"), LapwingProgram);
    });
}

std::span<const Wiring> Table() {
    static const Wiring table[] = {
        // " 글자 "
        {"Cmd글자크기", &Tool<text::Frm글자크기>, "Txt글자크기"},
        {"Cmd글자폭", &Tool<text::Frm글자폭>, "Txt글자폭"},
        {"Cmd글자치환", &Tool<text::Frm글자치환>, "Txt찾을글자"},
        {"Cmd띄어쓰기", &Tool<text::Frm글자띄어쓰기>},
        {"Cmd다중글자", &Tool<text::Frm글자다중>},
        {"Cmd확장편집", &Visible<text::Frm확장편집>},
        {"Cmd숫자연산", &Arithmetic},
        {"Cmd숫자합", &Tool<text::Frm글자합>},
        {"Cmd글자1증가", &Tool<text::Frm글자1증가>},
        {"Cmd평균값", &Tool<rebar::Frm철근평균값>},
        {"Cmd문자스타일", &StyleFiller},
        {"Cmd글자정렬", &Tool<text::Frm글자정렬>},
        {"Cmd회전", &OneClick<text::Frm글자회전>},
        {"Cmd말머리", &Tool<text::Frm글자말머리>, "Txt말머리"},
        {"Cmd글자부분삭제", &Tool<text::Frm글자부분삭제>},
        {"Cmd콤마삽입", &Tool<text::Frm글자콤마>},
        {"Cmd간격", &Tool<text::Frm글자간격>, "Cbo간격"},
        {"Cmd분할", &Tool<text::Frm글자분할>, "Txt기준글자1"},
        {"Cmd내용복사", &CancelThenTool<text::Frm글자내용복사>},
        {"Cmd같은글자", &Tool<text::Frm같은글자>},
        {"CmdGlyphane", &Glyphane},
        // "배근도"
        {"Cmd철근제원", &Lapwing},
        {"Cmd철근표시", &TickFiller},
        {"Cmd평균값사본", &Tool<rebar::Frm철근평균값>},
        {"Cmd철근이음", &Tool<rebar::Frm철근이음>},
        {"CmdDIA검사", &Tool<rebar::Frm철근DIA검사>},
        {"CmdDIA변경", &DiameterChange},
        {"Cmd속성해체", &Tool<rebar::Frm속성해체>},
        {"Cmd숫자합단축", &Tool<text::Frm글자합>},
        // "토목 "
        {"Cmd가시설", &Tool<civil::frm가시설>},
        {"Cmd물성치", &Shown<civil::Frm물성치>},
        {"Cmd강재료표", &Shown<civil::Frm강재료표>},
        {"Cmd터널단면", &Tool<civil::Frm터널단면>},
        {"Cmd층따기", &Tool<civil::Frm층따기>},
        {"Cmd슈좌표", &Tool<civil::Frm슈좌표>},
        {"Cmd홍수횡단", &Tool<civil::Frm홍수횡단>},
    };
    return table;
}

void Disable(QPushButton* button) {
    button->setEnabled(false);
    button->setToolTip(UnavailableToolTip);
}

}  // namespace

std::span<const QString> WiredButtonNames() {
    static const std::vector<QString> names = [] {
        std::vector<QString> list;
        for (const Wiring& row : Table()) list.push_back(QString::fromUtf8(row.button));
        return list;
    }();
    return names;
}

void WirePaletteButtons(FrmTolvane& palette) {
    for (const Wiring& row : Table()) row.wire(palette, QString::fromUtf8(row.button), QString::fromUtf8(row.focus));
    for (const PaletteButton& entry : PaletteButtons()) {
        if (palette.HasClickHandler(entry.name)) continue;
        if (QPushButton* button = palette.Button(entry.name)) Disable(button);
    }
    // The drawing browser belongs to the drawing-file tools, which this program lacks too.
    if (!palette.HasClickHandler(QStringLiteral("Cmd화일관리"))) Disable(palette.Cmd화일관리);

    // The refresh items of the tool windows' lists call the palette's fillers back. The
    // hooks outlive a palette that is destroyed (tests make several): they then do nothing.
    const QPointer<FrmTolvane> owner(&palette);
    text::Frm글자스타일::SetStyleListFiller([owner](text::Frm글자스타일& form) {
        if (owner.isNull()) return;
        Cmd문자스타일_click(form, *form.Cbo스타일, host::Doc(), owner->Button(QStringLiteral("Cmd문자스타일")));
    });
    rebar::Frm철근표시::SetLayerListFiller([owner](rebar::Frm철근표시& form) {
        if (owner.isNull()) return;
        Cmd철근표시_Click(form, *form.Cbo표시레이어, *form.Cbo선택레이어, host::Doc(),
                          owner->Button(QStringLiteral("Cmd철근표시")));
    });
}

void StartSiblingProgram(const QString& windowClass, const QString& windowTitle, const QString& fileName) {
    desktop::Desktop& d = desktop::current();
    if (d.FindWindow(windowClass, windowTitle) != desktop::NoWindow) return;
    const QString program = host::ProgramFilePath(fileName);
    if (d.StartProgram(program, {}, desktop::StartStyle::NormalFocus) == desktop::StartResult::Started) return;
    ui::MsgBox({.text = QStringLiteral("프로그램을 실행할 수 없습니다: ") + program,
                .title = windowTitle,
                .icon = ui::Icon::Critical});
}

void CmdDIA변경_Click(FrmTolvane& palette) {
    host::CancelHostCommand();
    auto* check = forms::Forms().Find<rebar::Frm철근DIA검사>();
    const bool checkOpen = check != nullptr && check->isVisible();
    auto& form = forms::Forms().Get<rebar::Frm철근DIA변경>();
    // The caption counts in the window's height, so it is set before the window is placed.
    form.setCaption(checkOpen ? QStringLiteral("철근직경변경") : QString());
    if (!palette.ShowToolForm(form, palette.Button(QStringLiteral("CmdDIA변경")))) return;
    if (checkOpen) form.setTop(check->Top() + check->Height());
}

}  // namespace shell
