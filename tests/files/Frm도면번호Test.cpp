#include "files/Frm도면번호.h"

#include "host/Cp949File.h"
#include "platform/cad/TextStyles.h"
#include "platform/ui/Twips.h"
#include "support/PaletteWorld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using files::Frm도면번호;

class DrawingNumberWindowTest : public testsupport::PaletteTest {
protected:
    Frm도면번호& form() { return forms::Forms().Get<Frm도면번호>(); }
    void writeSettings(const QStringList& lines) { host::WriteCp949Lines(Frm도면번호::SettingsPath(), lines); }
    static double groupHeight(const QGroupBox* g) { return ui::geometryTwips(g).height(); }
};

QStringList DefaultLines() {
    return {QStringLiteral("Pinmark 도번 Ini FIle...Programed By Tamo Quorbel"),
            "ver 1.6",
            " 0",
            "",
            "",
            "0,0",
            "4",
            "L",
            " 0",
            "",
            "",
            "0,0",
            "4",
            "L",
            "0",
            " 0",
            "",
            "",
            "0,0",
            "4",
            "L",
            "0",
            " 0",
            "",
            "",
            "0,0",
            "0,0",
            "4",
            "L",
            " 0",
            "0,0~0,0",
            "0,0~0,0",
            "0,0~0,0",
            "True",
            " 1",
            " 0",
            "",
            "",
            "0,0",
            "4",
            "L",
            "0"};
}

TEST_F(DrawingNumberWindowTest, WritesItsFortyTwoLinesInOrder) {
    Frm도면번호& f = form();
    EXPECT_EQ(f.Caption(), "자동 도면번호 입력");
    f.SaveDrawingNumberSettings();
    EXPECT_EQ(host::ReadCp949Lines(Frm도면번호::SettingsPath()), DefaultLines());

    f.Chk도번1->setChecked(true);
    f.Txt증가숫자1->setText("007");
    f.Txt증감N[2]->setText("3");
    f.Txt삭제영역[2]->setText("1,2~3,4");
    f.Opt세로2->setChecked(true);
    f.Txt회전N[0]->setText("90");
    f.SaveDrawingNumberSettings();
    const QStringList lines = host::ReadCp949Lines(Frm도면번호::SettingsPath());
    ASSERT_EQ(lines.size(), 42);
    EXPECT_EQ(lines[2], " 1");
    EXPECT_EQ(lines[4], "007");
    EXPECT_EQ(lines[32], "1,2~3,4");
    EXPECT_EQ(lines[33], "False");  // bottom to top is not kept
    EXPECT_EQ(lines[41], "3");
    EXPECT_FALSE(lines.contains("90"));
    // CR LF line ends, CP949 bytes.
    QFile file(Frm도면번호::SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(host::EncodeCp949(DefaultLines()[0]) + "\r\nver 1.6\r\n 1\r\n"));
}

TEST_F(DrawingNumberWindowTest, ReadsTheFileBackThroughTheHandlers) {
    QStringList lines = DefaultLines();
    lines[2] = " 1";      // Chk도번1
    lines[4] = "1010";    // Txt증가숫자1
    lines[8] = "1";       // Chk도번2 as a bare number
    lines[10] = "0000";   // Txt증가숫자2
    lines[14] = "5";      // Txt증감2
    lines[33] = "False";  // top to bottom
    lines[34] = " 0";     // not topmost
    writeSettings(lines);

    Frm도면번호& f = form();
    EXPECT_TRUE(f.Chk도번1->isChecked());
    EXPECT_TRUE(f.Chk도번N[0]->isChecked());
    EXPECT_NEAR(groupHeight(f.Frame[0]), 1575, 15);
    EXPECT_NEAR(groupHeight(f.Frame[1]), 1575, 15);
    EXPECT_NEAR(groupHeight(f.Frame[2]), 260, 15);
    // The difference line re-derives number 2 from number 1 and greys it.
    EXPECT_EQ(f.Txt증가숫자N[0]->text(), "1015");
    EXPECT_FALSE(f.Txt증가숫자N[0]->isEnabled());
    EXPECT_TRUE(f.Opt세로->isChecked());
    EXPECT_FALSE(f.Chk항상위->isChecked());
}

