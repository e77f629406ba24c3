// The filter and layer tabs' buttons as the palette wires them: the one-click rule, the list
// fillers with their refresh items, the style window's own list and the inspector button.

#include "filters/FrmProperty.h"
#include "filters/Frm레이어Off.h"
#include "filters/Frm필터Block.h"
#include "filters/Frm필터Layer.h"
#include "filters/Frm필터Point.h"
#include "filters/Frm필터Style.h"
#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

using namespace filters;

// Fixture for clicking palette buttons by name; setHelp sets the palette's help check box the way
// a user would.
class FiltersPaletteRowsTest : public testsupport::PaletteTest {
protected:
    QStringList entries(QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    void setHelp(int value) { world.palette->SetCheckValue(world.palette->Chk도움말, value); }
};

TEST_F(FiltersPaletteRowsTest, OneClickButtonsRunAtOnceWithHelpOffAndShowTheWindowWithItOn) {
    auto point = world.doc()->ModelSpace()->AddPoint({1, 1, 0});
    auto line = world.doc()->ModelSpace()->AddLine({0, 0, 0}, {1, 0, 0});
    setHelp(0);
    // The window pick is queued before the click because, with help off, the Point button runs the
    // action at once without showing its window.
    world.script().window({-5, -5, 0}, {5, 5, 0}).enter();
    ASSERT_TRUE(world.palette->Click("Cmd필터Point"));
    EXPECT_EQ(world.doc()->previousSelection(), std::vector<cad::EntityPtr>{point});
    EXPECT_FALSE(forms::Forms().IsLoaded("Frm필터Point"));
    EXPECT_NE(forms::ToolWindows().CurrentToolForm, "Frm필터Point");

    setHelp(1);
    const auto asked = world.script().requests().size();
    // With help on, the one-click button only shows its window: no new request goes to the script
    // and layer 0 stays on.
    ASSERT_TRUE(world.palette->Click("CmdOff"));
    auto* off = forms::Forms().Find<Frm레이어Off>();
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(off->isVisible());
    EXPECT_EQ(world.script().requests().size(), asked);
    EXPECT_TRUE(world.doc()->Layers()->Item("0")->LayerOn());
    (void)line;
}

TEST_F(FiltersPaletteRowsTest, LayerListIsFilledByThePaletteAndItsRefreshItemReadsItAfresh) {
    world.doc()->Layers()->Add("A");
    ASSERT_TRUE(world.palette->Click("Cmd필터Layer"));
    auto& form = forms::Forms().Get<Frm필터Layer>();
    // The palette fills the list: layers in table order, then the refresh item, with "0" shown.
    EXPECT_EQ(entries(form.Cbo레이어), QStringList({"0", "A", "레이어 정보 갱신"}));
    EXPECT_EQ(form.Cbo레이어->currentText(), "0");
    EXPECT_TRUE(form.isVisible());

    world.doc()->Layers()->Add("B");
    // Index 2 is the refresh item; choosing it rereads the layers, so B appears, and the shown
    // text goes back to "0".
    form.Cbo레이어->setCurrentIndex(2);
    form.Cbo레이어_Click();
    EXPECT_EQ(entries(form.Cbo레이어), QStringList({"0", "A", "B", "레이어 정보 갱신"}));
    EXPECT_EQ(form.Cbo레이어->currentText(), "0");
}

TEST_F(FiltersPaletteRowsTest, LayerTabFilterButtonOpensTheLayerWindowAtTheFilterTabsButton) {
    ASSERT_TRUE(world.palette->Click("Cmd레이어의Filter"));
    auto& form = forms::Forms().Get<Frm필터Layer>();
    EXPECT_TRUE(form.isVisible());
    // The layer tab's button reuses the filter tab's Layer button as the current tool button.
    EXPECT_EQ(forms::ToolWindows().CurrentToolButton, world.palette->Button("Cmd필터Layer"));
}

TEST_F(FiltersPaletteRowsTest, BlockListBeginsWithAllBlocksSkipsStarNamesAndSelectsNothing) {
    world.doc()->Blocks()->Add({0, 0, 0}, "DOOR")->AddLine({0, 0, 0}, {1, 1, 0});
    world.doc()->Blocks()->Add({0, 0, 0}, "*U1")->AddLine({0, 0, 0}, {1, 1, 0});
    ASSERT_TRUE(world.palette->Click("Cmd필터Block"));
    auto& form = forms::Forms().Get<Frm필터Block>();
    // "*U1" starts with a star and is left out; "모든 블럭" comes first and the refresh item last.
    EXPECT_EQ(entries(form.Cbo블럭이름), QStringList({"모든 블럭", "DOOR", "블럭 정보 갱신"}));
    EXPECT_EQ(form.Cbo블럭이름->currentText(), "모든 블럭");

    world.doc()->Blocks()->Add({0, 0, 0}, "WIN")->AddLine({0, 0, 0}, {1, 1, 0});
    form.Cbo블럭이름->setCurrentIndex(2);
    form.Cbo블럭이름_Click();
    EXPECT_EQ(entries(form.Cbo블럭이름), QStringList({"모든 블럭", "DOOR", "WIN", "블럭 정보 갱신"}));
    EXPECT_EQ(form.Cbo블럭이름->currentText(), "모든 블럭");
}

TEST_F(FiltersPaletteRowsTest, StyleButtonFillsTheListAndKeepsItWhileTheWindowIsOnlyHidden) {
    ASSERT_TRUE(world.palette->Click("Cmd필터Style"));
    auto& form = forms::Forms().Get<Frm필터Style>();
    EXPECT_EQ(entries(form.Cbo스타일), QStringList({"Standard", "스타일 정보 갱신"}));
    EXPECT_EQ(form.Cbo스타일->currentText(), "Standard");
    EXPECT_TRUE(form.isVisible());
    // Cancel only hides the window, and with two entries the list counts as filled, so the second
    // click does not add NEW.
    form.Cmd취소_Click();
    world.doc()->TextStyles()->Add("NEW");
    ASSERT_TRUE(world.palette->Click("Cmd필터Style"));
    EXPECT_EQ(form.Cbo스타일->count(), 2);
}

TEST_F(FiltersPaletteRowsTest, PropertyButtonShowsTheInspector) {
    ASSERT_TRUE(world.palette->Click("CmdProperty"));
    // Find gives nullptr when the inspector was never created, hence the assert before isVisible.
    auto* form = forms::Forms().Find<FrmProperty>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
