/*
 * Builds the tunnel section window and draws families of three-centred sections from its inputs.
 * Each of the three radius boxes may hold a range written with '~', and only then is that row's
 * step box enabled. On 작성 the texts are read, checked and turned into three whole ranges by
 * TunnelRanges. PlanTunnel then lays out every section around one picked point, and the select
 * lambda draws each section's lines, arcs and label, zooming to each section in turn and finally
 * to the whole plan.
 */
#include "civil/Frm터널단면.h"

#include "civil/HostFront.h"
#include "forms/FormControls.h"

#include "forms/ActionFrame.h"
#include "forms/HandlerGuard.h"
#include "forms/ProgressStrip.h"
#include "host/HostState.h"
#include "host/NewEntity.h"
#include "host/NumberText.h"
#include "platform/cad/Cad.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace civil {

namespace {

// The sketch above the inputs: crown and side arcs, the lining, the angle and the radii.
QPixmap TunnelSketch(QSize size) {
    // With a 330×180 pixmap the crown centre is at (165, 111.6), the crown radius ro is 90 and the
    // lining thickness t is 14.4.
    QPixmap pixmap(size);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    const QPointF c(w / 2, h * 0.62);
    const double ro = h * 0.5;
    const double t = h * 0.08;
    auto arc = [&](const QPointF& centre, double r, double from, double span, const QColor& colour) {
        p.setPen(QPen(colour, 1.5));
        // Qt arc angles are in sixteenths of a degree, measured counter-clockwise from three
        // o'clock, hence the ×16; an arc from 30 spanning 120 runs over the top from 30° to 150°.
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), static_cast<int>(from * 16),
                  static_cast<int>(span * 16));
    };
    arc(c, ro, 30, 120, Qt::white);
    arc(c, ro + t, 30, 120, Qt::green);
    // The side centres lie d = 0.35·ro from the crown centre along the 150° and 30° rays. With
    // radius ro − d, each side circle touches the crown circle from inside at the point where that
    // ray meets it, so each yellow arc starts or ends exactly at the crown arc's end.
    const double d = ro * 0.35;
    const QPointF left(c.x() + d * std::cos(150 * M_PI / 180), c.y() - d * std::sin(150 * M_PI / 180));
    const QPointF right(c.x() + d * std::cos(30 * M_PI / 180), c.y() - d * std::sin(30 * M_PI / 180));
    arc(left, ro - d, 150, 45, Qt::yellow);
    arc(right, ro - d, -15, 45, Qt::yellow);
    // Red rays from the centre to the two crown ends mark the angle α between them, 120° in this
    // picture.
    p.setPen(QPen(Qt::red, 1));
    p.drawLine(c, QPointF(c.x() + ro * std::cos(30 * M_PI / 180), c.y() - ro * std::sin(30 * M_PI / 180)));
    p.drawLine(c, QPointF(c.x() + ro * std::cos(150 * M_PI / 180), c.y() - ro * std::sin(150 * M_PI / 180)));
    p.setPen(Qt::white);
    p.drawText(QPointF(c.x() - 8, c.y() - ro * 0.35), QStringLiteral("α°"));
    p.drawText(QPointF(c.x() + 6, c.y() - ro * 0.7), QStringLiteral("Ro"));
    p.drawText(QPointF(right.x() + 12, right.y() + 14), QStringLiteral("R₁"));
    p.setPen(Qt::green);
    p.drawText(QPointF(c.x() + ro * 0.62, c.y() - ro * 0.98), QStringLiteral("T"));
    p.drawText(QPointF(w - 26, c.y() + 10), QStringLiteral("R₂"));
    return pixmap;
}

}  // namespace

// Converts the degree angles to radians with TunnelPi, so 30 and 150 become about 0.524 and 2.618.
// The colour is cast to a 16-bit colour index and set on the new arc inside Finished, and then the
// arc is updated.
void DrawArcDegrees(double x, double y, double radius, double startDegrees, double endDegrees, int color) {
    auto arc = host::Finished(
        host::Doc().ModelSpace()->AddArc({x, y, 0}, radius, startDegrees * TunnelPi / 180, endDegrees * TunnelPi / 180),
        [&](cad::Arc& added) { added.setColor(static_cast<std::int16_t>(color)); });
    arc->Update();
}

