/*
 * Applies a chosen text style to texts the user picks on screen, and fills the style list on
 * request. The function that fills the list is installed from outside and kept in one
 * function-local static, so every instance of the window shares it. Choosing the refresh entry
 * clears the list and calls that function. The OK handler checks the chosen name against the
 * active document's text styles, then passes the pick and the per-text step to RunTextAction.
 */
#include "text/Frm글자스타일.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "platform/cad/Error.h"
#include "platform/cad/TextStyles.h"
#include "text/TextActions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace text {

namespace {

// The list entry that Cbo스타일_Click compares by exact text to decide whether to rebuild the list.
const QString RefreshItem = QStringLiteral("스타일 정보 갱신");

// A function-local static, so it exists on first use from any caller and starts as an empty
// std::function; SetStyleListFiller replaces it for all windows at once.
Frm글자스타일::StyleListFiller& installedFiller() {
    static Frm글자스타일::StyleListFiller filler;
    return filler;
}

// Looks the name up in the collection and takes only a KeyNotFound error to mean "no such style";
// any other host error propagates to the caller.
bool isTextStyleOfDrawing(const QString& name) {
    try {
        host::App().ActiveDocument()->TextStyles()->Item(name);
        return true;
    } catch (const cad::Error& e) {
        if (e.kind() == cad::ErrorKind::KeyNotFound) return false;
        throw;
    }
}

}  // namespace

void Frm글자스타일::SetStyleListFiller(StyleListFiller filler) { installedFiller() = std::move(filler); }

const Frm글자스타일::StyleListFiller& Frm글자스타일::StyleListFillerInstalled() { return installedFiller(); }

Frm글자스타일::Frm글자스타일() : forms::ToolForm(QStringLiteral("Frm글자스타일")) {
    setCancelHides(true);
    setGeometryTwips({0, 0, 2700, 3900});
    MakeTitleStrip(QStringLiteral("일타스 자글"));

    Frame입력내용 =
        forms::MakeFrame(this, QStringLiteral("Frame입력내용"), QStringLiteral("입력 내용"), {360, 90, 2160, 1020});
    Lbl스타일 = forms::MakeLabel(Frame입력내용, QStringLiteral("Lbl스타일"), QStringLiteral("변경 스타일 이름"),
                                 {150, 270, 1860, 270});
    Cbo스타일 = forms::MakeComboBox(Frame입력내용, QStringLiteral("Cbo스타일"), {}, {150, 570, 1860, 330});

    MakeCmd확인(QStringLiteral("글자선택"), {360, 1230, 1035, 390});
    MakeCmd취소({1485, 1230, 1035, 390});
    MakePic도움말({360, 1800, 2160, 1800},
                  {QStringLiteral("도움말"), QStringLiteral("캐드화면내의 글자 스타"),
                   QStringLiteral("일을 변경하여 줍니다."), QStringLiteral("사용법"),
                   QStringLiteral("1. 스타일 이름 선택"), QStringLiteral("2. 글자선택버튼 클릭"),
                   QStringLiteral("3. 캐드화면의 글자 선택")});

    QObject::connect(Cbo스타일, &QComboBox::activated, this,
                     [this] { forms::RunGuarded([this] { Cbo스타일_Click(); }); });
}

void Frm글자스타일::Cbo스타일_Click() {
    // Activating an ordinary style name changes nothing here; only the refresh entry rebuilds the
    // list.
    if (Cbo스타일->currentText() != RefreshItem) return;
    Cbo스타일->clear();
    // An empty std::function is skipped, so with nothing installed the list simply stays empty.
    if (const StyleListFiller& filler = installedFiller()) filler(*this);
    if (Cbo스타일->count() > 0) Cbo스타일->setCurrentIndex(0);
    // Set after the index, so the box ends up showing the TEXTSTYLE variable rather than the first
    // entry.
    Cbo스타일->setEditText(host::Doc().GetVariable(QStringLiteral("TEXTSTYLE")).toText());
}

void Frm글자스타일::Cmd확인_Click() {
    QString style;
    forms::SelectionAction action;
    // The name is captured by reference, so the step writes the same value this check accepted.
    action.check = [&] {
        style = Cbo스타일->currentText();
        // The host refuses a name that is not one of its text styles text by text; refused
        // here, before anything is picked.
        if (!isTextStyleOfDrawing(style))
            return RefuseInput(QStringLiteral("  \"%1\" 은(는) 이 도면의 글자 스타일이 아닙니다.  ").arg(style),
                               QStringLiteral("스타일 입력오류"));
        return true;
    };
    action.select = [] { return host::SelectTextsOnScreen(); };
    action.step = [&](const cad::EntityPtr& entity) { host::SetStyleNameOf(entity, style); };
    RunTextAction(this, std::move(action));
}

}  // namespace text
