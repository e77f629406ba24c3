#include "host/ExcelRule.h"
#include "civil/Frm강재료표.h"
#include "civil/Frm물성치.h"
#include "civil/Frm슈좌표.h"
#include "civil/Frm층따기.h"
#include "civil/Frm터널단면.h"
#include "civil/Frm홍수횡단.h"
#include "civil/frm가시설.h"

#include "platform/cad/Cad.h"
#include "platform/excel/Range.h"
#include "platform/excel/RunningInstance.h"
#include "support/PaletteWorld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

namespace civil {
namespace {

class CivilWindowsTest : public testsupport::PaletteTest {
protected:
    template <class T>
    std::vector<std::shared_ptr<T>> All() {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& e : world.doc()->modelSpaceEntities())
            if (auto typed = cad::entityAs<T>(e)) found.push_back(typed);
        return found;
    }
    std::vector<QString> TextStrings() {
        std::vector<QString> texts;
        for (const auto& t : All<cad::Text>()) texts.push_back(t->TextString());
        return texts;
    }
};

// ---- tunnel sections --------------------------------------------------------------------

TEST_F(CivilWindowsTest, TunnelDefaultsDrawSixSections) {
    auto& form = forms::Forms().Get<Frm터널단면>();
    world.script().point({0, 0, 0});
    form.Cmd확인_Click();
    EXPECT_EQ(All<cad::Arc>().size(), 6u * 36u);
    EXPECT_EQ(All<cad::Line>().size(), 12u);
    EXPECT_THAT(TextStrings(), ::testing::Contains(QString("R=6500")));
    const auto labels = All<cad::Text>();
    EXPECT_EQ(labels[0]->Height(), 450);
    EXPECT_EQ(labels[0]->VerticalAlignment(), 3);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_FALSE(form.Txt반지름변화치[0]->isEnabled() && form.Txt반지름[0]->text().indexOf('~') < 0);
}

TEST_F(CivilWindowsTest, TunnelRefusesAStepBelowOneAndMendsTheAngle) {
    auto& form = forms::Forms().Get<Frm터널단면>();
    form.Txt반지름변화치[1]->setText("0");
    form.Cmd확인_Click();
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_EQ(world.dialogs.messages()[0].title, "터널단면 입력오류");
    EXPECT_TRUE(world.doc()->modelSpaceEntities().empty());

    form.Txt반지름변화치[1]->setText("100");
    form.Txt반지름[0]->setText("6000");
    EXPECT_FALSE(form.Txt반지름변화치[0]->isEnabled());
    form.Txt사이각->setText("0");
    world.script().point({0, 0, 0});
    form.Cmd확인_Click();
    EXPECT_EQ(form.Txt사이각->text(), "120");
    EXPECT_EQ(All<cad::Arc>().size(), 36u);
}

TEST_F(CivilWindowsTest, TunnelCancelledPickDrawsNothing) {
    auto& form = forms::Forms().Get<Frm터널단면>();
    form.Cmd확인_Click();
    EXPECT_TRUE(world.doc()->modelSpaceEntities().empty());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
}

// ---- slope benching ---------------------------------------------------------------------

TEST_F(CivilWindowsTest, BenchingCutsStepsAndWritesTheArea) {
    world.doc()->SetVariable("OSMODE", 35);
    auto ground = world.doc()->ModelSpace()->AddLine({0, 8, 1}, {4, 0, 1});
    auto& form = forms::Forms().Get<Frm층따기>();
    form.Txt높이_토사->setText("0.5");
    world.script().select({ground});
    form.Cmd확인_Click();
    EXPECT_EQ(ground->StartPoint().z, 0);
    EXPECT_EQ(All<cad::Line>().size(), 1u + 8u);
    const auto texts = All<cad::Text>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->TextString(), "Area=4.00");
    EXPECT_EQ(texts[0]->InsertionPoint(), (cad::Point3{4, -0.5, 0}));
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), 35);
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

