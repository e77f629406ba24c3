// The palette's list fillers and the refresh protocol of the tool windows that use them.

#include "forms/PaletteFillers.h"

#include "forms/HandlerGuard.h"
#include "forms/ShowToolForm.h"
#include "host/HostState.h"
#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace {

// Tool windows as small as the fillers need: the contract's strip and Cancel, and the lists.
class StyleWindow : public forms::ToolForm {
public:
    StyleWindow() : forms::ToolForm(QStringLiteral("Frm글자스타일")) {
        setGeometryTwips({0, 0, 2655, 2000});
        MakeTitleStrip(QStringLiteral("일타스"));
        Cbo스타일 = new QComboBox(this);
        Cbo스타일->setObjectName(QStringLiteral("Cbo스타일"));
        Cbo스타일->setEditable(true);
        Place(Cbo스타일, {420, 300, 1800, 300});
        MakeCmd취소({1560, 1000, 1095, 315});
    }
    QComboBox* Cbo스타일;
};

class BlockWindow : public forms::ToolForm {
public:
    BlockWindow() : forms::ToolForm(QStringLiteral("Frm필터Block")) {
        setGeometryTwips({0, 0, 2655, 2000});
        MakeTitleStrip(QStringLiteral("럭블"));
        Cbo블럭이름 = new QComboBox(this);
        Cbo블럭이름->setObjectName(QStringLiteral("Cbo블럭이름"));
        MakeCmd취소({1560, 1000, 1095, 315});
    }
    QComboBox* Cbo블럭이름;
};

class LayerWindow : public forms::ToolForm {
public:
    LayerWindow() : forms::ToolForm(QStringLiteral("Frm필터Layer")) {
        setGeometryTwips({0, 0, 2655, 2000});
        MakeTitleStrip(QStringLiteral("어이레"));
        Cbo레이어 = new QComboBox(this);
        Cbo레이어->setObjectName(QStringLiteral("Cbo레이어"));
        MakeCmd취소({1560, 1000, 1095, 315});
    }
    QComboBox* Cbo레이어;
};

class TickWindow : public forms::ToolForm {
public:
    TickWindow() : forms::ToolForm(QStringLiteral("Frm철근표시")) {
        setGeometryTwips({0, 0, 2655, 2000});
        MakeTitleStrip(QStringLiteral("시표"));
        Cbo표시레이어 = new QComboBox(this);
        Cbo표시레이어->setObjectName(QStringLiteral("Cbo표시레이어"));
        Cbo선택레이어 = new QComboBox(this);
        Cbo선택레이어->setObjectName(QStringLiteral("Cbo선택레이어"));
        MakeCmd취소({1560, 1000, 1095, 315});
    }
    QComboBox* Cbo표시레이어;
    QComboBox* Cbo선택레이어;
};

class LineLengthWindow : public forms::ToolForm {
public:
    LineLengthWindow() : forms::ToolForm(QStringLiteral("frm선길이")) {
        setGeometryTwips({0, 0, 2655, 2000});
        MakeTitleStrip(QStringLiteral("이길선"));
        Txt글자크기 = new QLineEdit(this);
        Txt글자크기->setObjectName(QStringLiteral("Txt글자크기"));
        Txt다른 = new QLineEdit(this);
        Txt다른->setObjectName(QStringLiteral("Txt다른"));
        MakeCmd취소({1560, 1000, 1095, 315});
    }
    QLineEdit* Txt글자크기;
    QLineEdit* Txt다른;
};

QStringList entries(const QComboBox& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.itemText(i);
    return texts;
}

class FillerTest : public testsupport::PaletteTest {
protected:
    cad::Document& doc() { return host::Doc(); }
    QWidget* button(const char* name) { return world.palette->Button(QString::fromUtf8(name)); }

    bool fillStyles(StyleWindow& form) {
        return forms::Cmd문자스타일_click(form, *form.Cbo스타일, doc(), button("Cmd문자스타일"));
    }
    bool fillLayers(LayerWindow& form) {
        return forms::Cmd필터Layer_Click(form, *form.Cbo레이어, doc(), button("Cmd필터Layer"));
    }
    bool fillTicks(TickWindow& form) {
        return forms::Cmd철근표시_Click(form, *form.Cbo표시레이어, *form.Cbo선택레이어, doc(), button("Cmd철근표시"));
    }
    // Where ShowToolForm puts a window's top: the palette's top plus its button's top.
    double topAt(const char* name) {
        return world.palette->PaletteGeometry().top() + ui::geometryTwips(button(name)).top();
    }
};

