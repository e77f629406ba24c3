/*
 * Tests the late-bound text member helpers. Each setter and getter pair must round-trip on a TEXT
 * and an MTEXT, and must fail as an unsupported member on an object without it. The fixture
 * connects and adds the style Narrow and the block MARK, so that StyleName and the block reference
 * have something to name. Each member is a lambda that writes and then reads back, so one loop
 * runs it over every kind of entity.
 */
#include "host/TextMembers.h"

#include "host/HostLink.h"
#include "platform/cad/Cad.h"
#include "support/HostWorld.h"

#include <gmock/gmock.h>

#include <functional>
#include <numbers>

using testsupport::HostTest;

namespace {

class TextMembers : public HostTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(host::ConnectToHost());
        world.doc()->TextStyles()->Add("Narrow");
        // InsertBlock in the test names MARK, so its definition must exist first.
        world.doc()->Blocks()->Add({0, 0, 0}, "MARK");
    }
};

// Every member on a text, a multi-line text and two objects that are no text: what is written
// is read back on both kinds of text; anything else fails as a late-bound call of a member the
// object lacks, except a block reference's rotation.
TEST_F(TextMembers, TextsReadAndWriteEveryMemberOtherObjectsFailNotSupported) {
    auto space = world.doc()->ModelSpace();
    const cad::EntityPtr text = space->AddText("A", {1, 2, 0}, 2.5);
    const cad::EntityPtr mtext = space->AddMText({3, 4, 0}, 20, "B");
    const cad::EntityPtr line = space->AddLine({0, 0, 0}, {10, 10, 0});
    const cad::EntityPtr block = space->InsertBlock({5, 5, 0}, "MARK", 1, 1, 1, 0);

    struct Member {
        const char* name;
        std::function<void(const cad::EntityPtr&)> writeAndReadBack;
    };
    // A quarter turn in radians; rotation is written and read in radians.
    const double quarter = std::numbers::pi / 2;
    const std::vector<Member> members{
        {"TextString",
         [](const cad::EntityPtr& e) {
             // Non-ASCII contents check that the string survives the round trip unchanged.
             host::SetTextStringOf(e, "새 글자");
             EXPECT_EQ(host::TextStringOf(e), "새 글자");
         }},
        {"Height",
         [](const cad::EntityPtr& e) {
             host::SetHeightOf(e, 4.0);
             EXPECT_DOUBLE_EQ(host::HeightOf(e), 4.0);
         }},
        {"StyleName",
         [](const cad::EntityPtr& e) {
             host::SetStyleNameOf(e, "Narrow");
             EXPECT_EQ(host::StyleNameOf(e), "Narrow");
         }},
        {"InsertionPoint",
         [](const cad::EntityPtr& e) {
             host::SetInsertionPointOf(e, {7, 8, 0});
             const cad::Point3 at = host::InsertionPointOf(e);
             EXPECT_DOUBLE_EQ(at.x, 7);
             EXPECT_DOUBLE_EQ(at.y, 8);
         }},
        {"Rotation",
         [quarter](const cad::EntityPtr& e) {
             host::SetRotationOf(e, quarter);
             EXPECT_DOUBLE_EQ(host::RotationOf(e), quarter);
         }},
    };

    for (const Member& member : members) {
        // The nested traces make a failure name both the member and the entity kind.
        SCOPED_TRACE(member.name);
        for (const cad::EntityPtr& kind : {text, mtext}) {
            SCOPED_TRACE(kind->EntityName().toStdString());
            member.writeAndReadBack(kind);
        }
        // The line lacks every member, so the setter throws before any read. The description must
        // end with the member's name.
        try {
            member.writeAndReadBack(line);
            ADD_FAILURE() << "a line has no " << member.name;
        } catch (const cad::Error& e) {
            EXPECT_EQ(e.kind(), cad::ErrorKind::NotSupported);
            EXPECT_EQ(e.description(),
                      QStringLiteral("Object doesn't support this property or method: ") + member.name);
        }
        // The block reference only has to throw some cad::Error. For Rotation the write succeeds,
        // but the read through the text getter throws.
        EXPECT_THROW(member.writeAndReadBack(block), cad::Error);
    }
    // The block reference turns; reading its rotation back is not a text member.
    host::SetRotationOf(block, quarter);
    // Reading through the block reference itself confirms that SetRotationOf did turn it.
    EXPECT_DOUBLE_EQ(std::static_pointer_cast<cad::BlockReference>(block)->Rotation(), quarter);
}

TEST_F(TextMembers, TheKindIsTheClassNameFromRelease15On) {
    // For a single-line text, EntityKindOf must give the class name AcDbText.
    const cad::EntityPtr text = world.doc()->ModelSpace()->AddText("A", {0, 0, 0}, 2.5);
    EXPECT_EQ(host::EntityKindOf(text), "AcDbText");
}

}  // namespace