TEST_F(CivilWindowsTest, BenchingRefusesBadInputBeforePicking) {
    auto& form = forms::Forms().Get<Frm층따기>();
    form.Txt구배->setText("abc");
    form.Cmd확인_Click();
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_EQ(world.dialogs.messages()[0].title, "층따기 입력오류");
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

// ---- bearing table ----------------------------------------------------------------------

TEST_F(CivilWindowsTest, BearingTableFromSixPicks) {
    auto& form = forms::Forms().Get<Frm슈좌표>();
    EXPECT_EQ(form.Cbo자리수->currentText(), "0.000");
    form.Txt받침갯수->setText("6");
    for (int i = 0; i < 3; ++i) world.script().point({100.0 + 10 * i, 250, 0});
    for (int i = 0; i < 3; ++i) world.script().point({100.0 + 10 * i, 240, 0});
    world.script().point({0, 0, 0});
    form.Cmd확인_Click();
    const auto texts = TextStrings();
    // 6 rows of two coordinates, 3 distances, 3 headers; the temporary numbers are gone.
    EXPECT_EQ(texts.size(), 6u * 2 + 3 + 3);
    EXPECT_THAT(texts, ::testing::Contains(QString("250.000")));
    EXPECT_THAT(texts, ::testing::Contains(QString("Distance")));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QString("10.000")), 3);
    EXPECT_THAT(texts, ::testing::Not(::testing::Contains(QString("1"))));
    ASSERT_EQ(All<cad::Circle>().size(), 1u);
    EXPECT_EQ(All<cad::Circle>()[0]->Radius(), 0.125);
}

TEST_F(CivilWindowsTest, BearingCancelErasesTheNumbersAndShortCountsAreRefused) {
    auto& form = forms::Forms().Get<Frm슈좌표>();
    world.script().point({1, 1, 0}).point({2, 2, 0});
    form.Cmd확인_Click();
    EXPECT_TRUE(All<cad::Text>().empty());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    form.Txt받침갯수->setText("1");
    form.Cmd확인_Click();
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_EQ(world.dialogs.messages()[0].title, "받침갯수 입력오류");
    for (const char* height : {"", "abc", "0"}) {
        form.Txt글자크기->setText(height);
        form.Cmd확인_Click();
        EXPECT_EQ(world.dialogs.messages().back().text, "글자크기을 입력하시오.     ");
    }
    EXPECT_EQ(world.dialogs.messages().size(), 4u);
}

// ---- flood sections ---------------------------------------------------------------------

