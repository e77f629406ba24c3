#include "geometry/Frm중복선삭제.h"

#include "forms/FormControls.h"
#include "forms/PaletteAccess.h"
#include "geometry/DuplicateFinder.h"
#include "geometry/GeometryActions.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/Document.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/Utility.h"
#include "platform/cad/entities/Circle.h"
#include "platform/cad/entities/Line.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace geometry {

namespace {

void SetPaletteMessage(const QString& text) {
    if (auto* palette = forms::Palette()) palette->SetMessage(text);
}

// Erases the marked members, then takes them out of the set in one go.
long long EraseMarked(const cad::SelectionSetPtr& set, const std::vector<cad::EntityPtr>& members,
                      const std::vector<bool>& erased) {
    std::vector<cad::EntityPtr> gone;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!erased[i]) continue;
        members[i]->Erase();
        gone.push_back(members[i]);
    }
    if (!gone.empty()) {
        set->RemoveItems(gone);
        set->Update();
    }
    return static_cast<long long>(gone.size());
}

std::vector<cad::EntityPtr> Members(const cad::SelectionSetPtr& set) {
    const int count = set->Count();
    std::vector<cad::EntityPtr> members;
    members.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) members.push_back(set->Item(i));
    return members;
}

cad::FilterValues CircleFilter(double radius) { return {QStringLiteral("Circle"), radius}; }

}  // namespace

Frm중복선삭제::Frm중복선삭제() : forms::ToolForm(QStringLiteral("Frm중복선삭제")) {
    setGeometryTwips({0, 0, 4500, 8850});
    MakeTitleStrip(QStringLiteral("제삭복중"));

    Frame종류 =
        forms::MakeFrame(this, QStringLiteral("Frame종류"), QStringLiteral("삭제할 객체 종류"), {360, 60, 3960, 660});
    OptLine = forms::MakeOption(Frame종류, QStringLiteral("OptLine"), QStringLiteral("Line"), {150, 300, 1100, 270});
    OptCircle = forms::MakeOption(Frame종류, QStringLiteral("OptCircle"), QStringLiteral("Circle"),
                                  {1300, 300, 1100, 270}, true);
    Opt배관 =
        forms::MakeOption(Frame종류, QStringLiteral("Opt배관"), QStringLiteral("배관기능"), {2500, 300, 1350, 270});

    Frame제원 =
        forms::MakeFrame(this, QStringLiteral("Frame제원"), QStringLiteral("원의 제원"), {360, 780, 3960, 1020});
    lbl원글자[0] =
        forms::MakeLabel(Frame제원, QStringLiteral("lbl원글자(0)"), QStringLiteral("반 지 름"), {150, 330, 1200, 270});
    Txt반지름 =
        forms::MakeTextBox(Frame제원, QStringLiteral("Txt반지름"), QStringLiteral("100"), {1400, 300, 2400, 300});
    lbl원글자[1] =
        forms::MakeLabel(Frame제원, QStringLiteral("lbl원글자(1)"), QStringLiteral("중심간격"), {150, 660, 1200, 270});
    Txt중심간격 =
        forms::MakeTextBox(Frame제원, QStringLiteral("Txt중심간격"), QStringLiteral("0"), {1400, 630, 2400, 300});

    Frame배관기능 =
        forms::MakeFrame(this, QStringLiteral("Frame배관기능"), QStringLiteral("배관기능"), {360, 1860, 3960, 1350});
    Lbl배관글자[0] = forms::MakeLabel(Frame배관기능, QStringLiteral("Lbl배관글자(0)"), QStringLiteral("반 지 름"),
                                      {150, 330, 1200, 270});
    Txt배관반지름 = forms::MakeTextBox(Frame배관기능, QStringLiteral("Txt배관반지름"), QStringLiteral("100"),
                                       {1400, 300, 2400, 300});
    Lbl배관글자[1] = forms::MakeLabel(Frame배관기능, QStringLiteral("Lbl배관글자(1)"), QStringLiteral("글자크기"),
                                      {150, 660, 1200, 270});
    Txt글자크기 =
        forms::MakeTextBox(Frame배관기능, QStringLiteral("Txt글자크기"), QStringLiteral("500"), {1400, 630, 2400, 300});
    Lbl배관글자[2] = forms::MakeLabel(Frame배관기능, QStringLiteral("Lbl배관글자(2)"), QStringLiteral("글자위치"),
                                      {150, 990, 1200, 270});
    Txt글자위치 = forms::MakeTextBox(Frame배관기능, QStringLiteral("Txt글자위치"), QStringLiteral("0,200"),
                                     {1400, 960, 2400, 300});

    Frame조건 =
        forms::MakeFrame(this, QStringLiteral("Frame조건"), QStringLiteral("조    건"), {360, 3270, 3960, 2460});
    const PipeSizeThresholds defaults;
    for (int i = 0; i < PipeSizeThresholds::Rows; ++i) {
        const double top = 300 + i * 300.0;
        const auto row = static_cast<std::size_t>(i);
        Txt글자[row] = forms::MakeTextBox(Frame조건, QStringLiteral("Txt글자(%1)").arg(i), defaults.labels[row],
                                          {150, top, 1700, 285});
        Txt개수[row] = forms::MakeTextBox(Frame조건, QStringLiteral("Txt개수(%1)").arg(i), defaults.limits[row],
                                          {2100, top, 1700, 285});
    }

    MakeCmd확인(QStringLiteral("객체선택"), {360, 5850, 1920, 390});
    MakeCmd취소({2400, 5850, 1920, 390});
    MakePic도움말({360, 6360, 3960, 2370},
                  {QStringLiteral("도움말"), QStringLiteral("같은 길이와 방향으로 중복된"),
                   QStringLiteral("선을 찾아 삭제함"), QStringLiteral("같은 반지름의 원 중에서 중심이"),
                   QStringLiteral("주어진 간격보다 가까운 원을 삭제함"), QStringLiteral("배관기능은 원의 개수를 세어"),
                   QStringLiteral("개수에 따른 글자를"), QStringLiteral("주어진 위치에 씀")});

    for (QRadioButton* option : {OptLine, OptCircle, Opt배관}) forms::OnChosen(option, [this] { OptLine_Click(); });
}

