#include "files/Frm도면번호.h"

#include "host/Cp949File.h"
#include "platform/cad/Block.h"
#include "platform/cad/Blocks.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/TextStyles.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/Text.h"
#include "support/PaletteWorld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <numbers>

namespace {

using files::Frm도면번호;

class DrawingNumberRunTest : public testsupport::PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        auto block = world.doc()->Blocks()->Add({0, 0, 0}, "TB");
        block->AddLine({0, 0, 0}, {841, 0, 0});
        block->AddLine({841, 0, 0}, {841, 594, 0});
        block->AddLine({841, 594, 0}, {0, 594, 0});
        block->AddLine({0, 594, 0}, {0, 0, 0});
    }

    std::shared_ptr<cad::BlockReference> frame(double x, double y, double scale = 1, double rotation = 0) {
        return world.doc()->ModelSpace()->InsertBlock({x, y, 0}, "TB", scale, scale, scale, rotation);
    }

    Frm도면번호& form() { return forms::Forms().Get<Frm도면번호>(); }

    // Number 1 only: prefix, start, offset "10,5", height 4.
    Frm도면번호& numberOne(const QString& prefix, const QString& start) {
        Frm도면번호& f = form();
        f.Chk도번1->setChecked(true);
        f.Txt말머리1->setText(prefix);
        f.Txt증가숫자1->setText(start);
        f.Txt입력좌표1->setText("10,5");
        return f;
    }

    void run(const std::vector<cad::EntityPtr>& picked) {
        world.script().select(picked);
        form().Cmd확인_Click();
    }

    std::vector<std::shared_ptr<cad::Text>> texts() const {
        std::vector<std::shared_ptr<cad::Text>> found;
        for (const auto& e : world.doc()->modelSpaceEntities())
            if (auto t = std::dynamic_pointer_cast<cad::Text>(e); t && !t->isErased()) found.push_back(t);
        return found;
    }

    // Text content -> X of its point, in drawing order.
    std::vector<std::pair<QString, double>> written() const {
        std::vector<std::pair<QString, double>> out;
        for (const auto& t : texts()) out.emplace_back(t->TextString(), t->TextAlignmentPoint().x);
        return out;
    }

    void expectEndSteps() {
        EXPECT_TRUE(world.palette->Timer1Enabled());
        EXPECT_FALSE(world.palette->ProgressVisible());
        EXPECT_TRUE(form().isVisible());
        EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
        EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP1"), cad::Error);
        EXPECT_TRUE(QFile::exists(Frm도면번호::SettingsPath()));
    }
};

using Written = std::vector<std::pair<QString, double>>;

TEST_F(DrawingNumberRunTest, NumbersFramesLeftToRightAndAdvancesTheSeries) {
    auto a = frame(0, 0), b = frame(1000, 0), c = frame(500, 0);
    numberOne("D-", "009");
    run({a, b, c});
    EXPECT_EQ(written(), (Written{{"D-009", 10}, {"D-010", 510}, {"D-011", 1010}}));
    EXPECT_EQ(form().Txt증가숫자1->text(), "012");
    EXPECT_EQ(host::ReadCp949Lines(Frm도면번호::SettingsPath())[4], "012");
    expectEndSteps();
}

struct OrderCase {
    const char* option;
    const char* expected[3];
};

class DrawingNumberOrderTest : public DrawingNumberRunTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawingNumberOrderTest, FollowsTheDirection) {
    auto low = frame(0, 0), high = frame(0, 1000), middle = frame(0, 500);
    numberOne("", "1");
    form().findChild<QRadioButton*>(GetParam().option)->setChecked(true);
    run({low, high, middle});
    std::map<double, QString> byY;
    for (const auto& t : texts()) byY[t->TextAlignmentPoint().y - 5] = t->TextString();
    EXPECT_EQ(byY[0], GetParam().expected[0]);
    EXPECT_EQ(byY[500], GetParam().expected[1]);
    EXPECT_EQ(byY[1000], GetParam().expected[2]);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawingNumberOrderTest,
                         ::testing::Values(OrderCase{"Opt세로", {"3", "2", "1"}},
                                           OrderCase{"Opt세로2", {"1", "2", "3"}},
                                           OrderCase{"Opt가로", {"1", "3", "2"}}));  // equal X: picked order

TEST_F(DrawingNumberRunTest, EqualKeysKeepThePickedOrder) {
    auto first = frame(0, 0), second = frame(0, 1000);
    numberOne("", "1");
    run({second, first});
    std::map<double, QString> byY;
    for (const auto& t : texts()) byY[t->TextAlignmentPoint().y] = t->TextString();
    EXPECT_EQ(byY[1005], "1");
    EXPECT_EQ(byY[5], "2");
}

TEST_F(DrawingNumberRunTest, ScaledRotatedFrameGetsScaledOffsetsAlongTheDrawingAxes) {
    auto f = frame(100, 200, 100, std::numbers::pi / 2);
    Frm도면번호& w = numberOne("", "1");
    w.Txt정렬1->setText(" C ");
    run({f});
    const auto t = texts();
    ASSERT_EQ(t.size(), 1U);
    EXPECT_EQ(t[0]->TextAlignmentPoint(), cad::Point3(1100, 700, 0));
    EXPECT_EQ(t[0]->Height(), 400);
    EXPECT_EQ(t[0]->HorizontalAlignment(), 1);
    EXPECT_EQ(t[0]->VerticalAlignment(), 2);
    EXPECT_EQ(t[0]->Rotation(), 0);
}

