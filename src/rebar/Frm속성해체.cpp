/*
 * Builds the attribute window (a tag-name frame with two tag boxes, the OK and Cancel buttons and
 * a help picture) and, on OK, writes bubbles for picked block references. The user picks INSERTs
 * and then a point; in each block an attribute whose tag equals the mark box becomes a centred
 * text with a circle at the picked x, and one whose tag equals the diameter box becomes a text
 * kDiameterOffset to its right. Each block moves the row down by kRowSpacing, in the order of the
 * selection set.
 */
#include "rebar/Frm속성해체.h"

#include "forms/FormControls.h"

#include "forms/ActionFrame.h"
#include "host/AlignedText.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace rebar {

namespace {

const QStringList kHelpLines{"도움말", "속성으로 작성된 철근상", "세에서 철근번호와 직경", "을 축출하여 DIA 분석에",
                             "도움을 준다."};

}  // namespace

Frm속성해체::Frm속성해체() : forms::ToolForm(QStringLiteral("Frm속성해체")) {
    // The window's design size, in twips.
    setGeometryTwips({0, 0, 2700, 4200});
    MakeTitleStrip(QStringLiteral("체해성속"));

    FrameTagName =
        forms::MakeFrame(this, QStringLiteral("FrameTagName"), QStringLiteral("Tag Name"), {360, 60, 2220, 1080});
    Lbl철근번호 =
        forms::MakeLabel(FrameTagName, QStringLiteral("Lbl철근번호"), QStringLiteral("철근번호"), {120, 330, 900, 255});
    Txt철근번호 =
        forms::MakeTextBox(FrameTagName, QStringLiteral("Txt철근번호"), QStringLiteral("RN"), {1080, 300, 1020, 300});
    Lbl철근직경 =
        forms::MakeLabel(FrameTagName, QStringLiteral("Lbl철근직경"), QStringLiteral("철근직경"), {120, 690, 900, 255});
    Txt철근직경 =
        forms::MakeTextBox(FrameTagName, QStringLiteral("Txt철근직경"), QStringLiteral("DIA"), {1080, 660, 1020, 300});

    MakeCmd확인(QStringLiteral("블럭선택"), {360, 1260, 1050, 375});
    MakeCmd취소({1530, 1260, 1050, 375});
    MakePic도움말({360, 1800, 2220, 1800}, kHelpLines);
}

void Frm속성해체::Cmd확인_Click() {
    // The tag names are taken once, at the click.
    const QString markTag = Txt철근번호->text();
    const QString diameterTag = Txt철근직경->text();
    double pickedX = 0;
    cad::Point3 row;

    forms::SelectionAction action;
    action.select = [&] {
        // Codes 0 and 2 keep INSERTs of any block name.
        cad::SelectionSetPtr blocks = host::SelectOnScreenInto(host::ScratchSetName, {0, 2}, {"INSERT", "*"});
        // With no block picked no point is asked for, and the action gets the empty set.
        if (blocks->Count() == 0) return blocks;
        const cad::Point3 picked = host::AcadDoc()->Utility()->GetPoint();
        pickedX = picked.x;
        // The row starts at the picked point, at z 0.
        row = {picked.x, picked.y, 0};
        return blocks;
    };
    action.step = [&](const cad::EntityPtr& entity) {
        const auto block = cad::entityAs<cad::BlockReference>(entity);
        for (const auto& attribute : block->GetAttributes()) {
            const QString tag = attribute->TagString();
            if (tag == markTag) {
                // x is set again for each attribute, since a diameter attribute before it moved it
                // right.
                row.x = pickedX;
                host::AddTextMiddleCenter(attribute->TextString(), row, static_cast<float>(kTextHeight));
                // The circle shares the mark text's centre.
                host::AcadDoc()->ModelSpace()->AddCircle(row, kBubbleRadius);
            } else if (tag == diameterTag) {
                row.x = pickedX + kDiameterOffset;
                host::AddTextMiddleCenter(attribute->TextString(), row, static_cast<float>(kTextHeight));
            }
        }
        // The row moves down even for a block with no matching attribute, leaving a gap: from a
        // picked y of 1000 the rows stand at 1000, 500, 0.
        row.y -= kRowSpacing;
    };
    // The blocks are only read.
    action.options.updatesEach = false;
    forms::RunSelectionAction(this, std::move(action));
    // Every run ends with the window closed, also a cancelled pick or a failure on the way.
    Unload();
}

}  // namespace rebar