TEST_F(FillerTest, StyleListHoldsEveryStyleThenRefreshAndShowsTheCurrentStyle) {
    world.doc()->TextStyles()->Add(QStringLiteral("굴림"));
    world.doc()->TextStyles()->Add(QStringLiteral("ROMANS"));
    world.doc()->SetVariable(QStringLiteral("TEXTSTYLE"), QStringLiteral("ROMANS"));
    auto& form = forms::Forms().Get<StyleWindow>();

    ASSERT_TRUE(fillStyles(form));

    EXPECT_EQ(entries(*form.Cbo스타일), (QStringList{"Standard", "굴림", "ROMANS", "스타일 정보 갱신"}));
    EXPECT_EQ(form.Cbo스타일->currentText(), "ROMANS");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(forms::ToolWindows().CurrentToolForm, "Frm글자스타일");
    EXPECT_DOUBLE_EQ(form.Top(), topAt("Cmd문자스타일"));
    // The strip ran over the whole frame, one step per style, and is hidden again.
    EXPECT_NEAR(world.palette->ProgressWidth(), world.palette->ProgressFrameWidth(), 0.01);
    EXPECT_FALSE(world.palette->ProgressVisible());
}

TEST_F(FillerTest, StyleTextTheUserGaveIsKept) {
    auto& form = forms::Forms().Get<StyleWindow>();
    form.Cbo스타일->setEditText(QStringLiteral("MY"));
    ASSERT_TRUE(fillStyles(form));
    EXPECT_EQ(form.Cbo스타일->currentText(), "MY");
}

TEST_F(FillerTest, DrawingNumberStyleListFollowsTheSameRule) {
    auto& form = forms::Forms().Get<StyleWindow>();
    ASSERT_TRUE(forms::Cmd도면번호_Click(form, *form.Cbo스타일, doc(), button("Cmd도면번호")));
    EXPECT_EQ(entries(*form.Cbo스타일), (QStringList{"Standard", "스타일 정보 갱신"}));
    EXPECT_EQ(form.Cbo스타일->currentText(), "Standard");
    EXPECT_DOUBLE_EQ(form.Top(), topAt("Cmd도면번호"));
}

TEST_F(FillerTest, BlockListBeginsWithAllBlocksAndSkipsStarredNames) {
    auto blocks = world.doc()->Blocks();
    blocks->Add({0, 0, 0}, QStringLiteral("DOOR"));
    blocks->Add({0, 0, 0}, QStringLiteral("*U7"));
    blocks->Add({0, 0, 0}, QStringLiteral("WIN"));
    auto& form = forms::Forms().Get<BlockWindow>();

    ASSERT_TRUE(forms::Cmd필터Block_Click(form, *form.Cbo블럭이름, doc(), button("Cmd필터Block")));

    EXPECT_EQ(entries(*form.Cbo블럭이름), (QStringList{"모든 블럭", "DOOR", "WIN", "블럭 정보 갱신"}));
    EXPECT_DOUBLE_EQ(form.Top(), topAt("Cmd필터Block"));
    EXPECT_FALSE(world.palette->ProgressVisible());
}

