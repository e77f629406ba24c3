/*
 * Splits picked texts and adds the split-off parts as new texts. Cmd확인_Click does the splitting
 * inside select and hands back an empty set. Both 글자분할 overloads end in the vector overload, which
 * holds a SnapGuard across the loop. That overload sends each text to TakeOldLabelApart when
 * Chk구도면 is checked and to SplitByReference otherwise. Both build parts with AddPart and shorten
 * the picked text only through ShortenAfterAdding, so a failed add leaves that text and the
 * drawing as they were.
 */
#include "text/Frm글자분할.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "forms/SnapGuard.h"
#include "host/HostState.h"
#include "host/NewEntity.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "platform/cad/Block.h"
#include "platform/cad/Document.h"
#include "platform/cad/entities/Text.h"
#include "text/TextActions.h"
#include "text/TextSplitRule.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <optional>
#include <vector>

namespace text {

namespace {

// A new text with the picked text's height, layer and colour (and `rotation` when given),
// whole or not at all.
std::shared_ptr<cad::Text> AddPart(const cad::EntityPtr& picked, const QString& content, const cad::Point3& at,
                                   double height, std::optional<double> rotation = std::nullopt) {
    // The parts copy the picked text's layer and colour but not its style. Rotation is set only
    // when given, so old-label parts get no rotation of their own.
    return host::Finished(host::Doc().ModelSpace()->AddText(content, at, height), [&](cad::Text& added) {
        added.setLayer(picked->Layer());
        added.setColor(picked->Color());
        if (rotation) added.setRotation(*rotation);
        added.Update();
    });
}

// The picked text keeps its first part only once every split-off part is in the drawing: a
// refused add erases the parts added so far and leaves the picked text as it was. Once the
// picked text is shortened the parts hold the rest of it, so they stay whatever fails after.
void ShortenAfterAdding(const cad::EntityPtr& picked, const QString& kept, const std::function<void()>& addParts,
                        std::vector<cad::EntityPtr>& added) {
    try {
        addParts();
        host::SetTextStringOf(picked, kept);
    } catch (...) {
        // Only the parts already recorded in added are erased, so addParts must push each part as
        // soon as it exists; the error then passes on to the caller.
        for (const cad::EntityPtr& part : added) host::EraseQuietly(part);
        throw;
    }
    picked->Update();
}

// The picked text's height as its number text gives it back.
double HeightOfPicked(const cad::EntityPtr& text) {
    return host::ParseNumberStrict<double>(host::FormatGeneral(host::HeightOf(text)));
}

}  // namespace

Frm글자분할::Frm글자분할() : forms::ToolForm(QStringLiteral("Frm글자분할")) {
    setGeometryTwips({0, 0, 3000, 7980});
    MakeTitleStrip(QStringLiteral("할분자글"));

    Frame분할기준글자 = forms::MakeFrame(this, QStringLiteral("Frame분할기준글자"), QStringLiteral("분할기준글자"),
                                         {360, 90, 2460, 690});
    Txt기준글자1 =
        forms::MakeTextBox(Frame분할기준글자, QStringLiteral("Txt기준글자1"), QStringLiteral("="), {90, 270, 480, 315});
    LblOr1 = forms::MakeLabel(Frame분할기준글자, QStringLiteral("LblOr1"), QStringLiteral("or"), {615, 300, 270, 255});
    Txt기준글자2 = forms::MakeTextBox(Frame분할기준글자, QStringLiteral("Txt기준글자2"), QStringLiteral("-"),
                                      {930, 270, 480, 315});
    LblOr2 = forms::MakeLabel(Frame분할기준글자, QStringLiteral("LblOr2"), QStringLiteral("or"), {1455, 300, 270, 255});
    Txt기준글자3 = forms::MakeTextBox(Frame분할기준글자, QStringLiteral("Txt기준글자3"), QStringLiteral("~"),
                                      {1770, 270, 480, 315});

    Frame분할위치 = forms::MakeFrame(this, QStringLiteral("Frame분할위치"), QStringLiteral("분할 위치 지정"),
                                     {360, 870, 2460, 1380});
    Chk자동 = forms::MakeCheck(Frame분할위치, QStringLiteral("Chk자동"), QStringLiteral("자동으로 위치 설정"),
                               {90, 270, 2280, 255}, true);
    LblX = forms::MakeLabel(Frame분할위치, QStringLiteral("LblX"), QStringLiteral("X 이동량 :"), {300, 630, 990, 255});
    TxtX = forms::MakeTextBox(Frame분할위치, QStringLiteral("TxtX"), QStringLiteral("0"), {1320, 585, 900, 315});
    LblY = forms::MakeLabel(Frame분할위치, QStringLiteral("LblY"), QStringLiteral("Y 이동량 :"), {300, 990, 990, 255});
    TxtY = forms::MakeTextBox(Frame분할위치, QStringLiteral("TxtY"), QStringLiteral("0"), {1320, 945, 900, 315});
    // The offset boxes start disabled because Chk자동 starts checked; Chk자동_Click keeps them in step
    // after that.
    for (QWidget* control : std::initializer_list<QWidget*>{LblX, TxtX, LblY, TxtY}) control->setEnabled(false);
    Chk구도면 = forms::MakeCheck(this, QStringLiteral("Chk구도면"), QStringLiteral("D22x9800 N=00 형태"),
                                 {360, 2340, 2460, 255});

    MakeCmd확인(QStringLiteral("글자선택"), {360, 2700, 1170, 375});
    MakeCmd취소({1650, 2700, 1170, 375});
    MakePic도움말({360, 3210, 2460, 4410},
                  {QStringLiteral("도움말"), QStringLiteral("캐드화면내의 글자를"),
                   QStringLiteral("기준글자를 중심으로"), QStringLiteral("위,아래로 분할합니다."),
                   QStringLiteral("사용법"), QStringLiteral("1. 기준글자 타이핑"), QStringLiteral("(자주쓰는 글자 3개"),
                   QStringLiteral("까지 입력가능)"), QStringLiteral("2. 써질글자의 위치 지정"),
                   QStringLiteral("3. 글자선택버튼 클릭"), QStringLiteral("4. 캐드화면의 글자선택")});

    // Each toggle runs Chk자동_Click inside RunGuarded.
    QObject::connect(Chk자동, &QCheckBox::toggled, this, [this] { forms::RunGuarded([this] { Chk자동_Click(); }); });
}

void Frm글자분할::Form_Load() { setWidth(3000); }

void Frm글자분할::Chk자동_Click() {
    // The X and Y boxes are usable only when the offset is typed rather than automatic.
    const bool typed = !Chk자동->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{TxtX, TxtY, LblX, LblY}) control->setEnabled(typed);
}

