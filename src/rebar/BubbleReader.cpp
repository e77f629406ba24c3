#include "rebar/BubbleReader.h"

#include "rebar/BubbleText.h"

#include "host/HostState.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"

#include <vector>

namespace rebar {

namespace {

cad::Point3 At(PlanPoint p) { return {p.x, p.y, 0.0}; }

}  // namespace

const cad::FilterCodes& TextFilterCodes() {
    static const cad::FilterCodes codes{-4, 0, 0, -4};
    return codes;
}

const cad::FilterValues& TextFilterValues() {
    static const cad::FilterValues values{"<OR", "TEXT", "MTEXT", "OR>"};
    return values;
}

cad::SelectionSetPtr SelectBubbles(const QString& setName, double radius) {
    return host::SelectOnScreenInto(setName, {0, 40}, {"CIRCLE", radius});
}

PlanPoint BubbleCentre(const cad::EntityPtr& bubble) {
    cad::Point3 c;
    if (auto circle = cad::entityAs<cad::Circle>(bubble))
        c = circle->Center();
    else
        c = bubble->Property(QStringLiteral("Center")).toPoint();
    return {c.x, c.y};
}

void ZoomToBubbles(const cad::SelectionSetPtr& bubbles, double radius) {
    std::vector<PlanPoint> centres;
    for (int i = 0; i < bubbles->Count(); ++i) centres.push_back(BubbleCentre(bubbles->Item(i)));
    const Window2 w = ZoomWindowFor(centres, radius);
    if (host::ReleaseNumber() >= 15)
        host::App().ZoomWindow(At(w.first), At(w.second));
    else
        host::Doc().ActiveViewport()->ZoomWindow(At(w.first), At(w.second));
}

cad::SelectionSetPtr SelectTextsInWindow(const Window2& window, const QString& setName) {
    host::DeleteSelectionSetIfExists(setName);
    cad::SelectionSetPtr set = host::Doc().SelectionSets()->Add(setName);
    set->Select(cad::SelectCrossing, At(window.first), At(window.second), TextFilterCodes(), TextFilterValues());
    return set;
}

std::optional<MarkReading> ReadBarMark(PlanPoint centre, double radius, const QString& setName) {
    const cad::SelectionSetPtr set = SelectTextsInWindow(MarkWindow(centre, radius), setName);
    const int count = set->Count();
    if (count == 0) return std::nullopt;
    const cad::EntityPtr first = set->Item(0);
    MarkReading reading;
    reading.rotation = host::RotationOf(first);
    const QString firstText = host::TextStringOf(first);
    reading.mark = count >= 2 ? JoinBarMark(firstText, host::TextStringOf(set->Item(1))) : JoinBarMark(firstText, {});
    return reading;
}

std::optional<QString> ReadDiameterLabel(PlanPoint centre, double radius, double rotation, const QString& setName) {
    const cad::SelectionSetPtr set = SelectTextsInWindow(LabelWindow(centre, radius, rotation), setName);
    std::optional<QString> label;
    for (int i = 0; i < set->Count(); ++i)
        if (std::optional<QString> found = DiameterLabelOf(host::TextStringOf(set->Item(i)))) label = found;
    return label;
}

std::optional<BubbleReading> ReadBubble(const cad::EntityPtr& bubble, double radius, const QString& markSet,
                                        const QString& labelSet, bool withLabel) {
    BubbleReading reading;
    reading.centre = BubbleCentre(bubble);
    const std::optional<MarkReading> mark = ReadBarMark(reading.centre, radius, markSet);
    if (!mark) return std::nullopt;
    reading.Mark = mark->mark;
    if (withLabel) {
        if (std::optional<QString> label = ReadDiameterLabel(reading.centre, radius, mark->rotation, labelSet))
            reading.Diameter = *label;
    }
    return reading;
}

bool HasCheckMarkBlock() {
    const std::shared_ptr<cad::Blocks> blocks = host::Doc().Blocks();
    for (int i = 0; i < blocks->Count(); ++i)
        if (blocks->Item(i)->Name().compare(kCheckMarkBlockName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void DefineCheckMarkBlock() {
    const cad::BlockPtr block = host::Doc().Blocks()->Add({0, 0, 0}, kCheckMarkBlockName);
    for (const CheckMarkSolid& s : CheckMarkSolids()) {
        const auto solid = block->AddSolid(At(s.points[0]), At(s.points[1]), At(s.points[2]), At(s.points[3]));
        solid->setColor(static_cast<std::int16_t>(s.colour));
    }
}

std::shared_ptr<cad::BlockReference> InsertCheckMark(PlanPoint centre, double radius) {
    const cad::Point3 at = At(CheckMarkPoint(centre, radius));
    const double scale = CheckMarkScale(radius);
    const cad::BlockPtr space = host::Doc().ModelSpace();
    if (host::ReleaseNumber() >= 15) return space->InsertBlock(at, kCheckMarkInsertName, scale, scale, 1, 0);
    return space->InsertBlock(at, kCheckMarkInsertName, scale, scale, 0);
}

}  // namespace rebar