TEST_F(DrawingNumberRunTest, OtherNumbersRotateAndTheSeriesAdvancesWithoutNumberOne) {
    auto a = frame(0, 0), b = frame(1000, 0);
    Frm도면번호& w = form();
    w.Txt증가숫자1->setText("5");
    w.Chk도번N[0]->setChecked(true);
    w.Txt증감N[0]->setText("1");
    w.Txt말머리N[0]->setText("N");
    w.Txt회전N[0]->setText("90");
    w.Txt정렬N[0]->setText("r");  // not turned to capitals by the run: left
    run({a, b});
    const auto t = texts();
    ASSERT_EQ(t.size(), 2U);
    EXPECT_EQ(t[0]->TextString(), "N6");
    EXPECT_EQ(t[1]->TextString(), "N7");
    EXPECT_DOUBLE_EQ(t[0]->Rotation(), 3.14159265358979 / 2);
    EXPECT_EQ(t[0]->HorizontalAlignment(), 0);
    EXPECT_EQ(w.Txt증가숫자1->text(), "7");
}

TEST_F(DrawingNumberRunTest, EmptyStartNumberWithPrefix) {
    auto a = frame(0, 0), b = frame(1000, 0), c = frame(2000, 0);
    numberOne("A-", "");
    run({a, b, c});
    EXPECT_EQ(written(), (Written{{"A-", 10}, {"A-1", 1010}, {"A-2", 2010}}));
}

TEST_F(DrawingNumberRunTest, SlotsWithoutUsableOffsetOrTextAreSkipped) {
    auto a = frame(0, 0);
    Frm도면번호& w = numberOne("", "1");
    w.Txt입력좌표1->setText(",5");
    w.Chk지정글->setChecked(true);
    w.Txt지정글[0]->setText("구조도");
    w.Txt입력좌표지정글[0]->setText("100,20");
    w.Txt정렬지정글->setText("R");
    run({a});
    const auto t = texts();
    ASSERT_EQ(t.size(), 1U);
    EXPECT_EQ(t[0]->TextString(), "구조도");
    EXPECT_EQ(t[0]->TextAlignmentPoint(), cad::Point3(100, 20, 0));
    EXPECT_EQ(t[0]->HorizontalAlignment(), 2);
    EXPECT_EQ(w.Txt증가숫자1->text(), "2");
}

TEST_F(DrawingNumberRunTest, MissingStyleIsReportedOncePerText) {
    auto a = frame(0, 0), b = frame(1000, 0);
    Frm도면번호& w = numberOne("", "1");
    w.Cbo스타일->setEditText("없는스타일");
    run({a, b});
    ASSERT_EQ(world.dialogs.messages().size(), 2U);
    EXPECT_EQ(world.dialogs.messages()[0].title, "스타일 에러");
    EXPECT_EQ(world.dialogs.messages()[0].text,
              "\r\n지정된 스타일이 없습니다.    \r\n\r\n현재 스타일로 글자가 쓰여졌습니다.  ");
    EXPECT_EQ(texts().size(), 2U);
    EXPECT_EQ(texts()[0]->StyleName(), world.doc()->GetVariable("TEXTSTYLE").toText());
}

TEST_F(DrawingNumberRunTest, ChosenStyleIsApplied) {
    world.doc()->TextStyles()->Add("굴림");
    auto a = frame(0, 0);
    numberOne("", "1").Cbo스타일->setEditText("굴림");
    run({a});
    EXPECT_EQ(texts()[0]->StyleName(), "굴림");
    EXPECT_TRUE(world.dialogs.messages().empty());
}

TEST_F(DrawingNumberRunTest, DeletionWindowsEraseOldTextsOfEachFrame) {
    auto space = world.doc()->ModelSpace();
    auto a = frame(0, 0), b = frame(1000, 0, 2);
    auto oldA = space->AddText("OLD", {700, 20, 0}, 5);
    auto oldB = space->AddText("OLD", {1000 + 1400, 40, 0}, 5);  // the window scaled by 2
    auto keep = space->AddText("KEEP", {300, 300, 0}, 5);
    auto mtext = space->AddMText({710, 50, 0}, 0, "M");
    Frm도면번호& w = form();
    w.Chk삭제영역->setChecked(true);
    w.Txt삭제영역[0]->setText("");
    w.Txt삭제영역[1]->setText("0,0~0,0");
    w.Txt삭제영역[2]->setText("650,0~840,80");
    run({a, b});
    EXPECT_TRUE(oldA->isErased());
    EXPECT_TRUE(oldB->isErased());
    EXPECT_TRUE(mtext->isErased());
    EXPECT_FALSE(keep->isErased());
    EXPECT_FALSE(a->isErased());
    expectEndSteps();
}

TEST_F(DrawingNumberRunTest, NothingSelectedStillRunsTheEndSteps) {
    frame(0, 0);
    numberOne("", "3");
    const QString before = world.palette->Message();
    world.script().escape();
    form().Cmd확인_Click();
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(form().Txt증가숫자1->text(), "3");
    expectEndSteps();
    EXPECT_EQ(world.palette->Message(), before);  // a cancelled pick is no fault
}

TEST_F(DrawingNumberRunTest, AFailedTextEndsTheRunThroughTheEndSteps) {
    auto a = frame(0, 0);
    numberOne("", "1").Txt글자크기1->setText("0");  // a height the host refuses
    const QString before = world.palette->Message();
    run({a});
    EXPECT_TRUE(texts().empty());
    EXPECT_NE(world.palette->Message(), before);
    expectEndSteps();
}

}  // namespace
