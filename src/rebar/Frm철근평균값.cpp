/*
 * Builds the range average window and, for each text the user picks, writes the average of its
 * range as a new text. Cmd확인_Click reads the prefix, suffix, number pattern and offset once, in
 * the action's check step, and the shared selection action then calls WriteAverage for each picked
 * entity with those values. WriteAverage places the new text from the source's insertion or
 * alignment point and skips texts that RangeAverageText gives nothing for. It copies the source's
 * rotation, justification and look onto the text it writes.
 */
#include "rebar/Frm철근평균값.h"

#include "forms/FormControls.h"
#include "rebar/BubbleReader.h"
#include "rebar/PickedText.h"
#include "rebar/RangeAverage.h"

#include "forms/ActionFrame.h"
#include "host/HostState.h"
#include "host/NewEntity.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "platform/cad/Cad.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace rebar {

namespace {

// Each string is one line of the help picture, in order.
const QStringList kAverageHelpLines{"도움말",
                                    "변화값의 평균을 내는 기능",
                                    "주로 철근의 변화값에 사용",
                                    "사용법",
                                    "1. 말머리/말꼬리 작성",
                                    "(필요시)",
                                    "2. 소숫점 자리수 선택",
                                    "(#,###은 콤마표시 기능)",
                                    "3. 글자표시위치 입력.",
                                    "글자크기에 대한 배율",
                                    "이며, 글자아래방향 임.",
                                    "4. 글자선택 버튼 클릭",
                                    "5. 캐드화면상에서 글자를",
                                    "선택",
                                    "6. 화면상의 평균값 확인"};

// Aligned and fit justifications place a text between two points, so a text written with either
// needs a span as well as an alignment point.
bool IsTwoPointAlignment(std::int16_t horizontal) {
    return horizontal == cad::HorizontalAligned || horizontal == cad::HorizontalFit;
}

}  // namespace

Frm철근평균값::Frm철근평균값() : forms::ToolForm(QStringLiteral("Frm철근평균값")) {
    setGeometryTwips({0, 0, 3150, 6600});
    MakeTitleStrip(QStringLiteral("값균평"));

    Frame결과옵션 =
        forms::MakeFrame(this, QStringLiteral("Frame결과옵션"), QStringLiteral("결과옵션"), {360, 60, 2640, 1800});
    Lbl말머리 =
        forms::MakeLabel(Frame결과옵션, QStringLiteral("Lbl말머리"), QStringLiteral("말머리"), {120, 300, 1290, 255});
    Txt말머리 =
        forms::MakeTextBox(Frame결과옵션, QStringLiteral("Txt말머리"), QStringLiteral("AVG.="), {1440, 270, 1080, 300});
    Txt말머리->setToolTip(QStringLiteral(" 평균값 앞에 표시될 말머리글을 입력하시오."));
    Lbl말꼬리 =
        forms::MakeLabel(Frame결과옵션, QStringLiteral("Lbl말꼬리"), QStringLiteral("말꼬리"), {120, 660, 1290, 255});
    Txt말꼬리 = forms::MakeTextBox(Frame결과옵션, QStringLiteral("Txt말꼬리"), {}, {1440, 630, 1080, 300});
    Txt말꼬리->setToolTip(QStringLiteral(" 평균값 뒤에 표시될 말꼬리글을 입력하시오."));
    Lbl자리수 =
        forms::MakeLabel(Frame결과옵션, QStringLiteral("Lbl자리수"), QStringLiteral("소숫점"), {120, 1020, 1290, 255});
    Cbo자리수 = forms::MakeComboBox(Frame결과옵션, QStringLiteral("Cbo자리수"),
                                    host::DecimalPlacePatterns(QStringLiteral("#,###")), {1440, 990, 1080, 315});
    Cbo자리수->setCurrentIndex(0);
    Cbo자리수->setToolTip(QStringLiteral(" 소숫점 자리수를 선택하시오. "));
    Lbl글자위치 = forms::MakeLabel(Frame결과옵션, QStringLiteral("Lbl글자위치"), QStringLiteral("글자표시위치(Y)"),
                                   {120, 1380, 1290, 255});
    Txt글자위치 = forms::MakeTextBox(Frame결과옵션, QStringLiteral("Txt글자위치"), QStringLiteral("-2.0"),
                                     {1440, 1350, 1080, 300});
    Txt글자위치->setToolTip(QStringLiteral(" 결과값이 표시될 글자아래 방향의 거리 "));

    MakeCmd확인(QStringLiteral("글자선택"), {360, 1980, 1260, 375});
    MakeCmd취소({1740, 1980, 1260, 375});
    MakePic도움말({360, 2520, 2640, 3900}, kAverageHelpLines);
    setCancelHides(true);
}

