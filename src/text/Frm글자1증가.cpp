#include "text/Frm글자1증가.h"

#include "forms/FormControls.h"
#include "forms/ProgressStrip.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NewEntity.h"
#include "host/NumberText.h"
#include "host/OrderByPosition.h"
#include "host/ScaleDefaults.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "platform/cad/Block.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/Utility.h"
#include "platform/cad/entities/Text.h"
#include "text/NumberSeries.h"
#include "text/PickedOrder.h"
#include "text/TextActions.h"
#include "text/TextListLink.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstddef>
#include <vector>

namespace text {

namespace {

// Degrees to radians as this tool has always turned new texts.
constexpr double DegreesToRadians = 3.141592 / 180;

}  // namespace

Frm글자1증가::Frm글자1증가() : forms::ToolForm(QStringLiteral("Frm글자1증가")) {
    setCancelHides(true);
    setGeometryTwips({0, 0, 2900, 9570});
    MakeTitleStrip(QStringLiteral("가증자숫"));

    Frame글자내용 =
        forms::MakeFrame(this, QStringLiteral("Frame글자내용"), QStringLiteral("글자내용"), {360, 90, 2400, 2070});
    const auto row = [](int i) { return 270.0 + 360.0 * i; };
    Lbl말머리 = forms::MakeLabel(Frame글자내용, QStringLiteral("Lbl말머리"), QStringLiteral("말   머   리"),
                                 {120, row(0) + 30, 990, 270});
    Txt말머리 = forms::MakeTextBox(Frame글자내용, QStringLiteral("Txt말머리"), QString(), {1140, row(0), 1140, 300});
    Lbl숫자 = forms::MakeLabel(Frame글자내용, QStringLiteral("Lbl숫자"), QStringLiteral("시작할숫자"),
                               {120, row(1) + 30, 990, 270});
    Txt숫자 =
        forms::MakeTextBox(Frame글자내용, QStringLiteral("Txt숫자"), QStringLiteral("1"), {1140, row(1), 1140, 300});
    Lbl증가치 = forms::MakeLabel(Frame글자내용, QStringLiteral("Lbl증가치"), QStringLiteral("증   가   치"),
                                 {120, row(2) + 30, 990, 270});
    Txt증가치 =
        forms::MakeTextBox(Frame글자내용, QStringLiteral("Txt증가치"), QStringLiteral("1"), {1140, row(2), 1140, 300});
    Lbl말꼬리 = forms::MakeLabel(Frame글자내용, QStringLiteral("Lbl말꼬리"), QStringLiteral("말   꼬   리"),
                                 {120, row(3) + 30, 990, 270});
    Txt말꼬리 = forms::MakeTextBox(Frame글자내용, QStringLiteral("Txt말꼬리"), QString(), {1140, row(3), 1140, 300});
    Lbl자리수 = forms::MakeLabel(Frame글자내용, QStringLiteral("Lbl자리수"), QStringLiteral("결과 자리수"),
                                 {120, row(4) + 30, 990, 270});
    Cbo자리수 = forms::MakeComboBox(Frame글자내용, QStringLiteral("Cbo자리수"),
                                    host::DecimalPlacePatterns(QStringLiteral("#,##0")),
                                    {1140, row(4), 1140, 300});
    Cbo자리수->setCurrentIndex(-1);
    Cbo자리수->setEditText(QStringLiteral("자리수"));

    Frame선택옵션 =
        forms::MakeFrame(this, QStringLiteral("Frame선택옵션"), QStringLiteral("선택옵션"), {360, 2250, 2400, 2550});
    Opt신규 = forms::MakeOption(Frame선택옵션, QStringLiteral("Opt신규"), QStringLiteral("신규 글자 생성"),
                                {120, 270, 2160, 270});
    Lbl글자높이 = forms::MakeLabel(Frame선택옵션, QStringLiteral("Lbl글자높이"), QStringLiteral("글자높이"),
                                   {360, 600, 900, 270});
    Txt글자높이 = forms::MakeTextBox(Frame선택옵션, QStringLiteral("Txt글자높이"), QString(), {1290, 570, 990, 300});
    Lbl글자회전 = forms::MakeLabel(Frame선택옵션, QStringLiteral("Lbl글자회전"), QStringLiteral("글자회전(°)"),
                                   {360, 960, 900, 270});
    Txt회전 = forms::MakeTextBox(Frame선택옵션, QStringLiteral("Txt회전"), QStringLiteral("0"), {1290, 930, 450, 300});
    Cmd0 = forms::MakeGuardedButton(Frame선택옵션, QStringLiteral("Cmd0"), QStringLiteral("0"), {1770, 930, 240, 300},
                                    [this] { Cmd0_Click(); });
    Cmd90 = forms::MakeGuardedButton(Frame선택옵션, QStringLiteral("Cmd90"), QStringLiteral("90"),
                                     {2010, 930, 270, 300}, [this] { Cmd90_Click(); });
    Opt기존 = forms::MakeOption(Frame선택옵션, QStringLiteral("Opt기존"), QStringLiteral("기존글자 선택수정"),
                                {120, 1320, 2160, 270}, true);
    // The order options stand one above the other below the frame's title: side by side
    // their captions would not fit the frame's width.
    Frame정렬 = forms::MakeFrame(Frame선택옵션, QStringLiteral("Frame정렬"), QStringLiteral("정렬순서"),
                                 {360, 1590, 1920, 870});
    Opt세로 =
        forms::MakeOption(Frame정렬, QStringLiteral("Opt세로"), QStringLiteral("위에서 아래로"), {120, 240, 1680, 270});
    Opt가로 = forms::MakeOption(Frame정렬, QStringLiteral("Opt가로"), QStringLiteral("좌에서 우로"),
                                {120, 540, 1680, 270}, true);

    MakeCmd확인(QStringLiteral("글자선택"), {360, 4920, 1155, 390});
    MakeCmd취소({1605, 4920, 1155, 390});
    MakePic도움말({360, 5490, 2400, 3840},
                  {QStringLiteral("도움말"), QStringLiteral("엑셀의 자동 채우기처럼"),
                   QStringLiteral("숫자를 증가시켜 씁니다."), QStringLiteral("사용법"),
                   QStringLiteral("1. 말머리, 말꼬리 작성"), QStringLiteral("2. 시작할숫자, 증가치 입력"),
                   QStringLiteral("3. 선택옵션 선택"), QStringLiteral("4. 캐드화면의 글자 선택"),
                   QStringLiteral("(기존글자: 한꺼번에 선택,"), QStringLiteral(" 신규글자: 위치를 하나씩"),
                   QStringLiteral(" PICK 할 때마다 숫자증가)")});

    forms::OnChosen(Opt기존, [this] { Opt기존_Click(); });
    forms::OnChosen(Opt신규, [this] { Opt기존_Click(); });
}

void Frm글자1증가::Form_Load() {
    if (host::ParseLeadingNumber(Txt글자높이->text()) == 0) Txt글자높이->setText(host::ScaledDefault(2.5));
    Opt기존_Click();
    Cbo자리수->setCurrentIndex(1);
}

void Frm글자1증가::Opt기존_Click() {
    const bool renumber = Opt기존->isChecked();
    Cmd확인->setText(renumber ? QStringLiteral("글자선택") : QStringLiteral("위치선택"));
    Lbl글자높이->setEnabled(Opt신규->isChecked());
    Txt글자높이->setEnabled(Opt신규->isChecked());
    Frame정렬->setEnabled(renumber);
    Lbl글자회전->setEnabled(!renumber);
    Txt회전->setEnabled(!renumber);
    Cmd0->setEnabled(!renumber);
    Cmd90->setEnabled(!renumber);
}

void Frm글자1증가::Cmd0_Click() { Txt회전->setText(QStringLiteral("0")); }

void Frm글자1증가::Cmd90_Click() { Txt회전->setText(QStringLiteral("90")); }

void Frm글자1증가::Cmd확인_Click() {
    const bool renumber = Opt기존->isChecked();
    cad::SelectionSetPtr picked;
    forms::SelectionAction action;
    if (renumber) {
        // The picked texts stay in "TEMP" until the next selection replaces them.
        action.options.selectionSets.clear();
        action.select = [&] {
            picked = host::SelectTextsOnScreen();
            return cad::SelectionSetPtr();
        };
        action.finish = [&] { Renumber(picked); };
    } else {
        // Every point pick brings the host to the front itself.
        action.options.hostToFront = 0;
        action.finish = [this] { PlaceNewTexts(); };
    }
    RunTextAction(this, std::move(action), 2);
}

void Frm글자1증가::Renumber(const cad::SelectionSetPtr& texts) {
    const int count = texts->Count();
    if (count < 1) return;
    // Reading the positions is the first half of the strip, writing the texts the second.
    forms::ProgressStrip strip(2 * count);
    ClearTextList();

    // The picked texts are kept where the set holds them: there is no need to find them again
    // by their handles, nor to take and give back a count of owners of each.
    const OrderedGroup ordered(texts, ReadingDirection(Opt세로->isChecked()), host::OrderVariant::AdjacentExchange,
                               &strip);

    NumberSeries series(Txt말머리->text(), host::ParseLeadingNumber(Txt숫자->text()),
                        host::ParseLeadingNumber(Txt증가치->text()), Cbo자리수->currentText(), Txt말꼬리->text());
    // The numbers go in reading order; each text is then written where the set holds it, which
    // walks the drawing in the order of its memory and the numbers out of theirs. A text is
    // measured as it is written: its new contents, made long before, are asked for some turns
    // ahead with the text.
    std::vector<QString> contents;
    contents.reserve(ordered.size());
    for (std::size_t k = 0; k < ordered.size(); ++k) contents.push_back(series.next());
    const std::vector<OrderedGroup::Placed> placed = ordered.inSetOrder();
    constexpr std::size_t ahead = cad::kAskAheadTurns;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (i + 2 * ahead < placed.size()) __builtin_prefetch(&contents[placed[i + 2 * ahead].place]);
        if (i + ahead < placed.size()) {
            (*placed[i + ahead].member)->askAhead();
            __builtin_prefetch(contents[placed[i + ahead].place].constData());
        }
        strip.Step();
        const cad::EntityPtr& entity = *placed[i].member;
        host::SetTextStringOf(entity, std::move(contents[placed[i].place]));
        entity->Update();
    }
}

void Frm글자1증가::PlaceNewTexts() {
    NumberSeries series(Txt말머리->text(), host::ParseLeadingNumber(Txt숫자->text()),
                        host::ParseLeadingNumber(Txt증가치->text()), Cbo자리수->currentText(), Txt말꼬리->text());
    const double height = host::ParseLeadingNumber(Txt글자높이->text());
    const double rotation = host::ParseLeadingNumber(Txt회전->text()) * DegreesToRadians;
    cad::Document& doc = host::Doc();
    for (;;) {
        host::BringHostToFront();
        host::BringHostToFront();
        try {
            const cad::Point3 at = doc.Utility()->GetPoint(PointPrompt);
            host::Finished(doc.ModelSpace()->AddText(series.next(), at, height), [&](cad::Text& placed) {
                placed.setRotation(rotation);
                placed.Update();
            });
        } catch (const cad::Error&) {
            // A cancelled pick, or a text the host refuses, ends the placing; the texts placed
            // so far stay.
            break;
        }
    }
}

}  // namespace text