TEST_F(FillerTest, OneLayerGivesTwoEntriesAndTheFirstIsSelected) {
    auto& form = forms::Forms().Get<LayerWindow>();
    ASSERT_TRUE(fillLayers(form));
    EXPECT_EQ(entries(*form.Cbo레이어), (QStringList{"0", "레이어 정보 갱신"}));
    EXPECT_EQ(form.Cbo레이어->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(form.Top(), topAt("Cmd필터Layer"));
}

TEST_F(FillerTest, FilledListIsNotReadAgainUntilTheRefreshItemIsChosen) {
    auto& form = forms::Forms().Get<LayerWindow>();
    ASSERT_TRUE(fillLayers(form));
    world.doc()->Layers()->Add(QStringLiteral("NEW"));
    form.Cbo레이어->setCurrentIndex(1);  // the user's choice stays too

    ASSERT_TRUE(fillLayers(form));
    EXPECT_EQ(entries(*form.Cbo레이어), (QStringList{"0", "레이어 정보 갱신"}));

    // Choosing an ordinary entry does nothing; choosing the refresh item reads the table again.
    form.Cbo레이어->setCurrentIndex(0);
    EXPECT_FALSE(forms::RefreshNameList(
        *form.Cbo레이어, forms::LayerRefreshItem, [&] { fillLayers(form); }, false));
    form.Cbo레이어->setCurrentIndex(1);
    EXPECT_TRUE(forms::RefreshNameList(
        *form.Cbo레이어, forms::LayerRefreshItem, [&] { fillLayers(form); }, false));
    EXPECT_EQ(entries(*form.Cbo레이어), (QStringList{"0", "NEW", "레이어 정보 갱신"}));
    EXPECT_EQ(form.Cbo레이어->currentIndex(), 0);
}

TEST_F(FillerTest, StyleRefreshSelectsFirstThenShowsCurrentStyleAndPlacesTheWindowAgain) {
    world.doc()->TextStyles()->Add(QStringLiteral("ROMANS"));
    auto& form = forms::Forms().Get<StyleWindow>();
    ASSERT_TRUE(fillStyles(form));
    world.doc()->TextStyles()->Add(QStringLiteral("GOTHIC"));
    world.doc()->SetVariable(QStringLiteral("TEXTSTYLE"), QStringLiteral("ROMANS"));
    form.setTop(9000);
    form.Cbo스타일->setCurrentIndex(form.Cbo스타일->count() - 1);

    ASSERT_TRUE(forms::RefreshNameList(
        *form.Cbo스타일, forms::StyleRefreshItem, [&] { fillStyles(form); }, true));

    EXPECT_EQ(entries(*form.Cbo스타일), (QStringList{"Standard", "ROMANS", "GOTHIC", "스타일 정보 갱신"}));
    EXPECT_EQ(form.Cbo스타일->currentIndex(), 0);
    EXPECT_EQ(form.Cbo스타일->currentText(), "ROMANS");
    EXPECT_DOUBLE_EQ(form.Top(), topAt("Cmd문자스타일"));
}

TEST_F(FillerTest, TickMarkerFillsBothLayerListsWithoutTheStrip) {
    world.doc()->Layers()->Add(QStringLiteral("BAR"));
    world.palette->SetProgressWidth(77);
    auto& form = forms::Forms().Get<TickWindow>();

    ASSERT_TRUE(fillTicks(form));

    const QStringList expected{"0", "BAR", "*정보갱신*"};
    EXPECT_EQ(entries(*form.Cbo표시레이어), expected);
    EXPECT_EQ(entries(*form.Cbo선택레이어), expected);
    EXPECT_DOUBLE_EQ(world.palette->ProgressWidth(), 77);
    EXPECT_DOUBLE_EQ(form.Top(), topAt("Cmd철근표시"));
}

TEST_F(FillerTest, TickMarkerRefreshRefillsOnlyTheChosenList) {
    auto& form = forms::Forms().Get<TickWindow>();
    ASSERT_TRUE(fillTicks(form));
    world.doc()->Layers()->Add(QStringLiteral("LATE"));
    form.Cbo선택레이어->setCurrentIndex(1);

    ASSERT_TRUE(forms::RefreshNameList(
        *form.Cbo선택레이어, forms::TickLayerRefreshItem, [&] { fillTicks(form); }, false));

    EXPECT_EQ(entries(*form.Cbo선택레이어), (QStringList{"0", "LATE", "*정보갱신*"}));
    EXPECT_EQ(entries(*form.Cbo표시레이어), (QStringList{"0", "*정보갱신*"}));
}

TEST_F(FillerTest, LineLengthShowsItsWindowAndFocusesTheHeightBox) {
    auto& form = forms::Forms().Get<LineLengthWindow>();
    form.Txt다른->setFocus();
    ASSERT_TRUE(forms::Cmd선길이_Click(form, form.Txt글자크기, button("Cmd선길이")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), form.Txt글자크기);
    EXPECT_DOUBLE_EQ(form.Top(), topAt("Cmd선길이"));
}

TEST_F(FillerTest, TableFailureEndsInTheGuardWithTheListUntouched) {
    world.doc()->Layers()->Add(QStringLiteral("A"));
    world.doc()->Layers()->Add(QStringLiteral("B"));
    auto& form = forms::Forms().Get<LayerWindow>();
    world.palette->SetTimer1Enabled(false);
    world.host->injectFault(QStringLiteral("Item"), cad::ErrorKind::HostBusy, 1);

    EXPECT_FALSE(forms::RunGuarded([&] { fillLayers(form); }));

    EXPECT_EQ(form.Cbo레이어->count(), 0);  // read again in full at the next opening
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->Message().isEmpty());

    ASSERT_TRUE(fillLayers(form));
    EXPECT_EQ(entries(*form.Cbo레이어), (QStringList{"0", "A", "B", "레이어 정보 갱신"}));
}

}  // namespace
