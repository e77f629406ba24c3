/*
 * Asks the host for a reference arc or circle, and asks again until the pick has every requested
 * member. It then measures the counter-clockwise span between two directions from the pick's
 * centre. Angles are first folded into [0, 2π).
 */
#include "geometry/ArcTools.h"

#include "forms/HandlerGuard.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/Utility.h"
#include "platform/ui/Dialogs.h"

#include <cmath>
#include <numbers>

namespace geometry {

namespace {

// fmod keeps the sign of its argument, so -π/2 stays -π/2; adding one full turn makes it 3π/2.
double Turned(double angle) {
    const double full = 2 * std::numbers::pi;
    double a = std::fmod(angle, full);
    if (a < 0) a += full;
    return a;
}

}  // namespace

cad::EntityPtr PickReferenceArc(const QStringList& members, bool rereadDocument) {
    for (;;) {
        host::BringHostToFront();
        host::BringHostToFront();
        if (rereadDocument) host::RereadAcadDoc();
        cad::EntityPtr picked;
        cad::Point3 at;
        try {
            host::Doc().Utility()->GetEntity(picked, at, QStringLiteral("원호를 선택하세요 : "));
        } catch (const cad::Error& error) {
            if (error.kind() == cad::ErrorKind::HostGone) throw;
            // The user's own end of the pick ends the tool without a word; a failure ends it
            // too, and is told.
            forms::ReportUnlessTheUsersAnswer(std::current_exception());
            return nullptr;
        }
        picked->Highlight(true);
        try {
            // Reading each member only tests that it exists, and the values are dropped. Error 438
            // falls through to the refusal, the un-highlight and another pass. Any other error
            // propagates with the pick still highlighted.
            for (const QString& member : members) (void)picked->Property(member);
            return picked;
        } catch (const cad::Error& error) {
            if (error.number() != 438) throw;
        }
        ui::MsgBox({.text = QStringLiteral("원호만을 선택하시오."),
                    .title = QStringLiteral("원호 선택 오류"),
                    .icon = ui::Icon::Information,
                    .buttons = ui::Buttons::OK});
        picked->Highlight(false);
    }
}

double ArcSpan(double firstAngle, double secondAngle, bool isArc, double arcStartAngle) {
    if (!isArc) return Turned(secondAngle - firstAngle);
    // Both directions are measured from the arc's start, so the order of the picks does not
    // matter. Example: start 270°, picks 350° and 10° give 80° and 100°, so the span is 20°. On a
    // circle the same picks give 20°, or 340° if reversed.
    return std::abs(Turned(secondAngle - arcStartAngle) - Turned(firstAngle - arcStartAngle));
}

}  // namespace geometry