TEST_F(CivilWindowsTest, FloodSectionsInMultipleMode) {
    auto xl = std::make_shared<excel::Application>();
    xl->addWorkbook();
    excel::ScopedRunningInstance running(xl);
    // Two stations of before/after sections from B2.
    for (int station = 0; station < 2; ++station)
        for (int section = 0; section < 2; ++section)
            for (int row = 0; row < 3; ++row) {
                const int column = 2 + station * 4 + section * 2;
                xl->Cells(2 + row, column).setValue(row * 10);
                xl->Cells(2 + row, column + 1).setValue(section + row);
            }
    xl->Cells(2, 2).Select();
    auto& form = forms::Forms().Get<Frm홍수횡단>();
    form.Txt측점수->setText("2");
    form.Cbo홍수후색상->setCurrentIndex(7);
    form.Cbo홍수후색상_Click();
    world.script().point({100, 1000, 0});
    form.Cmd확인_Click();
    const auto polylines = All<cad::LWPolyline>();
    ASSERT_EQ(polylines.size(), 4u);
    EXPECT_EQ(polylines[0]->Color(), 1);
    EXPECT_EQ(polylines[1]->Color(), 8);
    EXPECT_THAT(polylines[0]->Coordinates(), ::testing::ElementsAre(100, 1000, 110, 1001, 120, 1002));
    EXPECT_THAT(polylines[3]->Coordinates(), ::testing::ElementsAre(100, 1501, 110, 1502, 120, 1503));
    EXPECT_EQ(xl->ActiveCell().Row(), 2);
    EXPECT_EQ(xl->ActiveCell().Column(), 2);
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

TEST_F(CivilWindowsTest, FloodSingleRowAndNoSpreadsheet) {
    auto& form = forms::Forms().Get<Frm홍수횡단>();
    {
        excel::ScopedRunningInstance none(nullptr);
        world.script().point({0, 0, 0});
        form.Cmd확인_Click();
        ASSERT_EQ(world.dialogs.messages().size(), 1u);
        EXPECT_EQ(world.dialogs.messages()[0].text, host::NoWorkbookMessage);
        // Told before the base point is asked for: the point is still to be given.
        EXPECT_EQ(world.script().pending(), 1u);
        EXPECT_TRUE(world.palette->Timer1Enabled());
        world.script().clear();
    }
    auto xl = std::make_shared<excel::Application>();
    xl->addWorkbook();
    excel::ScopedRunningInstance running(xl);
    xl->Cells(1, 1).setValue(5);
    xl->Cells(1, 1).Select();
    form.Opt단일->setChecked(true);
    world.script().point({0, 0, 0});
    form.Cmd확인_Click();
    EXPECT_TRUE(All<cad::LWPolyline>().empty());
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

// ---- retaining works and soil -----------------------------------------------------------

TEST_F(CivilWindowsTest, PileRunNeedsBasePointAndRockLines) {
    auto& form = forms::Forms().Get<frm가시설>();
    EXPECT_TRUE(form.Opt2단->isChecked());
    EXPECT_FALSE(world.doc()->GetVariable("USERS5").toText().isEmpty());
    form.Cmd말뚝작성_Click();
    EXPECT_EQ(world.dialogs.messages().back().text, "기준점을 먼저 선택하시오.");
    world.script().point({12.5, 100, 0});
    form.Cmd기준점_Click();
    EXPECT_EQ(form.Lbl기준X->text(), " 12.5");
    EXPECT_EQ(world.doc()->GetVariable("USERR3").toDouble(), 12.5);
    EXPECT_TRUE(form.isVisible());
    form.Cmd말뚝작성_Click();
    EXPECT_EQ(world.dialogs.messages().back().text, "암선을 먼저 선택하시오.");

    world.doc()->SetVariable("USERI5", 999);
    form.Txt말뚝간격1->setText("2.0");
    EXPECT_EQ(form.Txt말뚝간격->text(), "2.0");
    form.Txt사용본수->setText("2.9");
    form.Txt시작Km->setText("1");
    form.Txt시작m->setText("23.5");
    form.Cmd말뚝작성_Click();
    EXPECT_EQ(world.doc()->GetVariable("USERS2").toText(), "2.0");
    EXPECT_EQ(world.doc()->GetVariable("USERR1").toDouble(), 123.5);
    EXPECT_EQ(world.doc()->GetVariable("USERR5").toDouble(), 2);
    EXPECT_THAT(world.doc()->commandEntries(), ::testing::Contains(QString("(AcadQtb_Ga)")));
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

TEST_F(CivilWindowsTest, WaleRunByTier) {
    auto& form = forms::Forms().Get<frm가시설>();
    form.Opt1단->setChecked(true);
    form.Cmd띠장작성_Click();
    EXPECT_EQ(world.doc()->GetVariable("USERR2").toDouble(), 0.3);
    EXPECT_THAT(world.doc()->commandEntries(), ::testing::Contains(QString("(AcadQtb_Ea1)")));
}

TEST_F(CivilWindowsTest, SoilLabel) {
    auto& form = forms::Forms().Get<Frm물성치>();
    EXPECT_EQ(form.Lbl물성치->text(), "Ф = 36 ,  Ks = 2,749");
    form.Opt12N->setChecked(true);
    form.Opt12N_Click();
    EXPECT_EQ(form.Lbl물성치->text(), "Ф = 34 ,  Ks = 2,749");
    form.TxtN->setText("-5");
    EXPECT_EQ(form.Lbl물성치->text(), "Ф = 34 ,  Ks = 2,749");
}

}  // namespace
}  // namespace civil

namespace civil {
namespace {

TEST_F(CivilWindowsTest, CivilTabButtonsOpenTheirWindows) {
    world.palette->Button("Cmd강재료표")->click();
    auto* editor = forms::Forms().Find<Frm강재료표>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    world.palette->Button("Cmd물성치")->click();
    EXPECT_TRUE(forms::Forms().Get<Frm물성치>().isVisible());
    world.palette->Button("Cmd터널단면")->click();
    EXPECT_TRUE(forms::Forms().Get<Frm터널단면>().isVisible());
    world.palette->Button("Cmd층따기")->click();
    EXPECT_TRUE(forms::Forms().Get<Frm층따기>().isVisible());
    // The steel schedule stays open beside the tool windows.
    EXPECT_TRUE(editor->isVisible());
    for (const char* name : {"Cmd가시설", "Cmd슈좌표", "Cmd홍수횡단"})
        EXPECT_TRUE(world.palette->Button(name)->isEnabled());
}

}  // namespace
}  // namespace civil
