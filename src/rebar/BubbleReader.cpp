/*
 * Reads a bar-mark bubble through crossing selections of the texts around its circle. ReadBubble
 * takes the circle's centre, reads the bar mark in the mark window and, only when a mark is found,
 * reads the diameter label in the label window turned by that mark's rotation. Each window is read
 * into a named selection set that SelectTextsInWindow recreates on every call, so a later read
 * under the same name replaces the earlier set.
 */
#include "rebar/BubbleReader.h"

#include "rebar/BubbleText.h"

#include "host/HostState.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"

#include <vector>

namespace rebar {

namespace {

// The windows are plan points; the selection takes 3D points, set at z 0.
cad::Point3 At(PlanPoint p) { return host::AtZeroZ(p); }

}  // namespace

cad::SelectionSetPtr SelectBubbles(const QString& setName, double radius) {
    // Filter codes 0 and 40 keep entities of type CIRCLE whose radius equals `radius`.
    return host::SelectOnScreenInto(setName, {0, 40}, {"CIRCLE", radius});
}

PlanPoint BubbleCentre(const cad::EntityPtr& bubble) { return host::CentreOf(bubble); }

cad::SelectionSetPtr SelectTextsInWindow(const Window2& window, const QString& setName) {
    // Deleting the old set first lets Add take the same name again.
    host::DeleteSelectionSetIfExists(setName);
    cad::SelectionSetPtr set = host::Doc().SelectionSets()->Add(setName);
    set->Select(cad::SelectCrossing, At(window.first), At(window.second), TextFilterCodes(), TextFilterValues());
    return set;
}

std::optional<MarkReading> ReadBarMark(PlanPoint centre, double radius, const QString& setName) {
    const cad::SelectionSetPtr set = SelectTextsInWindow(MarkWindow(centre, radius), setName);
    const int count = set->Count();
    // With no mark the label is never read.
    if (count == 0) return std::nullopt;
    MarkReading reading;
    // The rotation is that of the set's first text in the host's order, even when the mark is
    // joined from two texts.
    reading.rotation = host::RotationOf(set->Item(0));
    reading.mark = host::ReadBarMark(set);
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
        // A missing label leaves Diameter at "*".
        if (std::optional<QString> label = ReadDiameterLabel(reading.centre, radius, mark->rotation, labelSet))
            reading.Diameter = *label;
    }
    return reading;
}

std::shared_ptr<cad::BlockReference> InsertCheckMark(PlanPoint centre, double radius) {
    // The block goes on the top of the circle at a scale of a quarter of the radius.
    return host::InsertCheckMarkAt(CheckMarkPoint(centre, radius), CheckMarkScale(radius));
}

}  // namespace rebar
