/*
 * A window that collects a text size, angle, prefix and number pattern, then lets the user pick
 * LINE objects and writes their lengths. Cmd확인_Click checks the inputs into height_ and rotation_
 * and runs Measure through RunGeometryAction. Measure formats each length with LineLengthText and
 * either labels each line or adds it to a LengthTally. In the tally modes it then asks for one
 * point and writes the total, average or range there. PlaceOrUpdateResultText rewrites a text
 * found at that point instead of adding one, and flash_ highlights it. Cmd확인_Click ends any
 * running flash first.
 */
#include "geometry/frm선길이.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "geometry/GeometryActions.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/ScaleDefaults.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/Utility.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/entities/MText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <optional>

namespace geometry {

namespace {

constexpr double Pi = 3.14159265358979;

}  // namespace

frm선길이::frm선길이() : forms::ToolForm(QStringLiteral("frm선길이")), flash_(new host::TextFlash(this)) {
    setGeometryTwips({0, 0, 3900, 10350});
    MakeTitleStrip(QStringLiteral("이길선"));
    setCancelHides(true);

    Frame표시글자 =
        forms::MakeFrame(this, QStringLiteral("Frame표시글자"), QStringLiteral("표시글자"), {360, 60, 3360, 1620});
    Lbl글자크기 = forms::MakeLabel(Frame표시글자, QStringLiteral("Lbl글자크기"), QStringLiteral("글자크기"),
                                   {120, 300, 1000, 270});
    Txt글자크기 = forms::MakeTextBox(Frame표시글자, QStringLiteral("Txt글자크기"), QString(), {1200, 270, 1700, 300});
    Lbl글자각도 = forms::MakeLabel(Frame표시글자, QStringLiteral("Lbl글자각도"), QStringLiteral("글자각도"),
                                   {120, 630, 1000, 270});
    Txt글자각도 =
        forms::MakeTextBox(Frame표시글자, QStringLiteral("Txt글자각도"), QStringLiteral("0"), {1200, 600, 1700, 300});
    Lbl말머리 =
        forms::MakeLabel(Frame표시글자, QStringLiteral("Lbl말머리"), QStringLiteral("말 머 리"), {120, 960, 1000, 270});
    Txt말머리 = forms::MakeTextBox(Frame표시글자, QStringLiteral("Txt말머리"), QString(), {1200, 930, 1700, 300});
    Lbl자리수 = forms::MakeLabel(Frame표시글자, QStringLiteral("Lbl자리수"), QStringLiteral("표현단위"),
                                 {120, 1290, 1000, 270});
    // The combo lists decimal-place patterns built from "#,###" and starts with that pattern as
    // its text.
    Cbo자리수 = forms::MakeComboBox(Frame표시글자, QStringLiteral("Cbo자리수"),
                                    host::DecimalPlacePatterns(QStringLiteral("#,###")),
                                    {1200, 1260, 1700, 300});
    Cbo자리수->setEditText(QStringLiteral("#,###"));

    Frame선길이표시 = forms::MakeFrame(this, QStringLiteral("Frame선길이표시"), QStringLiteral("선길이 표시"),
                                       {360, 1740, 3360, 1650});
    Opt각각 = forms::MakeOption(Frame선길이표시, QStringLiteral("Opt각각"), QStringLiteral("선 각각 길이 표시"),
                                {120, 270, 2850, 270});
    Opt합만 = forms::MakeOption(Frame선길이표시, QStringLiteral("Opt합만"), QStringLiteral("선 길이의 합만 표시"),
                                {120, 540, 2850, 270});
    Opt평균 = forms::MakeOption(Frame선길이표시, QStringLiteral("Opt평균"), QStringLiteral("선 평균길이를 표시"),
                                {120, 810, 2850, 270});
    OptMaxMin = forms::MakeOption(Frame선길이표시, QStringLiteral("OptMaxMin"), QStringLiteral("길이 (Max+Min)/2"),
                                  {120, 1080, 2850, 270}, true);
    Chk등호감지 = forms::MakeCheck(Frame선길이표시, QStringLiteral("Chk등호감지"),
                                   QStringLiteral("등호(=) 기호 자동감지"), {120, 1350, 2850, 270}, true);

    Frame글자위치 =
        forms::MakeFrame(this, QStringLiteral("Frame글자위치"), QStringLiteral("글자위치"), {360, 3450, 3360, 900});
    Opt윗쪽 = forms::MakeOption(Frame글자위치, QStringLiteral("Opt윗쪽"), QStringLiteral("선의 위쪽(↑)"),
                                {120, 270, 1600, 270}, true);
    Opt아랫쪽 = forms::MakeOption(Frame글자위치, QStringLiteral("Opt아랫쪽"), QStringLiteral("선의 아랫쪽(↓)"),
                                  {1720, 270, 1600, 270});
    Opt왼쪽 = forms::MakeOption(Frame글자위치, QStringLiteral("Opt왼쪽"), QStringLiteral("선의 왼쪽(←)"),
                                {120, 570, 1600, 270});
    Opt오른쪽 = forms::MakeOption(Frame글자위치, QStringLiteral("Opt오른쪽"), QStringLiteral("선의 오른쪽(→)"),
                                  {1720, 570, 1600, 270});

    MakeCmd확인(QStringLiteral("선 선택"), {360, 4470, 1620, 390});
    MakeCmd취소({2100, 4470, 1620, 390});
    MakePic도움말({360, 4980, 3360, 5220},
                  {QStringLiteral("도움말"), QStringLiteral("선들의 길이를 화면상에 표시"), QStringLiteral("사용법"),
                   QStringLiteral("1. 글자크기, 각도, 단위 입력"), QStringLiteral("2. 글자를 선의 어느쪽에"),
                   QStringLiteral("표현할지를 선택"), QStringLiteral("3. 선 선택 버튼 클릭"),
                   QStringLiteral("4. 캐드화면에서 선들을"), QStringLiteral("다중선택"), QStringLiteral("주의사항"),
                   QStringLiteral("1. LINE 만 적용"), QStringLiteral("2. 글자의 표시위치는 선의"),
                   QStringLiteral("각 시작점에 위치하거나,"), QStringLiteral("사용자가 원하는 한 점,"),
                   QStringLiteral("또는 기존의 글자를 변경"), QStringLiteral("하여 표시"),
                   QStringLiteral("3. 기존의 글자를 변경할 때"), QStringLiteral("등호(=)기호 뒤의 글자만"),
                   QStringLiteral("변경하는 옵션 제공")});

    // Each option of the display group calls Opt각각_Click, so the enabled controls follow whichever
    // option is chosen.
    for (QRadioButton* option : {Opt각각, Opt합만, Opt평균, OptMaxMin})
        forms::OnChosen(option, [this] { Opt각각_Click(); });
    // Enter in the size or angle box acts as the confirm button by passing key code 13.
    forms::OnEnter(Txt글자크기, [this] { Txt글자크기_KeyPress(13); });
    forms::OnEnter(Txt글자각도, [this] { Txt글자각도_KeyPress(13); });
}

void frm선길이::Form_Load() {
    // After the size box gets its default height, Opt각각_Click sets the enabled state to match the
    // starting options.
    host::DefaultTextHeight(Txt글자크기);
    Opt각각_Click();
}

void frm선길이::Opt각각_Click() {
    // The side choices only matter for per-line labels. The equals check only matters for sum and
    // average, because only those go through PlaceOrUpdateResultText.
    const bool each = Opt각각->isChecked();
    Frame글자위치->setEnabled(each);
    for (QRadioButton* option : {Opt윗쪽, Opt아랫쪽, Opt왼쪽, Opt오른쪽}) option->setEnabled(each);
    Chk등호감지->setEnabled(Opt합만->isChecked() || Opt평균->isChecked());
}

void frm선길이::Txt글자크기_KeyPress(int keyAscii) {
    if (keyAscii == 13) Cmd확인_Click();
}

void frm선길이::Txt글자각도_KeyPress(int keyAscii) {
    if (keyAscii == 13) Cmd확인_Click();
}

LabelSide frm선길이::Side() const {
    if (Opt아랫쪽->isChecked()) return LabelSide::Lower;
    if (Opt왼쪽->isChecked()) return LabelSide::Left;
    if (Opt오른쪽->isChecked()) return LabelSide::Right;
    // Upper is used when none of the other three is checked.
    return LabelSide::Upper;
}

void frm선길이::Cmd확인_Click() {
    // Ending the flash first stops a highlight from an earlier result from running during the new
    // pick.
    flash_->End();
    bool began = false;
    // The check runs before the action. A missing height or an empty angle returns RefuseInput's
    // answer; otherwise the height and the angle in radians are stored.
    const auto check = [this, &began] {
        const std::optional<double> height = TextHeightOf(Txt글자크기->text());
        if (!height || Txt글자각도->text().isEmpty())
            return RefuseInput(QStringLiteral("글자크기, 각도 및 단위를 입력하시오.     "),
                               QStringLiteral("표시글자 입력오류"));
        height_ = *height;
        // Example: "90" gives pi/2. A leading number is read, so "45deg" gives 45.
        rotation_ = host::ParseLeadingNumber(Txt글자각도->text()) / 180 * Pi;
        // began marks inputs that were accepted, so the host is brought to the front only after a
        // valid start.
        began = true;
        return true;
    };
    forms::ActionOptions options;
    options.suspendsSnaps = true;
    RunGeometryAction(
        this, check, [this] { Measure(); }, options);
    if (began) forms::RunQuietly([] { host::BringHostToFront(); });
}

void frm선길이::Measure() {
    const QString pattern = Cbo자리수->currentText();
    const QString prefix = Txt말머리->text();
    // Only LINE objects go into the scratch set. An empty pick returns without writing anything.
    const cad::SelectionSetPtr lines = host::SelectOnScreenInto(host::ScratchSetName, {0}, {QStringLiteral("LINE")});
    const int count = lines->Count();
    if (count == 0) return;

    const double release = host::ReleaseNumber();
    LengthTally tally;
    for (int i = 0; i < count; ++i) {
        const auto line = cad::entityAs<cad::Line>(lines->Item(i));
        if (!line) continue;
        const cad::Point3 s = line->StartPoint();
        const cad::Point3 e = line->EndPoint();
        // Below release 15 the length is not read and 0 is passed, because LineLengthText works
        // from the plan distance there.
        const QString length = LineLengthText(s, e, release >= 15 ? line->Length() : 0.0, release, pattern);
        if (Opt각각->isChecked()) {
            // Each label is the prefix plus the length, placed at the end that Side chooses and
            // turned by the entered angle.
            const auto label = AddModelText(prefix + length, LengthLabelPoint(s, e, Side()), height_);
            label->setRotation(rotation_);
            label->Update();
        }
        // Every length is added to the tally, even in per-line mode, where the tally is then not
        // used.
        tally.Add(length);
    }
    // Per-line mode ends here without asking for a point.
    if (Opt각각->isChecked()) return;

    cad::Point3 r;
    try {
        r = host::Doc().Utility()->GetPoint(QStringLiteral("글자가 쓰여질 곳을 선택하시오. :"));
    } catch (const cad::Error&) {
        // The lengths are dropped: without a word when the user ended the pick, with the
        // failure told otherwise.
        forms::ReportUnlessTheUsersAnswer(std::current_exception());
        return;
    }
    // Sum and average may rewrite an existing text. The range mode always adds two new texts
    // without rotation.
    if (Opt합만->isChecked()) {
        PlaceOrUpdateResultText(tally.RoundedTotal(pattern), r);
    } else if (Opt평균->isChecked()) {
        PlaceOrUpdateResultText(tally.RoundedAverage(pattern), r);
    } else {
        AddModelText(tally.RangeText(prefix, pattern), r, height_)->Update();
        // The mean line goes 1.7 heights below R. Example: a height of 2.5 puts it 4.25 lower.
        AddModelText(tally.RangeMeanText(pattern), {r.x, r.y - 1.7 * height_, r.z}, height_)->Update();
    }
}

void frm선길이::PlaceOrUpdateResultText(float value, const cad::Point3& r) {
    const QString pattern = Cbo자리수->currentText();
    const double h = height_;
    const cad::SelectionSetPtr found = host::Doc().SelectionSets()->Item(host::ScratchSetName);
    found->Clear();
    // A crossing window from R to half a height up and right, filtered by group code -4 to TEXT or
    // MTEXT. Example: h = 2.5 searches R to R + (1.25, 1.25).
    found->Select(cad::SelectCrossing, r, {r.x + h / 2, r.y + h / 2, r.z}, {-4, 0, 0, -4},
                  {QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("MTEXT"), QStringLiteral("OR>")});
    if (found->Count() >= 1) {
        // Only the first text found is rewritten.
        const cad::EntityPtr text = found->Item(0);
        // The rewrite keeps the old text through its first "=" when Chk등호감지 is checked, else it
        // uses the current prefix.
        host::SetTextStringOf(text, RewrittenResultText(host::TextStringOf(text), Chk등호감지->isChecked(),
                                                        Txt말머리->text(), value, pattern));
        text->Update();
        // The rewritten text is flashed with a size of a third of the text height.
        flash_->Start(text, h / 3);
        return;
    }
    // Without a text at R, a new one gets the prefix and the value by the pattern, turned by the
    // entered angle.
    const auto added = AddModelText(Txt말머리->text() + host::FormatByPattern(value, pattern), r, h);
    added->setRotation(rotation_);
    added->Update();
}

}  // namespace geometry
