/*
 * Lines picked texts up on the horizontal or vertical line through a picked base point, and sets
 * their justification from a 4×3 grid of options. The grid's radio buttons map by index onto
 * AlignmentGrid(). Each choice there carries both the MText attachment point and the single-line
 * text's vertical and horizontal alignment. The OK handler picks the texts, then the base point,
 * and suspends object snaps through a SnapGuard held in an optional. The step moves each text, and
 * finish restores the snaps.
 */
#include "text/Frm글자정렬.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "forms/SnapGuard.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/Utility.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/Text.h"
#include "text/TextActions.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <optional>

namespace text {

namespace {

// Casts the entity to the requested kind; otherwise it raises a NotSupported error through
// cad::fail that names the entity and the missing member.
template <class T>
T& asKind(const cad::EntityPtr& entity, const char* member) {
    if (auto typed = cad::entityAs<T>(entity)) return *typed;
    cad::fail(cad::ErrorKind::NotSupported, entity->EntityName() + QStringLiteral(" has no ") + QLatin1String(member));
}

}  // namespace

Frm글자정렬::Frm글자정렬() : forms::ToolForm(QStringLiteral("Frm글자정렬")) {
    setGeometryTwips({0, 0, 3000, 6300});
    MakeTitleStrip(QStringLiteral("렬정자글"));

    Frame정렬방법 =
        forms::MakeFrame(this, QStringLiteral("Frame정렬방법"), QStringLiteral("정렬 방법"), {360, 90, 2460, 690});
    Opt수평 =
        forms::MakeOption(Frame정렬방법, QStringLiteral("Opt수평"), QStringLiteral("수평정렬"), {150, 300, 1100, 270});
    Opt수직 = forms::MakeOption(Frame정렬방법, QStringLiteral("Opt수직"), QStringLiteral("수직정렬"),
                                {1290, 300, 1100, 270}, true);

    Frame정렬위치 = forms::MakeFrame(this, QStringLiteral("Frame정렬위치"), QStringLiteral("글자 정렬 위치"),
                                     {360, 870, 2460, 1740});
    // Row labels run top to bottom and column labels left to right; a button's index is r*3+c, so
    // row 1, column 2 is index 5.
    const QStringList rows{QStringLiteral("맨위"), QStringLiteral("중심"), QStringLiteral("기준"),
                           QStringLiteral("아래")};
    const QStringList columns{QStringLiteral("왼쪽"), QStringLiteral("중앙"), QStringLiteral("오른쪽")};
    for (int c = 0; c < 3; ++c)
        forms::MakeLabel(Frame정렬위치, QStringLiteral("Lbl열%1").arg(c), columns[c], {900.0 + 480 * c, 270, 480, 240});
    for (int r = 0; r < 4; ++r) {
        forms::MakeLabel(Frame정렬위치, QStringLiteral("Lbl행%1").arg(r), rows[r], {150, 570.0 + 270 * r, 600, 240});
        for (int c = 0; c < 3; ++c) {
            const AlignmentChoice& choice = AlignmentGrid()[r * 3 + c];
            GridOptions[r * 3 + c] =
                forms::MakeOption(Frame정렬위치, QLatin1String(choice.optionName), QString(),
                                  {990.0 + 480 * c, 555.0 + 270 * r, 270, 270}, IsLeftBaseline(choice));
        }
    }

    MakeCmd확인(QStringLiteral("글자선택"), {360, 2730, 1185, 390});
    MakeCmd취소({1635, 2730, 1185, 390});
    MakePic도움말({360, 3300, 2460, 1920},
                  {QStringLiteral("도움말"), QStringLiteral("캐드화면내 선택된 글자의"),
                   QStringLiteral("수평, 수직정렬"), QStringLiteral("사용법"),
                   QStringLiteral("1. 정렬방법 및 위치 선택"), QStringLiteral("2. 글자선택 버튼 클릭"),
                   QStringLiteral("3. 캐드화면의 문자 선택"), QStringLiteral("4. 정렬할 기준점 선택")});
}

const AlignmentChoice& Frm글자정렬::Choice() const {
    for (std::size_t i = 0; i < GridOptions.size(); ++i)
        if (GridOptions[i]->isChecked()) return AlignmentGrid()[i];
    // With no grid option checked, the choice named Opt00 is used.
    return AlignmentChoiceNamed(QStringLiteral("Opt00"));
}

void Frm글자정렬::Cmd확인_Click() {
    const bool horizontal = Opt수평->isChecked();
    const AlignmentChoice& choice = Choice();
    cad::Point3 base;
    // Held in an optional, so snaps are suspended only once a base point is given and there are
    // texts; finish restores them only if they were suspended.
    std::optional<forms::SnapGuard> snaps;

    forms::SelectionAction action;
    action.select = [&] {
        cad::SelectionSetPtr texts = host::SelectTextsOnScreen();
        // The base point is picked with the user's running object snaps; they are suspended
        // only while the texts move. A base point the user does not give (Esc, Enter) ends the
        // action without a word; a failure ends it too, and is told.
        try {
            base = host::Doc().Utility()->GetPoint(BasePointPrompt);
        } catch (const cad::Error&) {
            forms::ReportUnlessTheUsersAnswer(std::current_exception());
            return cad::SelectionSetPtr();
        }
        if (texts->Count() >= 1) snaps.emplace(host::AcadDoc());
        return texts;
    };
    action.step = [&](const cad::EntityPtr& entity) {
        const cad::Point3 at = host::InsertionPointOf(entity);
        cad::Point3 target = base;
        // Horizontal keeps each text's x and takes the base y; vertical keeps y and takes the base
        // x. With base (10,20) and a text at (3,7), horizontal gives (3,20) and vertical gives
        // (10,7).
        if (horizontal)
            target.x = at.x;
        else
            target.y = at.y;
        // MText gets only an attachment point; other texts get both alignments.
        if (host::EntityKindOf(entity) == QLatin1String("AcDbMText")) {
            asKind<cad::MText>(entity, "AttachmentPoint").setAttachmentPoint(choice.attachmentPoint);
        } else {
            auto& single = asKind<cad::Text>(entity, "VerticalAlignment");
            single.setVerticalAlignment(choice.verticalAlignment);
            single.setHorizontalAlignment(choice.horizontalAlignment);
            // Left-baseline texts keep their alignment point; every other justification also takes
            // the target as its alignment point.
            if (!IsLeftBaseline(choice)) single.setTextAlignmentPoint(target);
        }
        // The insertion point is written after the justification.
        host::SetInsertionPointOf(entity, target);
    };
    action.finish = [&] {
        if (snaps) snaps->Restore();
    };
    RunTextAction(this, std::move(action), 1);
}

}  // namespace text
