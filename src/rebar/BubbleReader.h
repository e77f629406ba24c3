#pragma once

// The reading steps the rebar tools share: picking bubbles, zooming to them, reading a
// bubble's bar mark and diameter label, and the check-mark block that flags a bubble.
// They work on the active drawing as the tool action last read it (host::AcadDoc).

#include "rebar/BubbleGeometry.h"

#include "platform/cad/Cad.h"

#include <QString>

#include <optional>

namespace rebar {

// What a tool knows of one bubble; "*" means not found.
struct BubbleReading {
    PlanPoint centre;
    QString Mark = QStringLiteral("*");
    QString Diameter = QStringLiteral("*");
};

using host::TextFilterCodes;
using host::TextFilterValues;

// The user picks bubbles on screen: circles of radius `radius` only. The filled set stays in
// the drawing for the caller; an empty set is a valid result.
cad::SelectionSetPtr SelectBubbles(const QString& setName, double radius);

// The centre of a picked bubble.
PlanPoint BubbleCentre(const cad::EntityPtr& bubble);

using host::ZoomToBubbles;

// The texts of a crossing window, in the host's order, in a fresh set of that name (an old
// set of the name is deleted first).
cad::SelectionSetPtr SelectTextsInWindow(const Window2& window, const QString& setName);

// The bar mark and the rotation of its first text; nothing when the mark window is empty.
struct MarkReading {
    QString mark;
    double rotation = 0;
};
std::optional<MarkReading> ReadBarMark(PlanPoint centre, double radius, const QString& setName);

// The diameter label in the label window: the last qualifying text in the host's order wins.
std::optional<QString> ReadDiameterLabel(PlanPoint centre, double radius, double rotation, const QString& setName);

// A bubble read as every reader does it: centre, mark, and the label unless `withLabel` is
// false. Nothing when the bubble has no mark (the callers skip it).
std::optional<BubbleReading> ReadBubble(const cad::EntityPtr& bubble, double radius, const QString& markSet,
                                        const QString& labelSet, bool withLabel = true);

using host::DefineCheckMarkBlock;
using host::HasCheckMarkBlock;
using host::kCheckMarkBlockName;
using host::kCheckMarkInsertName;

// A check mark on top of the bubble, scaled by its radius; the definition must exist.
std::shared_ptr<cad::BlockReference> InsertCheckMark(PlanPoint centre, double radius);

}  // namespace rebar