// Lays out the sketch, then the dimensions frame with one row per radius (Ro, R₁, R₂ at 400-twip
// steps), then the buttons and help panel. The radius and step boxes take their initial texts from
// a default-constructed TunnelInputs.
Frm터널단면::Frm터널단면() : forms::ToolForm(QStringLiteral("Frm터널단면")) {
    setGeometryTwips({0, 0, 3900, 8280});
    MakeTitleStrip(QStringLiteral("면단널터"));
    Image1 = forms::MakeLabel(this, QStringLiteral("Image1"), QString(), {360, 60, 3300, 1800});

    Frame제원 =
        forms::MakeFrame(this, QStringLiteral("Frame제원"), QStringLiteral("단면 제원"), {360, 1920, 3300, 2340});
    forms::MakeLabel(Frame제원, QStringLiteral("Lbl두께"), QStringLiteral("T "), {120, 300, 420, 255});
    Txt두께 = forms::MakeTextBox(Frame제원, QStringLiteral("Txt두께"), QStringLiteral("300"), {600, 270, 1000, 300});
    forms::MakeLabel(Frame제원, QStringLiteral("Lbl사이각"), QStringLiteral("α°"), {120, 660, 420, 255});
    Txt사이각 =
        forms::MakeTextBox(Frame제원, QStringLiteral("Txt사이각"), QStringLiteral("120"), {600, 630, 1000, 300});
    const char* names[] = {"Ro", "R₁", "R₂"};
    const TunnelInputs defaults;
    for (int i = 0; i < 3; ++i) {
        const double top = 1020 + i * 400.0;
        forms::MakeLabel(Frame제원, QStringLiteral("Lbl반지름%1").arg(i), QString::fromUtf8(names[i]),
                         {120, top + 30, 420, 255});
        Txt반지름[i] = forms::MakeTextBox(Frame제원, QStringLiteral("Txt반지름%1").arg(i), defaults.radii[i],
                                          {600, top, 1300, 300});
        Lbl변화량[i] = forms::MakeLabel(Frame제원, QStringLiteral("Lbl변화량%1").arg(i), QStringLiteral("변화량"),
                                        {1960, top + 30, 620, 255});
        Txt반지름변화치[i] = forms::MakeTextBox(Frame제원, QStringLiteral("Txt반지름변화치%1").arg(i),
                                                defaults.steps[i], {2620, top, 560, 300});
        // Each radius box re-evaluates its own row whenever its text changes, through RunGuarded.
        connect(Txt반지름[i], &QLineEdit::textChanged, this,
                [this, i] { forms::RunGuarded([this, i] { Txt반지름_Change(i); }); });
    }

    MakeCmd확인(QStringLiteral("작성"), {360, 4380, 1560, 390});
    MakeCmd취소({2100, 4380, 1560, 390});
    MakePic도움말({360, 4920, 3300, 2940},
                  {QStringLiteral("도움말"), QStringLiteral("1. 타입별 터널단면을 자동으로 작성"),
                   QStringLiteral("사용법"), QStringLiteral("1. 적용할 Type 선택"), QStringLiteral("2. 터널 제원 입력"),
                   QStringLiteral("(Ro, R₁,R₂는 점차적 변화 가능)"), QStringLiteral("3. 작성버튼 클릭"),
                   QStringLiteral("4. 캐드화면의 한점 선택")});
    setCancelHides(true);
    // The sketch is painted once, at the label's size as it was created above.
    Image1->setPixmap(TunnelSketch(Image1->size()));
    // Runs every row's handler once, so the step boxes start enabled only for radii that already
    // hold a range.
    for (int i = 0; i < 3; ++i) Txt반지름_Change(i);
}

// A radius counts as a range when its text contains '~', for example 5000~5500; only then are that
// row's change label and step box enabled.
void Frm터널단면::Txt반지름_Change(int index) {
    const bool ranged = Txt반지름[index]->text().contains(u'~');
    Lbl변화량[index]->setEnabled(ranged);
    Txt반지름변화치[index]->setEnabled(ranged);
}

void Frm터널단면::Cmd취소_Click() { hide(); }