void Frm중복선삭제::Form_Load() { OptLine_Click(); }

void Frm중복선삭제::OptLine_Click() {
    const bool circle = OptCircle->isChecked();
    const bool pipe = Opt배관->isChecked();
    Frame제원->setEnabled(circle);
    for (QWidget* control : std::initializer_list<QWidget*>{Txt반지름, Txt중심간격, lbl원글자[0], lbl원글자[1]})
        control->setEnabled(circle);
    Frame배관기능->setEnabled(pipe);
    Frame조건->setEnabled(pipe);
    for (QWidget* control : std::initializer_list<QWidget*>{Txt배관반지름, Txt글자크기, Txt글자위치, Lbl배관글자[0],
                                                            Lbl배관글자[1], Lbl배관글자[2]})
        control->setEnabled(pipe);
    for (int i = 0; i < PipeSizeThresholds::Rows; ++i) {
        Txt글자[static_cast<std::size_t>(i)]->setEnabled(pipe);
        Txt개수[static_cast<std::size_t>(i)]->setEnabled(pipe);
    }
}

PipeSizeThresholds Frm중복선삭제::Thresholds() const {
    PipeSizeThresholds table;
    for (std::size_t i = 0; i < PipeSizeThresholds::Rows; ++i) {
        table.labels[i] = Txt글자[i]->text();
        table.limits[i] = Txt개수[i]->text();
    }
    return table;
}

void Frm중복선삭제::Cmd확인_Click() {
    if (OptLine->isChecked())
        RemoveDuplicateLines();
    else if (OptCircle->isChecked())
        RemoveDuplicateCircles();
    else if (Opt배관->isChecked())
        LabelPipeSizeByCount();
}