void Frm글자분할::Cmd확인_Click() {
    forms::SelectionAction action;
    action.select = [this] {
        const cad::SelectionSetPtr set = host::SelectTextsOnScreen();
        // The splitting happens here, and an empty selection splits nothing. The empty set handed
        // back leaves nothing for per-entity steps.
        if (set->Count() >= 1) 글자분할(set);
        return cad::SelectionSetPtr();
    };
    RunTextAction(this, std::move(action), 1);
}

void Frm글자분할::글자분할(const cad::SelectionSetPtr& set) {
    std::vector<cad::EntityPtr> texts;
    const int count = set->Count();
    texts.reserve(count);
    // Copying the set into a vector lets both entry points share one path.
    for (int i = 0; i < count; ++i) texts.push_back(set->Item(i));
    글자분할(texts);
}

void Frm글자분할::글자분할(const std::vector<cad::EntityPtr>& texts) {
    forms::SnapGuard snaps(host::AcadDoc());
    // The label mode is read once, so every text in one call is split the same way.
    const bool oldLabels = Chk구도면->isChecked();
    for (const cad::EntityPtr& text : texts) {
        if (oldLabels)
            TakeOldLabelApart(text);
        else
            SplitByReference(text);
    }
    // This explicit restore runs only when every text has been handled; an exception skips this
    // line.
    snaps.Restore();
}

void Frm글자분할::SplitByReference(const cad::EntityPtr& picked) {
    const auto parts = text::SplitAtReference(host::TextStringOf(picked),
                                              {Txt기준글자1->text(), Txt기준글자2->text(), Txt기준글자3->text()});
    // When SplitAtReference gives nothing, the picked text is left untouched and nothing is added.
    if (!parts) return;

    const cad::Point3 at = host::InsertionPointOf(picked);
    const double height = HeightOfPicked(picked);
    const double rotation = picked->Property(QStringLiteral("Rotation")).toDouble();
    Offset offset;
    if (Chk자동->isChecked()) {
        // Automatic placement derives the offset from the text's rotation and height. Typed
        // offsets use only the leading number of each box and are narrowed to float.
        offset = AutomaticSplitOffset(rotation, height);
    } else {
        offset.dx = static_cast<float>(host::ParseLeadingNumber(TxtX->text()));
        offset.dy = static_cast<float>(host::ParseLeadingNumber(TxtY->text()));
    }
    std::vector<cad::EntityPtr> added;
    ShortenAfterAdding(
        picked, parts->kept,
        [&] {
            // The rest goes at the picked insertion point plus the offset, at z 0 whatever the
            // picked text's z, with the picked text's height and rotation. Example: a text
            // inserted at (100, 50) with a typed offset of 0 and -5 gets its rest placed at (100,
            // 45).
            added.push_back(AddPart(picked, parts->rest, {at.x + offset.dx, at.y + offset.dy, 0}, height, rotation));
        },
        added);
}

void Frm글자분할::TakeOldLabelApart(const cad::EntityPtr& picked) {
    const auto parts = text::SplitOldLabel(host::TextStringOf(picked));
    if (!parts) return;

    const cad::Point3 at = host::InsertionPointOf(picked);
    const double height = HeightOfPicked(picked);
    std::vector<cad::EntityPtr> added;
    // Each old-label part sits on the same y as the picked text, at a fixed x offset from its
    // insertion point, with no rotation given.
    const auto place = [&](const QString& content, double dx) {
        added.push_back(AddPart(picked, content, {at.x + dx, at.y, 0}, height));
    };
    // The picked text keeps the bar part; the length, count and join parts are the ones added.
    ShortenAfterAdding(
        picked, parts->bar,
        [&] {
            place(parts->length, OldLabelLengthX);
            place(parts->count, OldLabelCountX);
            // The join part is optional: a label without one adds two texts, the length and the
            // count.
            if (!parts->join.isEmpty()) place(parts->join, OldLabelJoinX);
        },
        added);
}

}  // namespace text