struct BadFileCase {
    const char* name;
    int line;  // 0-based line replaced
    const char* text;
    bool numberRead;  // whether Txt증가숫자1 (line 5) was applied
};

class DrawingNumberBadFileTest : public DrawingNumberWindowTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(DrawingNumberBadFileTest, KeepsWhatWasReadBeforeTheFault) {
    const BadFileCase& c = GetParam();
    QStringList lines = DefaultLines();
    lines[4] = "42";
    lines[5] = "7,7";
    lines[30] = "9,9~8,8";
    if (c.line >= 0) lines[c.line] = QString::fromUtf8(c.text);
    writeSettings(lines);
    Frm도면번호& f = form();
    EXPECT_EQ(f.Txt증가숫자1->text(), c.numberRead ? "42" : "");
    EXPECT_EQ(f.Txt삭제영역[0]->text(), "0,0~0,0");
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawingNumberBadFileTest,
                         ::testing::Values(BadFileCase{"ForeignVersion", 1, "Ver 1.6", false},
                                           BadFileCase{"CheckNotANumber", 8, "yes", true},
                                           BadFileCase{"CheckOutOfRange", 15, " 7", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A prefix longer than a text box's toolkit default is read whole and written back whole.
TEST_F(DrawingNumberWindowTest, LongLinesAreKeptWhole) {
    QStringList lines = DefaultLines();
    lines[3] = QStringLiteral("S-") + QString(70000, u'도');
    writeSettings(lines);
    EXPECT_EQ(form().Txt말머리1->text(), lines[3]);
    form().SaveDrawingNumberSettings();
    EXPECT_EQ(host::ReadCp949Lines(Frm도면번호::SettingsPath()), lines);
}

TEST_F(DrawingNumberWindowTest, ShortFileKeepsTheLinesItHas) {
    QStringList lines = DefaultLines().mid(0, 6);
    lines[4] = "42";
    writeSettings(lines);
    EXPECT_EQ(form().Txt증가숫자1->text(), "42");
    EXPECT_EQ(form().Txt입력좌표1->text(), "0,0");
}

TEST_F(DrawingNumberWindowTest, BottomToTopComesBackAsTopToBottom) {
    form().Opt세로2->setChecked(true);
    form().SaveDrawingNumberSettings();
    forms::Forms().Unload("Frm도면번호");
    testsupport::PaletteWorld::processDeletes();
    EXPECT_TRUE(form().Opt세로->isChecked());
}

TEST_F(DrawingNumberWindowTest, DifferenceDerivesAndGreysTheStartNumber) {
    Frm도면번호& f = form();
    f.Txt증가숫자1->setText("007");
    struct Case {
        const char* difference;
        const char* start;
        bool enabled;
    };
    for (const Case c : {Case{"5", "012", false}, Case{"0", "007", true}, Case{"-1", "006", true}}) {
        f.Txt증감N[0]->setText(c.difference);
        EXPECT_EQ(f.Txt증가숫자N[0]->text(), c.start) << c.difference;
        EXPECT_EQ(f.Txt증가숫자N[0]->isEnabled(), c.enabled) << c.difference;
        EXPECT_EQ(f.Lbl증가숫자N[0]->isEnabled(), c.enabled) << c.difference;
    }
    // A number typed into an enabled start box gives way to the next change of number one.
    f.Txt증가숫자N[1]->setText("77");
    f.Txt증가숫자1->setText("008");
    EXPECT_EQ(f.Txt증가숫자N[1]->text(), "08");
}

TEST_F(DrawingNumberWindowTest, GroupsOpenInPairsAndTheWindowFollows) {
    Frm도면번호& f = form();
    EXPECT_NEAR(groupHeight(f.Frame[0]), 260, 15);
    const double closedHeight = f.Height();
    f.Chk도번N[0]->setChecked(true);
    EXPECT_NEAR(groupHeight(f.Frame[0]), 1575, 15);
    EXPECT_NEAR(groupHeight(f.Frame[1]), 1575, 15);
    EXPECT_NEAR(f.Height(), closedHeight + 1315, 15);
    f.Chk도번1->setChecked(true);
    f.Chk도번N[0]->setChecked(false);
    EXPECT_NEAR(groupHeight(f.Frame[1]), 1575, 15);
    f.Chk삭제영역->setChecked(true);
    EXPECT_NEAR(groupHeight(f.Frame[4]), 1275, 15);
    EXPECT_NEAR(groupHeight(f.Frame[5]), 1275, 15);
    EXPECT_NEAR(ui::geometryTwips(f.Frame[6]).top(), ui::geometryTwips(f.Frame[4]).top() + 1275 + 60, 30);
}

TEST_F(DrawingNumberWindowTest, HeightReachesTheHelpPanelOnlyWithHelpOn) {
    Frm도면번호& f = form();
    world.palette->Chk도움말->setChecked(false);
    f.Form_Resize();
    const double helpTop = ui::geometryTwips(f.Pic도움말).top();
    EXPECT_NEAR(f.Height(), helpTop + 340, 15);
    world.palette->Chk도움말->setChecked(true);
    f.Form_Resize();
    EXPECT_NEAR(f.Height(), helpTop + 1515 + 460, 15);
}

TEST_F(DrawingNumberWindowTest, AlignmentBoxesTurnToCapitals) {
    Frm도면번호& f = form();
    f.Txt정렬1->setText("x");
    f.Txt정렬1_LostFocus();
    ASSERT_EQ(world.dialogs.messages().size(), 1U);
    EXPECT_EQ(world.dialogs.messages()[0].title, "입력에러");
    EXPECT_EQ(world.dialogs.messages()[0].modality, ui::Modality::System);
    EXPECT_EQ(f.Txt정렬1->text(), "L");
    f.Txt정렬1->setText("lr");
    f.Txt정렬1_LostFocus();
    EXPECT_EQ(f.Txt정렬1->text(), "LR");
    EXPECT_EQ(world.dialogs.messages().size(), 1U);

    f.Txt정렬N[0]->setText("c");
    f.Txt정렬N[2]->setText("c");
    for (QLineEdit* box : {f.Txt정렬N[0], f.Txt정렬N[2]}) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &out);
    }
    EXPECT_EQ(f.Txt정렬N[0]->text(), "C");
    EXPECT_EQ(f.Txt정렬N[2]->text(), "c");
}

TEST_F(DrawingNumberWindowTest, PickedWindowIsWrittenAndACancelLeavesTheBox) {
    Frm도면번호& f = form();
    world.script().point({100, -7, 0}).point({12.34, 0.5, 0});
    f.CmdPick_Click(2);
    EXPECT_EQ(f.Txt삭제영역[1]->text(), "100.,-7.~12.3,.5");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(world.script().prompts(), (QStringList{" 한점을 선택하세요", " 다른 한점을 선택하세요"}));

    world.script().point({1, 1, 0});  // then Escape
    f.CmdPick_Click(2);
    EXPECT_EQ(f.Txt삭제영역[1]->text(), "100.,-7.~12.3,.5");
    EXPECT_TRUE(f.isVisible());
}

TEST_F(DrawingNumberWindowTest, CancelKeepsTheInputsAndWritesThem) {
    Frm도면번호& f = form();
    f.Txt말머리1->setText("S-");
    f.Cmd취소_Click();
    EXPECT_EQ(forms::Forms().Find<Frm도면번호>(), &f);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(host::ReadCp949Lines(Frm도면번호::SettingsPath())[3], "S-");
}

TEST_F(DrawingNumberWindowTest, RefreshItemRebuildsTheStyleList) {
    world.doc()->TextStyles()->Add("굴림");
    world.palette->Button("Cmd도면번호")->click();
    Frm도면번호& f = form();
    const int entries = f.Cbo스타일->count();
    ASSERT_GE(entries, 2);
    EXPECT_EQ(f.Cbo스타일->itemText(entries - 1), "스타일 정보 갱신");
    world.doc()->TextStyles()->Add("ROMANS");
    f.Cbo스타일->setCurrentIndex(entries - 1);
    f.Cbo스타일_Click();
    EXPECT_EQ(f.Cbo스타일->count(), entries + 1);
    EXPECT_EQ(f.Cbo스타일->itemText(entries), "스타일 정보 갱신");
    EXPECT_EQ(f.Cbo스타일->currentText(), world.doc()->GetVariable("TEXTSTYLE").toText());
}

}  // namespace
