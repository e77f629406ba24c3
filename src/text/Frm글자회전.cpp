/*
 * Turns texts, multi-line texts and block references to the angle of a reference object. The
 * select step asks for a reference until ReferenceAngleOf yields an angle, then picks the objects
 * to turn into `turned`. The finish step sets that angle on each object. `angle` and `turned` are
 * shared by reference between the two steps, and a null `turned` makes the finish step do nothing.
 */
#include "text/Frm글자회전.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "platform/cad/Document.h"
#include "platform/cad/Entity.h"
#include "platform/cad/Error.h"
#include "platform/cad/Utility.h"
#include "text/ReferenceAngle.h"
#include "text/TextActions.h"

namespace text {

// An arc is measured from its start point to its end point, which gives its chord's direction. A
// text or block reference gives its stored rotation unchanged. Any other kind, multi-line texts
// included, gives no angle.
std::optional<double> ReferenceAngleOf(const cad::EntityPtr& reference) {
    const QString kind = host::EntityKindOf(reference);
    if (kind == QLatin1String("AcDbLine") || kind == QLatin1String("AcDbArc")) {
        const cad::Point3 start = reference->Property(QStringLiteral("StartPoint")).toPoint();
        const cad::Point3 end = reference->Property(QStringLiteral("EndPoint")).toPoint();
        return ReferenceLineAngle(start.x, start.y, end.x, end.y);
    }
    if (kind == QLatin1String("AcDbText") || kind == QLatin1String("AcDbBlockReference"))
        return reference->Property(QStringLiteral("Rotation")).toDouble();
    return std::nullopt;
}

Frm글자회전::Frm글자회전() : forms::ToolForm(QStringLiteral("Frm글자회전")) {
    setGeometryTwips({0, 0, 2700, 4500});
    MakeTitleStrip(QStringLiteral("전회자글"));

    MakeCmd확인(QStringLiteral("확  인"), {360, 120, 1035, 390});
    MakeCmd취소({1485, 120, 1035, 390});
    MakePic도움말({360, 690, 2160, 3120},
                  {QStringLiteral("도움말"), QStringLiteral("캐드화면내의 글자를"),
                   QStringLiteral("Line, Block, Text, Arc"), QStringLiteral("의 방향과 평행하게 회전"),
                   QStringLiteral("사용법"), QStringLiteral("1. Line, Block, Text "), QStringLiteral("또는 Arc를 선택"),
                   QStringLiteral("2. 회전하고 싶은 글자"), QStringLiteral("또는 블럭 선택"),
                   QStringLiteral("주의사항"), QStringLiteral("기존 Line, Text, Block, "),
                   QStringLiteral("Arc 의 각도로만 회전")});
}

void Frm글자회전::Cmd확인_Click() {
    double angle = 0;
    cad::SelectionSetPtr turned;

    forms::SelectionAction action;
    action.select = [&] {
        cad::Utility& utility = *host::Doc().Utility();
        // A reference the user does not give (Esc, Enter, a pick beside every object) ends the
        // action without a word; a failure ends it too, and is told.
        try {
            // The loop leaves only with an angle or by a thrown cad::Error; picking an object of
            // another kind just asks again.
            for (;;) {
                cad::EntityPtr reference;
                cad::Point3 pickedAt;
                utility.GetEntity(reference, pickedAt, ReferencePrompt);
                if (const std::optional<double> found = ReferenceAngleOf(reference)) {
                    angle = *found;
                    break;
                }
            }
        } catch (const cad::Error&) {
            forms::ReportUnlessTheUsersAnswer(std::current_exception());
            // Returning before `turned` is filled leaves it null, so the finish step turns
            // nothing.
            return cad::SelectionSetPtr();
        }
        // The same filter layout as the other pickers: -4 brackets an OR group of type names
        // matched by code 0.
        turned = host::SelectOnScreenInto(host::ScratchSetName, {-4, 0, 0, 0, -4},
                                          {QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("MTEXT"),
                                           QStringLiteral("INSERT"), QStringLiteral("OR>")});
        // The objects are turned in the finish step, without the progress strip.
        return cad::SelectionSetPtr();
    };
    action.finish = [&] {
        if (!turned) return;
        const int count = turned->Count();
        for (int i = 0; i < count; ++i) {
            const cad::EntityPtr entity = turned->Item(i);
            // Every object gets the same angle, whatever its own rotation was.
            host::SetRotationOf(entity, angle);
            entity->Update();
        }
    };
    RunTextAction(this, std::move(action), 1);
}

}  // namespace text
