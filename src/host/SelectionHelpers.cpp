#include "host/SelectionHelpers.h"

#include "host/HostState.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/SelectionSets.h"

namespace host {

void DeleteSelectionSetIfExists(const QString& name) {
    // A set left behind by one failed call would make the next Add of its name fail, so a
    // failed attempt is made once more. That holds for "no such set" too: a refused look-up,
    // collection or delete can fail the same way while the set is still there.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Doc().SelectionSets()->Item(name)->Delete();
            return;
        } catch (const cad::Error&) {}
    }
}

cad::SelectionSetPtr SelectOnScreenInto(const QString& name, const cad::FilterCodes& codes,
                                        const cad::FilterValues& values) {
    DeleteSelectionSetIfExists(name);
    cad::SelectionSetPtr set = Doc().SelectionSets()->Add(name);
    set->SelectOnScreen(codes, values);
    return set;
}

cad::SelectionSetPtr SelectTextsOnScreen() {
    return SelectOnScreenInto(
        ScratchSetName, {-4, 0, 0, -4},
        {QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("MTEXT"), QStringLiteral("OR>")});
}

cad::SelectionSetPtr SelectPointsOnScreen() {
    return SelectOnScreenInto(ScratchSetName, {0}, {QStringLiteral("POINT")});
}

cad::SelectionSetPtr SelectPolylinesOnScreen() {
    return SelectOnScreenInto(ScratchSetName, {0}, {QStringLiteral("LWPolyLine")});
}

}  // namespace host