// The range texts are never changed, so the action is told not to update each one.
void Frm철근평균값::Cmd확인_Click() {
    QString prefix, pattern, suffix;
    double offset = 0;
    forms::SelectionAction action;
    // The boxes are read here, once before any picking, so every text picked in one run gets the
    // same prefix, pattern, suffix and offset; the check never refuses the inputs.
    action.check = [&] {
        prefix = Txt말머리->text();
        suffix = Txt말꼬리->text();
        pattern = Cbo자리수->currentText();
        offset = host::ParseLeadingNumber(Txt글자위치->text());
        return true;
    };
    action.select = [] { return host::SelectTextsOnScreen(); };
    // The step reads the locals that check filled, so check has to run before any step does.
    action.step = [&](const cad::EntityPtr& source) { WriteAverage(source, prefix, pattern, suffix, offset); };
    // The range texts themselves are only read.
    action.options.updatesEach = false;
    forms::RunSelectionAction(this, std::move(action));
}

void Frm철근평균값::WriteAverage(const cad::EntityPtr& source, const QString& prefix, const QString& pattern,
                                 const QString& suffix, double offset) {
    const auto text = cad::entityAs<cad::Text>(source);
    const auto mtext = cad::entityAs<cad::MText>(source);

    cad::Point3 base = host::InsertionPointOf(source);
    // A plain AcDbText with both alignments 0 (left, baseline) is anchored at its insertion point;
    // any other justification anchors it at its alignment point, so the placement starts from
    // there. An MText keeps its insertion point.
    const bool justifiedText = text && host::EntityKindOf(source) == QLatin1String("AcDbText") &&
                               text->HorizontalAlignment() + text->VerticalAlignment() != 0;
    if (justifiedText) base = text->TextAlignmentPoint();
    const float height = static_cast<float>(host::HeightOf(source));
    // The rotation comes from whichever kind the source is, and is given to the written text as
    // well as to the placement.
    const double rotation = text ? text->Rotation() : mtext->Rotation();
    const cad::Point3 at = AveragePlacement(base, height, static_cast<float>(rotation), offset);

    const std::optional<QString> average = RangeAverageText(host::TextStringOf(source), prefix, pattern, suffix);
    // A text that is not a range gives nothing and is skipped without writing anything.
    if (!average) return;

    // The look is read from the source before the new text is added.
    const TextLook look = LookOf(source);
    host::Finished(host::AcadDoc()->ModelSpace()->AddText(*average, at, height), [&](cad::Text& written) {
        written.setRotation(rotation);
        written.setInsertionPoint(at);

        // An MText has an attachment point instead of a horizontal and vertical alignment, so it
        // is mapped to the matching pair.
        Justification justification;
        if (text) {
            justification = {text->HorizontalAlignment(), text->VerticalAlignment()};
        } else {
            justification = JustificationForAttachment(mtext->AttachmentPoint());
        }
        written.setVerticalAlignment(justification.vertical);
        written.setHorizontalAlignment(justification.horizontal);
        // With both alignments 0 the insertion point alone places the text; any other
        // justification anchors it at the alignment point, which is set to the same placement.
        if (justification.horizontal + justification.vertical != 0) {
            if (IsTwoPointAlignment(justification.horizontal)) {
                // A text that spans two points keeps its source's span, ending on the placement,
                // rather than shrinking to nothing there.
                written.setInsertionPoint(at - (text->TextAlignmentPoint() - text->InsertionPoint()));
            }
            written.setTextAlignmentPoint(at);
        }
        // The look goes on last, after the geometry, and Update then shows the finished text.
        ApplyLook(written, look);
        written.Update();
    });
}

}  // namespace rebar
