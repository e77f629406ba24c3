/*
 * Sums the numbers written in picked texts and dimensions, then writes the sum into the drawing.
 * Cmd확인_Click hands RunTextAction two steps that share `picked`: the select step fills it and the
 * finish step passes it to SumAndWrite. SumAndWrite adds up the values and puts the sum on the
 * palette's message line. WriteSum then asks for a point and reuses the same set to find a text to
 * change there. flash_ is started by WriteSum and ended at the next click or when the form goes,
 * so at most one text stands lifted.
 */
#include "text/Frm글자합.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"
#include "host/HostState.h"
#include "host/NewEntity.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "host/TextFlash.h"
#include "host/TextMembers.h"
#include "platform/cad/Block.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/Utility.h"
#include "platform/cad/entities/Text.h"
#include "text/NumberSum.h"
#include "text/TextActions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <exception>

namespace text {

namespace {

const QString PointPrompt = QStringLiteral("결과를 표시할 점을 Pick 하거나, 변경할 글자를 선택하시오. :");

// Texts, multi-line texts and dimensions; before release 15 a type name that matches
// nothing stands where the dimensions would, so none is picked.
const cad::FilterCodes SumCodes{-4, 0, 0, 0, -4};
// The values line up one to one with SumCodes: the -4 entries open and close the OR group, and
// each 0 entry matches an entity type name.
cad::FilterValues SumValues(bool withDimensions) {
    return {QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("MTEXT"),
            withDimensions ? QStringLiteral("Dimension") : QStringLiteral("Not_Dimension"), QStringLiteral("OR>")};
}

// What the result point may change: a text. A dimension there is left as it is and the sum
// goes into a new text instead.
const cad::FilterCodes TargetCodes{-4, 0, 0, -4};
const cad::FilterValues TargetValues{QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("MTEXT"),
                                     QStringLiteral("OR>")};

// A substring test, so any kind name containing "Dimension" counts as a dimension, whatever comes
// before or after it.
bool IsDimension(const QString& kind) { return kind.contains(QLatin1String("Dimension")); }

}  // namespace

Frm글자합::Frm글자합() : forms::ToolForm(QStringLiteral("Frm글자합")) {
    setGeometryTwips({0, 0, 2820, 7800});
    MakeTitleStrip(QStringLiteral("합자숫"));

    Lbl표현단위 =
        forms::MakeLabel(this, QStringLiteral("Lbl표현단위"), QStringLiteral("표현단위"), {360, 150, 855, 255});
    Cbo자리수 = forms::MakeComboBox(this, QStringLiteral("Cbo자리수"),
                                    host::DecimalPlacePatterns(QStringLiteral("#,###")),
                                    {1230, 105, 1410, 315});
    Cbo자리수->setCurrentIndex(0);

    Frame옵션 = forms::MakeFrame(this, QStringLiteral("Frame옵션"), QStringLiteral("옵 션"), {360, 540, 2280, 1530});
    Chk등호감지 = forms::MakeCheck(Frame옵션, QStringLiteral("Chk등호감지"), QStringLiteral("등호(=) 기호 자동감지"),
                                   {90, 255, 2100, 255}, true);
    Lbl소수점1 = forms::MakeLabel(Frame옵션, QStringLiteral("Lbl소수점1"), QStringLiteral("천단위로 사용할 경우"),
                                  {330, 600, 1860, 255});
    Chk소수점 = forms::MakeCheck(Frame옵션, QStringLiteral("Chk소수점"), QStringLiteral("콤마대신 소숫점을"),
                                 {90, 870, 2100, 255});
    Lbl소수점2 =
        forms::MakeLabel(Frame옵션, QStringLiteral("Lbl소수점2"), QStringLiteral("체크"), {330, 1170, 1860, 255});

    MakeCmd확인(QStringLiteral("숫자선택"), {360, 2190, 1095, 375});
    MakeCmd취소({1545, 2190, 1095, 375});
    MakePic도움말({360, 2700, 2280, 4890},
                  {QStringLiteral("도움말"), QStringLiteral("사용법"), QStringLiteral("1. 숫자선택 버튼 클릭"),
                   QStringLiteral("2. 캐드화면의 숫자 선택"), QStringLiteral("3. 결과를 표시할 점 또는"),
                   QStringLiteral("변경할 글자 선택"), QStringLiteral("옵션 설명"),
                   QStringLiteral("1. 천단위를 점(.)으로"), QStringLiteral("쓰는 도면에서 체크"),
                   QStringLiteral("2. 등호(=)가 있는 글자는"), QStringLiteral("등호 이후의 값만 합산"),
                   QStringLiteral("3. 기존 글자를 변경할 때"), QStringLiteral("등호 이후만 바꿈")});

    // Made once with the form; every write reuses it, so starting a new flash goes through the
    // same object.
    flash_ = new host::TextFlash(this);
}

// Puts a still lifted text back before the form goes.
Frm글자합::~Frm글자합() { EndFlash(); }

bool Frm글자합::Flashing() const { return flash_->Active(); }

void Frm글자합::EndFlash() { flash_->End(); }

void Frm글자합::Cmd확인_Click() {
    // A text still lifted from the last run is put back before the new pick begins.
    EndFlash();
    cad::SelectionSetPtr picked;
    forms::SelectionAction action;
    // The set is kept in `picked` for the finish step; the select step itself hands back an empty
    // pointer.
    action.select = [&picked] {
        picked = host::SelectOnScreenInto(host::ScratchSetName, SumCodes, SumValues(host::ReleaseNumber() >= 15));
        return cad::SelectionSetPtr();
    };
    action.finish = [&picked, this] { SumAndWrite(picked); };
    RunTextAction(this, std::move(action), 1);
}

void Frm글자합::SumAndWrite(const cad::SelectionSetPtr& picked) {
    const int count = picked->Count();
    // With nothing picked, no sum is shown and no point is asked for.
    if (count < 1) return;
    const bool dotGroupsThousands = Chk소수점->isChecked();
    double sum = 0;
    float height = 0;
    QString layer;
    std::int16_t color = cad::ColorByLayer;
    for (int i = 0; i < count; ++i) {
        const cad::EntityPtr entity = picked->Item(i);
        const bool dimension = IsDimension(host::EntityKindOf(entity));
        const QString shown = dimension ? DimensionSumText(entity->Property(QStringLiteral("TextOverride")).toText(),
                                                           entity->Property(QStringLiteral("Measurement")).toDouble())
                                        : host::TextStringOf(entity);
        // The first entity giving a nonzero height sets it for the result. For a dimension, that
        // is its text height times its scale factor: for example, 2.5 × 100 gives 250.
        if (height == 0) {
            height = dimension ? static_cast<float>(entity->Property(QStringLiteral("TextHeight")).toDouble() *
                                                    entity->Property(QStringLiteral("ScaleFactor")).toDouble())
                               : static_cast<float>(host::HeightOf(entity));
        }
        // Overwritten on every pass, so the new text takes the layer and colour of the last entity
        // in the set.
        layer = entity->Layer();
        color = entity->Color();
        // A text that ReadSummand finds no number in adds nothing; it still gives height, layer
        // and colour.
        if (const auto value = ReadSummand(SumWorkingText(shown), dotGroupsThousands)) sum += *value;
    }

    // The combo box's current entry is the pattern the sum is written with.
    const QString sumText = host::FormatByPattern(sum, Cbo자리수->currentText());
    const QString sumLine = QStringLiteral("합 = ") + sumText;
    // With no palette the sum goes unshown, but the point is still asked for.
    if (forms::PaletteAccess* palette = forms::Palette()) palette->SetMessage(sumLine);

    // The sum stays on the message line whatever ends the run: the user's own end of the
    // point question says nothing more, a failure is told beside the sum.
    try {
        WriteSum(picked, sumText, height, layer, color);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // Cancelling the point question ends quietly; any other failure is reported with the sum
        // line in front of it.
        if (!forms::IsTheUsersAnswer(failure)) forms::ReportFailure(forms::WithFailureLine(sumLine, failure));
    }
}

void Frm글자합::WriteSum(const cad::SelectionSetPtr& picked, const QString& sumText, float height,
                        const QString& layer, std::int16_t color) {
    cad::Document& doc = host::Doc();
    const cad::Point3 at = doc.Utility()->GetPoint(PointPrompt);
    // The crossing window runs from the point up and right by half the text height. For example, a
    // height of 250 searches a 125 × 125 square.
    const double half = height / 2.0;
    // Clearing drops the summed entities, so Item(0) below can only be something found at the
    // point.
    picked->Clear();
    picked->Select(cad::SelectCrossing, at, {at.x + half, at.y + half, at.z}, TargetCodes, TargetValues);
    if (picked->Count() > 0) {
        const cad::EntityPtr target = picked->Item(0);
        // SumTargetText merges the sum into the target's current content; the equals-sign box
        // decides whether only the part after "=" is replaced.
        host::SetTextStringOf(target, SumTargetText(host::TextStringOf(target), sumText, Chk등호감지->isChecked()));
        target->Update();
        // The lift is a third of the height: for example, 250 gives about 83.3.
        flash_->Start(target, height / 3.0);
        return;
    }
    // A sum written as nothing would be an invisible text.
    if (sumText.isEmpty()) return;
    // The new text stands at the picked point, with the height of the summed texts and the colour
    // and layer of the last one.
    host::Finished(doc.ModelSpace()->AddText(sumText, at, height), [&](cad::Text& added) {
        added.setColor(color);
        added.setLayer(layer);
        added.Update();
    });
}

}  // namespace text