// Copies the raw texts only; parsing is left to TunnelInputsUsable, TunnelRanges and the readers
// used when drawing.
TunnelInputs Frm터널단면::Inputs() const {
    TunnelInputs inputs;
    inputs.thickness = Txt두께->text();
    inputs.angle = Txt사이각->text();
    for (int i = 0; i < 3; ++i) {
        inputs.radii[i] = Txt반지름[i]->text();
        inputs.steps[i] = Txt반지름변화치[i]->text();
    }
    return inputs;
}

// Release 15 and later zoom through the application object, while earlier releases zoom through
// the document's active viewport.
void Frm터널단면::ZoomWindow(const cad::Point3& first, const cad::Point3& second) {
    if (host::ReleaseNumber() >= 15) {
        host::App().ZoomWindow(first, second);
    } else {
        host::Doc().ActiveViewport()->ZoomWindow(first, second);
    }
}

void Frm터널단면::Cmd확인_Click() {
    const TunnelInputs inputs = Inputs();
    // Returns with nothing picked or drawn when TunnelInputsUsable rejects the inputs.
    if (!TunnelInputsUsable(inputs)) return;
    // Steps that would never end a range, and radii the host cannot draw, are refused before
    // anything is picked.
    const auto ranges = TunnelRanges(inputs);
    if (const auto* error = std::get_if<TunnelInputError>(&ranges)) {
        ui::MsgBox({.text = error->text, .title = error->title, .icon = ui::Icon::Critical});
        return;
    }
    // Past the error branch the variant holds the three whole ranges, with the crown first.
    const auto& whole = std::get<std::array<WholeRange, 3>>(ranges);
    const double thickness = host::ParseLeadingNumber(inputs.thickness);

    forms::SelectionAction action;
    action.options.selectionSets = {};
    // The strip is created inside the select lambda but owned by this method, which the lambda
    // captures by reference.
    std::unique_ptr<forms::ProgressStrip> progress;
    action.select = [&]() -> cad::SelectionSetPtr {
        const RadiusRange crown = ReadRadiusRange(inputs.radii[0]);
        // The strip counts one step per crown radius: 5000~5500 with a step of 100 gives (5500 −
        // 5000) / 100 + 1 = 6 steps. A radius that is not a range uses a step of 1.
        const double step = crown.ranged ? host::ParseLeadingNumber(inputs.steps[0]) : 1;
        progress = std::make_unique<forms::ProgressStrip>(static_cast<int>((crown.to - crown.from) / step + 1));
        // A non-positive angle is reset to 120 in the box itself, before TunnelAngle reads the
        // box; inputs.angle is not used here.
        if (host::ParseLeadingNumber(Txt사이각->text()) <= 0) Txt사이각->setText(QStringLiteral("120"));
        const double angle = TunnelAngle(Txt사이각->text());
        const cad::Point3 picked =
            host::Doc().Utility()->GetPoint(QStringLiteral("터널 단면을 작성할 한 점을 선택하시오. :"));
        const TunnelPlan plan = PlanTunnel(whole, thickness, angle, picked);
        auto space = host::Doc().ModelSpace();
        for (const TunnelSection& section : plan.sections) {
            // Each section advances the strip and zooms to its own frame before its entities are
            // added.
            progress->Step();
            ZoomWindow(section.zoomFrom, section.zoomTo);
            for (std::size_t i = 0; i < section.lines.size(); ++i) {
                auto line =
                    host::Finished(space->AddLine(section.lines[i].from, section.lines[i].to), [&](cad::Line& added) {
                        added.setColor(static_cast<std::int16_t>(section.lines[i].color));
                    });
                if (i == 1) line->Update();
            }
            for (const TunnelArc& arc : section.arcs)
                DrawArcDegrees(arc.center.x, arc.center.y, arc.radius, arc.startDegrees, arc.endDegrees, arc.color);
            // The label is inserted at the section centre, and that same point is set as its
            // alignment point after the alignments are changed.
            host::Finished(space->AddText(section.label, section.center, section.labelHeight), [&](cad::Text& label) {
                label.setHorizontalAlignment(1);
                label.setVerticalAlignment(3);
                label.setTextAlignmentPoint(section.center);
            });
        }
        // Ends zoomed on the plan's closing frame.
        ZoomWindow(plan.closingZoomFrom, plan.closingZoomTo);
        return nullptr;
    };
    forms::RunSelectionAction(this, std::move(action));
}

}  // namespace civil
