#include "civil/Frm슈좌표.h"

#include "civil/BearingTable.h"
#include "civil/HostFront.h"
#include "forms/FormControls.h"

#include "forms/ActionFrame.h"
#include "forms/SnapGuard.h"
#include "host/HostState.h"
#include "host/NewEntity.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/Cad.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <optional>

#include <cmath>

namespace civil {

Frm슈좌표::Frm슈좌표() : forms::ToolForm(QStringLiteral("Frm슈좌표")) {
    setGeometryTwips({0, 0, 3240, 9000});
    MakeTitleStrip(QStringLiteral("표좌 슈"));
    const double left = 360;
    const double width = 2640;

    auto* bearings =
        forms::MakeFrame(this, QStringLiteral("Frame받침"), QStringLiteral("받침 제원"), {left, 60, width, 1080});
    Opt교각 = forms::MakeOption(bearings, QStringLiteral("Opt교각"), QStringLiteral("교 각"), {150, 270, 1100, 270});
    Opt교대 = forms::MakeOption(bearings, QStringLiteral("Opt교대"), QStringLiteral("교 대"), {1350, 270, 1100, 270});
    Opt교각->setChecked(true);
    forms::MakeLabel(bearings, QStringLiteral("Lbl받침갯수"), QStringLiteral("교각 받침 총 갯수"),
                     {150, 660, 1600, 255});
    Txt받침갯수 =
        forms::MakeTextBox(bearings, QStringLiteral("Txt받침갯수"), QStringLiteral("12"), {1800, 630, 700, 300});

    auto* text =
        forms::MakeFrame(this, QStringLiteral("Frame글자옵션"), QStringLiteral("글자 옵션"), {left, 1200, width, 2040});
    Chk슈번호 = forms::MakeCheck(text, QStringLiteral("Chk슈번호"), QStringLiteral("임시 받침번호 표시"),
                                 {150, 270, 2400, 270});
    Chk슈번호->setChecked(true);
    forms::MakeLabel(text, QStringLiteral("Lbl세로비율"), QStringLiteral("글자 세로간격 비율"), {150, 660, 1600, 255});
    Txt세로비율 = forms::MakeTextBox(text, QStringLiteral("Txt세로비율"), QStringLiteral("2.6"), {1800, 630, 700, 300});
    forms::MakeLabel(text, QStringLiteral("Lbl가로비율"), QStringLiteral("글자 가로간격 비율"), {150, 1020, 1600, 255});
    Txt가로비율 = forms::MakeTextBox(text, QStringLiteral("Txt가로비율"), QStringLiteral("1.2"), {1800, 990, 700, 300});
    forms::MakeLabel(text, QStringLiteral("Lbl자리수"), QStringLiteral("소수점 단위"), {150, 1380, 1300, 255});
    Cbo자리수 =
        forms::MakeComboBox(text, QStringLiteral("Cbo자리수"),
                            host::DecimalPlacePatterns(),
                            {1400, 1340, 1100, 315});
    forms::MakeLabel(text, QStringLiteral("Lbl글자크기"), QStringLiteral("글자 크기"), {150, 1740, 1300, 255});
    Txt글자크기 =
        forms::MakeTextBox(text, QStringLiteral("Txt글자크기"), QStringLiteral("0.25"), {1800, 1700, 700, 300});

    MakeCmd확인(QStringLiteral("확인"), {left, 3360, 1260, 390});
    MakeCmd취소({1740, 3360, 1260, 390});
    MakePic도움말({left, 3900, width, 4500},
                  {QStringLiteral("도움말"), QStringLiteral("슈 좌표도를 작성함"), QStringLiteral("사용법"),
                   QStringLiteral("1. 글자 옵션을 선택"), QStringLiteral("2. 받침 갯수를 입력"),
                   QStringLiteral("3. 확인버튼 클릭"), QStringLiteral("4. 캐드화면상에서 좌표를"),
                   QStringLiteral("알고자 하는 받침 중심을"), QStringLiteral("모두 클릭"),
                   QStringLiteral("5. 받침좌표를 검토하여"), QStringLiteral("의심스러운 좌표는 색상"),
                   QStringLiteral("으로 경고 표시")});
    setCancelHides(true);
}

namespace {

using AddColouredText = std::function<std::shared_ptr<cad::Text>(const QString&, const cad::Point3&, int)>;

// The coordinate table below `table`: a row per bearing, the headers and the marker circle.
// `height` is the text height as the user typed it.
void DrawTable(const std::vector<cad::Point3>& bearings, const cad::Point3& table, const BearingSettings& settings,
               const QString& height, const AddColouredText& addText) {
    forms::SnapGuard snaps(host::AcadDoc());
    // The first coordinate text sets the column step by its drawn width.
    const double firstY = table.y - settings.textHeight * settings.rowRatio;
    std::optional<BearingTablePlan> plan;
    const auto first = host::Finished(
        host::Doc().ModelSpace()->AddText(FirstNorthingText(bearings, settings.pattern), {table.x, firstY, 0}, height),
        [&](cad::Text& text) {
            cad::Point3 low;
            cad::Point3 high;
            text.GetBoundingBox(low, high);
            plan = PlanBearingTable(bearings, table, settings, high.x - low.x);
            if (!plan->rows.empty()) text.setColor(static_cast<std::int16_t>(plan->rows.front().northing.color));
        });
    bool firstText = true;
    for (const BearingRow& row : plan->rows) {
        const auto northing = firstText ? first : addText(row.northing.text, row.northing.at, row.northing.color);
        firstText = false;
        const auto easting = addText(row.easting.text, row.easting.at, row.easting.color);
        northing->Update();
        easting->Update();
        if (row.distance) addText(row.distance->text, row.distance->at, row.distance->color)->Update();
    }
    for (const BearingText& header : plan->headers) addText(header.text, header.at, header.color);
    host::Finished(host::Doc().ModelSpace()->AddCircle(plan->markerCenter, plan->markerRadius),
                   [](cad::Circle& marker) { marker.setColor(1); });
    snaps.Restore();
}

}  // namespace

void Frm슈좌표::Form_Load() { Cbo자리수->setCurrentIndex(3); }

void Frm슈좌표::Cmd확인_Click() {
    int count = 0;
    forms::SelectionAction action;
    // The scratch set keeps the erased numbers' place in the drawing, as it always has; a
    // failure takes it away.
    action.options.keptOnSuccess = {host::ScratchSetName};
    action.check = [&] {
        // A height the host cannot take would fail halfway through the picks.
        double height = 0;
        try {
            height = host::ParseNumberStrict<double>(Txt글자크기->text());
        } catch (const host::NumberError&) {}
        if (Txt글자크기->text().isEmpty() || height <= 0) {
            ui::MsgBox({.text = QStringLiteral("글자크기을 입력하시오.     "),
                        .title = QStringLiteral("글자크기 입력오류"),
                        .icon = ui::Icon::Critical});
            return false;
        }
        count = static_cast<int>(std::floor(host::ParseLeadingNumber(Txt받침갯수->text())));
        if (count < 2 || count > 32767) {
            ui::MsgBox({.text = QStringLiteral("받침 갯수는 2 이상의 숫자로 입력하시오.     "),
                        .title = QStringLiteral("받침갯수 입력오류"),
                        .icon = ui::Icon::Critical});
            return false;
        }
        return true;
    };
    action.select = [&]() -> cad::SelectionSetPtr {
        cad::Document& doc = host::Doc();
        host::DeleteSelectionSetIfExists(host::ScratchSetName);
        cad::SelectionSetPtr scratch = doc.SelectionSets()->Add(host::ScratchSetName);
        const QString height = Txt글자크기->text();
        const bool numbers = Chk슈번호->isChecked();
        BearingSettings settings;
        settings.textHeight = host::ParseLeadingNumber(height);
        settings.rowRatio = host::ParseLeadingNumber(Txt세로비율->text());
        settings.columnRatio = host::ParseLeadingNumber(Txt가로비율->text());
        settings.pattern = Cbo자리수->currentText();
        std::vector<cad::Point3> bearings;
        std::vector<cad::EntityPtr> temporary;
        // A text in its colour, or none at all.
        const auto addText = [&](const QString& text, const cad::Point3& at, int color) {
            return host::Finished(doc.ModelSpace()->AddText(text, at, height),
                                  [&](cad::Text& added) { added.setColor(static_cast<std::int16_t>(color)); });
        };
        // The numbers are only a guide for picking: a run that fails or is cancelled leaves none
        // behind, and a finished one erases them with the scratch set.
        try {
            cad::Point3 table;
            for (int i = 1; i <= count; ++i) {
                const cad::Point3 p = doc.Utility()->GetPoint(QStringLiteral("Pick Point : "));
                bearings.push_back(p);
                if (numbers)
                    temporary.push_back(addText(host::FormatByPattern(i, QStringLiteral("#")), {p.x, p.y, 0}, 2));
            }
            table = doc.Utility()->GetPoint(QStringLiteral("Pick Point : "));
            DrawTable(bearings, table, settings, height, addText);
            if (!temporary.empty()) {
                scratch->AddItems(temporary);
                scratch->Erase();
            }
        } catch (...) {
            for (const cad::EntityPtr& number : temporary) host::EraseQuietly(number);
            throw;
        }
        return nullptr;
    };
    forms::RunSelectionAction(this, std::move(action));
}

}  // namespace civil