// An empty pick leaves the picked set for the next selection to delete; a failure takes it away.
void Frm중복선삭제::RemoveDuplicateLines() {
    forms::ActionOptions options;
    options.keptOnSuccess = {host::ScratchSetName};
    RunGeometryAction(
        this, {},
        [] {
            const auto set = host::SelectOnScreenInto(host::ScratchSetName, {0}, {QStringLiteral("LINE")});
            if (set->Count() < 1) return;
            const std::vector<cad::EntityPtr> members = Members(set);
            std::vector<LineEnds> lines;
            lines.reserve(members.size());
            for (const cad::EntityPtr& member : members) {
                const auto line = cad::entityAs<cad::Line>(member);
                lines.push_back({line->StartPoint(), line->EndPoint()});
            }
            const long long count = EraseMarked(set, members, FindDuplicateLines(lines));
            host::DeleteSelectionSetIfExists(host::ScratchSetName);
            SetPaletteMessage(host::FormatByPattern(count, QStringLiteral(" 0개 삭제")));
            host::BringHostToFront();
        },
        options);
}

void Frm중복선삭제::RemoveDuplicateCircles() {
    const double r = host::ParseLeadingNumber(Txt반지름->text());
    const double d = host::ParseLeadingNumber(Txt중심간격->text());
    forms::ActionOptions options;
    options.keptOnSuccess = {host::ScratchSetName};
    RunGeometryAction(
        this, {},
        [r, d] {
            const auto set = host::SelectOnScreenInto(host::ScratchSetName, {0, 40}, CircleFilter(r));
            if (set->Count() < 1) return;
            const std::vector<cad::EntityPtr> members = Members(set);
            std::vector<cad::Point3> centres;
            centres.reserve(members.size());
            for (const cad::EntityPtr& member : members)
                centres.push_back(cad::entityAs<cad::Circle>(member)->Center());
            const long long count = EraseMarked(set, members, FindDuplicateCircles(centres, d));
            host::DeleteSelectionSetIfExists(host::ScratchSetName);
            SetPaletteMessage(host::FormatByPattern(count, QStringLiteral(" 0개 삭제")));
        },
        options);
}

void Frm중복선삭제::LabelPipeSizeByCount() {
    const double r = host::ParseLeadingNumber(Txt배관반지름->text());
    const double h = host::ParseLeadingNumber(Txt글자크기->text());
    const PipeSizeThresholds table = Thresholds();
    std::pair<double, double> offset;
    const auto check = [this, &offset] {
        const auto parsed = ParseLabelOffset(Txt글자위치->text());
        if (!parsed)
            return RefuseInput(QStringLiteral("글자위치를 0,200 처럼 X,Y 로 입력하시오.    "),
                               QStringLiteral("글자위치 입력오류"));
        offset = *parsed;
        return true;
    };
    forms::ActionOptions options;
    options.keptOnSuccess = {host::ScratchSetName};
    RunGeometryAction(
        this, check,
        [&] {
            const auto set = host::SelectOnScreenInto(host::ScratchSetName, {0, 40}, CircleFilter(r));
            const cad::Point3 p = host::Doc().Utility()->GetPoint(QStringLiteral("\n글자의 삽입점을 클릭하시오: "));
            const long long n = set->Count();
            if (n < 1) return;
            const std::optional<int> row = table.RowFor(n);
            if (!row) return;
            const cad::Point3 at{p.x + offset.first, p.y + offset.second, p.z};
            const auto label = AddModelText(table.labels[static_cast<std::size_t>(*row)], at, h);
            label->setHorizontalAlignment(cad::HorizontalCenter);
            label->setTextAlignmentPoint(at);
            label->Update();
            SetPaletteMessage(QStringLiteral(" 선택수:") + host::FormatGeneralSigned(static_cast<std::int64_t>(n)));
            host::DeleteSelectionSetIfExists(host::ScratchSetName);
        },
        options);
}

}  // namespace geometry
