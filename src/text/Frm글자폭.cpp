/*
 * Sets the width of picked texts through a CompanionSender rather than RunTextAction. WidthSender
 * refuses an empty width box and writes the leading number of the typed width into the host
 * variable USERR1. Cmd확인_Click builds a fresh sender on the stack for each click and calls Run.
 */
#include "text/Frm글자폭.h"

#include "forms/CompanionSender.h"
#include "forms/FormControls.h"
#include "host/CompanionChannel.h"
#include "host/NumberText.h"
#include "text/TextActions.h"

#include <QGroupBox>
#include <QLineEdit>

namespace text {

namespace {

// Keeps the form pointer so its overrides can read Txt글자폭; it lives only for the duration of the
// Cmd확인_Click call that creates it.
class WidthSender : public forms::CompanionSender {
public:
    explicit WidthSender(Frm글자폭* form) : forms::CompanionSender(form, QStringLiteral("(AcadQtb_TW)")), form_(form) {}

protected:
    bool CheckInputs() override {
        if (form_->Txt글자폭->text().isEmpty())
            return RefuseInput(QStringLiteral("글자폭을 입력하시오."), QStringLiteral("글자폭 입력오류"));
        return true;
    }
    void WriteVariables() override {
        // The width is passed to the host as a number in USERR1, not as the box's text.
        host::SetHostVariable(QStringLiteral("USERR1"), host::ParseLeadingNumber(form_->Txt글자폭->text()));
    }

private:
    Frm글자폭* form_;
};

}  // namespace

Frm글자폭::Frm글자폭() : forms::ToolForm(QStringLiteral("Frm글자폭")) {
    setGeometryTwips({0, 0, 2700, 4200});
    MakeTitleStrip(QStringLiteral("폭자글"));

    Frame글자폭 =
        forms::MakeFrame(this, QStringLiteral("Frame글자폭"), QStringLiteral("글자폭 입력"), {360, 90, 2160, 750});
    Lbl글자폭 =
        forms::MakeLabel(Frame글자폭, QStringLiteral("Lbl글자폭"), QStringLiteral("글자폭"), {150, 330, 700, 300});
    Txt글자폭 = forms::MakeTextBox(Frame글자폭, QStringLiteral("Txt글자폭"), QString(), {900, 300, 1110, 330});

    MakeCmd확인(QStringLiteral("글자선택"), {360, 960, 1035, 390});
    MakeCmd취소({1485, 960, 1035, 390});
    MakePic도움말({360, 1530, 2160, 2520},
                  {QStringLiteral("도움말"), QStringLiteral("글자폭을 변경합니다."),
                   QStringLiteral("기본 글자폭은 1 입니다."), QStringLiteral("주의사항"),
                   QStringLiteral("Text 만 적용"), QStringLiteral("Mtext 는 적용되지 않음"), QStringLiteral("사용법"),
                   QStringLiteral("1. 글자폭을 입력하시오"), QStringLiteral("2. 글자선택버튼 클릭"),
                   QStringLiteral("3. 캐드화면의 글자 선택")});

    forms::EnterRunsAction(Txt글자폭, *this);
}

void Frm글자폭::Cmd확인_Click() { WidthSender(this).Run(); }

}  // namespace text
