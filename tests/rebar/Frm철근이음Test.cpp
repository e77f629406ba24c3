/*
 * Tests for the Frm철근이음 window. Each test gets the form from forms::Forms(), drives its option
 * buttons and text boxes, and compares the fourteen lap boxes with fixed expected tables.
 * LapSpliceTest builds on testsupport::PaletteTest and uses its world. LapSpliceFileTest has its
 * own world, so it can write a settings file before calling world.load() and opening the form.
 * Closing through Cmd취소 or the title bar writes Pm_철근이음.ini, and tests read that file back either
 * with ReadSpliceSettings or as raw bytes.
 */
#include "rebar/Frm철근이음.h"

#include "rebar/SpliceSettings.h"

#include "host/Cp949File.h"
#include "support/PaletteWorld.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace rebar {
namespace {

// These are the expected texts of the lap boxes in LapBoxes order when Opt철도교시방서 and Opt공식에 are
// checked with the initial inputs. LapBox(22, Top) is the eleventh entry, "880", as the first test
// checks.
const QStringList kFormulaRailway{"390", "390", "470", "680", "780",  "990",  "1230",
                                  "400", "500", "610", "880", "1020", "1290", "1590"};
// These are the expected texts in LapBoxes order once the Opt일반적인 method replaces the formula,
// with the standard and material inputs unchanged.
const QStringList kGeneralRailway{"520", "650", "770",  "1120", "1280", "1440", "1610",
                                  "670", "840", "1010", "1460", "1670", "1880", "2090"};

class LapSpliceTest : public testsupport::PaletteTest {
protected:
    // After Close has deleted the form, the next call here opens a new one, which then reads the
    // saved settings. The cancel test depends on this from its second half on.
    Frm철근이음& Form() { return forms::Forms().Get<Frm철근이음>(); }

    // Collects the box texts in LapBoxes order, so each comparison with a k table also checks the
    // order.
    QStringList Boxes() {
        QStringList texts;
        for (QLineEdit* box : Form().LapBoxes) texts << box->text();
        return texts;
    }

    // processDeletes runs the deferred deletion so that Find can report the form as gone. Cancel
    // on this window closes the form rather than hiding it. The assertion stops only this helper,
    // not the calling test.
    void Close() {
        Form().Cmd취소->click();
        world.processDeletes();
        ASSERT_EQ(forms::Forms().Find<Frm철근이음>(), nullptr);
    }

    void WriteSettings(const SpliceSettings& s) { WriteSpliceSettings(SpliceSettingsPath(), s); }
};

TEST_F(LapSpliceTest, FirstStartShowsTheFormulaRailwayTable) {
    EXPECT_EQ(Boxes(), kFormulaRailway);
    EXPECT_TRUE(Form().Opt철도교시방서->isChecked());
    EXPECT_TRUE(Form().Opt공식에->isChecked());
    EXPECT_TRUE(Form().Opt일반->isChecked());
    // The box's objectName encodes position and diameter, which is how the parameterized cases and
    // findChild locate boxes.
    EXPECT_EQ(Form().LapBox(22, BarPosition::Top)->objectName(), QStringLiteral("Txt상부22"));
    EXPECT_EQ(Form().LapBox(22, BarPosition::Top)->text(), QStringLiteral("880"));
}

// Each click recomputes the whole table from the current method, standard and materials. The last
// step shows that a new fy alone changes LapBox(22, General) to 900.
TEST_F(LapSpliceTest, TheTableFollowsMethodStandardAndMaterials) {
    Form().Opt일반적인->click();
    EXPECT_EQ(Boxes(), kGeneralRailway);
    Form().Opt콘크리트시방서->click();
    EXPECT_EQ(Form().LapBox(22, BarPosition::General)->text(), QStringLiteral("1070"));
    EXPECT_EQ(Form().LapBox(22, BarPosition::Top)->text(), QStringLiteral("1390"));
    Form().Opt공식에->click();
    EXPECT_EQ(Form().LapBox(32, BarPosition::General)->text(), QStringLiteral("1170"));
    Form().Opt철도교시방서->click();
    Form().Txt철근->setText("4000");
    EXPECT_EQ(Form().LapBox(22, BarPosition::General)->text(), QStringLiteral("900"));
}

// Zero and empty fy both give 390 in all fourteen boxes, which is the smallest value in
// kFormulaRailway.
TEST_F(LapSpliceTest, NoYieldStrengthGivesTheSmallestLapEverywhere) {
    for (const char* fy : {"0", ""}) {
        Form().Txt철근->setText(fy);
        EXPECT_EQ(Boxes(), QStringList(14, "390")) << fy;
    }
}

// name becomes the gtest case suffix; text is what is typed into the box named by box.
struct InvalidCase {
    const char* name;
    const char* box;  // objectName of the box typed into
    const char* text;
};

class InvalidInputs : public LapSpliceTest, public ::testing::WithParamInterface<InvalidCase> {};

// The invalid text must leave the table alone, even when a standard change arrives meanwhile.
// Restoring the old text then recomputes with that later standard, so box 32/General shows the
// formula-and-concrete value 1170 seen in the earlier test. The unchanged palette message shows
// that invalid input reports nothing.
TEST_P(InvalidInputs, TheTableKeepsItsValuesUntilTheInputIsValidAgain) {
    auto* box = Form().findChild<QLineEdit*>(QString::fromUtf8(GetParam().box));
    ASSERT_NE(box, nullptr);
    const QString before = box->text();
    const QString message = world.palette->Message();
    box->setText(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(Boxes(), kFormulaRailway);
    Form().Opt콘크리트시방서->click();  // another input changes meanwhile: still no new table
    EXPECT_EQ(Boxes(), kFormulaRailway);
    box->setText(before);
    EXPECT_EQ(Form().LapBox(32, BarPosition::General)->text(), QStringLiteral("1170"));  // formula, concrete
    EXPECT_EQ(world.palette->Message(), message);
}

// The fck and fy cases use 40000 and 99999, which both exceed 32767, the largest signed 16-bit
// value. "0.4" fails because it rounds to zero.
INSTANTIATE_TEST_SUITE_P(Boxes, InvalidInputs,
                         ::testing::Values(InvalidCase{"coverCleared", "Txt피복", ""},
                                           InvalidCase{"coverZero", "Txt피복", "0"},
                                           InvalidCase{"spacingNegative", "Txt철근간격", "-125"},
                                           InvalidCase{"fckZero", "Txt콘크리트", "0"},
                                           InvalidCase{"fckRoundsToZero", "Txt콘크리트", "0.4"},
                                           InvalidCase{"fckBeyond16Bits", "Txt콘크리트", "40000"},
                                           InvalidCase{"fyBeyond16Bits", "Txt철근", "99999"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Under Opt일반적인 the cover box is disabled, but setText still stores "0". Switching to the formula
// enables the box, yet the zero cover keeps the general table until a valid cover of 100 gives the
// formula table.
TEST_F(LapSpliceTest, FormulaOptionWithoutCoverOpensTheCoverBoxAndKeepsTheTable) {
    Form().Opt일반적인->click();
    Form().Txt피복->setText("0");
    EXPECT_FALSE(Form().Txt피복->isEnabled());
    Form().Opt공식에->click();
    EXPECT_TRUE(Form().Txt피복->isEnabled());
    EXPECT_EQ(Boxes(), kGeneralRailway);
    Form().Txt피복->setText("100");
    EXPECT_EQ(Boxes(), kFormulaRailway);
}

// General enables only the material group, User disables both groups, and Formula enables both.
// The lap boxes stay enabled in every method.
TEST_F(LapSpliceTest, EnablingFollowsTheMethod) {
    auto enabled = [&](const char* name) { return Form().findChild<QWidget*>(QString::fromUtf8(name))->isEnabled(); };
    const char* materials[] = {"Frame사용재료", "Frame적용시방서", "Lbl콘크리트", "Txt콘크리트",
                               "Txt철근",       "Txt제작길이",     "Lbl단위m",    "Opt콘크리트시방서"};
    const char* formula[] = {"Lbl피복", "Txt피복", "Lbl철근간격", "Txt철근간격"};
    struct State {
        QRadioButton* option;
        bool materials;
        bool formula;
    };
    for (const State& s : {State{Form().Opt일반적인, true, false}, State{Form().Opt사용자, false, false},
                           State{Form().Opt공식에, true, true}}) {
        s.option->click();
        for (const char* m : materials) EXPECT_EQ(enabled(m), s.materials) << m;
        for (const char* f : formula) EXPECT_EQ(enabled(f), s.formula) << f;
        for (QLineEdit* box : Form().LapBoxes) EXPECT_TRUE(box->isEnabled());
    }
}

// The user table starts at all zeros and survives a detour through another method. With 500 + 10 *
// i, box 0 reads 500 and box 13 reads 630.
TEST_F(LapSpliceTest, TheUserTableComesBackAfterAnotherMethod) {
    Form().Opt사용자->click();
    EXPECT_EQ(Boxes(), QStringList(14, "0"));
    for (int i = 0; i < kLapEntries; ++i) Form().LapBoxes[i]->setText(QString::number(500 + 10 * i));
    Form().Opt일반적인->click();
    EXPECT_EQ(Boxes(), kGeneralRailway);
    Form().Opt사용자->click();
    EXPECT_EQ(Form().LapBoxes[0]->text(), QStringLiteral("500"));
    EXPECT_EQ(Form().LapBoxes[13]->text(), QStringLiteral("630"));
}

// Text typed over a computed table does not become part of the user table, so switching to User
// shows 0 in box 0, not 999.
TEST_F(LapSpliceTest, ValuesTypedOverAComputedTableAreNotKept) {
    Form().LapBoxes[0]->setText("999");
    Form().Opt사용자->click();
    EXPECT_EQ(Form().LapBoxes[0]->text(), QStringLiteral("0"));
}

// Txt콘크리트 is disabled after reopening because the restored User method disables the materials, as
// the enabling test shows. Opt상부 is not saved, so the reopened form falls back to Opt일반.
TEST_F(LapSpliceTest, CancelWritesTheSettingsAndTheNextOpeningRestoresThem) {
    Form().Txt콘크리트->setText("270");
    Form().Opt콘크리트시방서->click();
    Form().Opt사용자->click();
    Form().LapBoxes[3]->setText("1234");
    Form().Txt제작길이->setText("12");
    Form().TxtJy->setText("250");
    Form().Opt상부->click();
    Close();

    SpliceSettings saved;
    ASSERT_TRUE(ReadSpliceSettings(world.programFile("Pm_철근이음.ini"), saved));
    EXPECT_EQ(saved.fck, QStringLiteral("270"));
    EXPECT_EQ(saved.method, LapMethod::User);
    EXPECT_EQ(saved.userTable[3], 1234);

    EXPECT_EQ(Form().Txt콘크리트->text(), QStringLiteral("270"));
    EXPECT_TRUE(Form().Opt콘크리트시방서->isChecked());
    EXPECT_TRUE(Form().Opt사용자->isChecked());
    EXPECT_FALSE(Form().Txt콘크리트->isEnabled());
    EXPECT_EQ(Form().LapBoxes[3]->text(), QStringLiteral("1234"));
    EXPECT_EQ(Form().Txt제작길이->text(), QStringLiteral("12"));
    EXPECT_EQ(Form().TxtJy->text(), QStringLiteral("250"));
    EXPECT_TRUE(Form().Opt일반->isChecked());  // the position is not kept
}

// With no earlier file, closing writes the defaults: 27 CRLF line ends, a fixed first word, a "Ver
// 1.0" line, and the defaults fck 240 and fy 3000.
TEST_F(LapSpliceTest, FirstCancelWritesTheInitialFile) {
    Close();
    QFile file(world.programFile("Pm_철근이음.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 27);
    EXPECT_TRUE(bytes.startsWith("Pinmark "));
    EXPECT_TRUE(bytes.contains("\r\nVer 1.0\r\nfck :240\r\nfy :3000\r\n"));
}

// form.close() takes the title-bar path, and it saves the settings just as Cmd취소 does.
TEST_F(LapSpliceTest, ClosingFromTheTitleBarKeepsTheSettingsToo) {
    Form().Txt철근->setText("3500");
    Form().close();
    world.processDeletes();
    EXPECT_EQ(forms::Forms().Find<Frm철근이음>(), nullptr);
    SpliceSettings saved;
    ASSERT_TRUE(ReadSpliceSettings(world.programFile("Pm_철근이음.ini"), saved));
    EXPECT_EQ(saved.fy, QStringLiteral("3500"));
}

// The world is not loaded in SetUp, so each test can place a settings file first. Open uses
// EXPECT_TRUE because it must still return the form reference.
class LapSpliceFileTest : public ::testing::Test {
protected:
    Frm철근이음& Open() {
        EXPECT_TRUE(world.load());
        return forms::Forms().Get<Frm철근이음>();
    }
    testsupport::PaletteWorld world;
};

// A version line other than "Ver 1.0" makes the whole file ignored. The form then shows the
// defaults: fck 240, the formula method, and box 6 from kFormulaRailway (1230), not the file's fck
// 300 and General method.
TEST_F(LapSpliceFileTest, AForeignVersionLineIsIgnored) {
    SpliceSettings s;
    s.fck = "300";
    s.method = LapMethod::General;
    QStringList lines = SpliceSettingsLines(s);
    lines[1] = "Ver 1.1";
    host::WriteCp949Lines(SpliceSettingsPath(), lines);
    Frm철근이음& form = Open();
    EXPECT_EQ(form.Txt콘크리트->text(), QStringLiteral("240"));
    EXPECT_TRUE(form.Opt공식에->isChecked());
    EXPECT_EQ(form.LapBoxes[6]->text(), QStringLiteral("1230"));
}

// Text after the colon is copied into the box verbatim, leading blank included. The table still
// computes as for 240, so box 6 reads 1230.
TEST_F(LapSpliceFileTest, ABlankAfterTheColonReachesTheBox) {
    QStringList lines = SpliceSettingsLines(SpliceSettings{});
    lines[2] = "fck : 240";
    host::WriteCp949Lines(SpliceSettingsPath(), lines);
    Frm철근이음& form = Open();
    EXPECT_EQ(form.Txt콘크리트->text(), QStringLiteral(" 240"));
    EXPECT_EQ(form.LapBoxes[6]->text(), QStringLiteral("1230"));
}

TEST_F(LapSpliceFileTest, AUserTableFromTheFileIsShown) {
    SpliceSettings s;
    s.method = LapMethod::User;
    s.userTable.fill(450);
    WriteSpliceSettings(SpliceSettingsPath(), s);
    Frm철근이음& form = Open();
    EXPECT_TRUE(form.Opt사용자->isChecked());
    for (QLineEdit* box : form.LapBoxes) EXPECT_EQ(box->text(), QStringLiteral("450"));
}

// The window itself writes such a file when the user clears the cover and presses Cancel.
TEST_F(LapSpliceFileTest, AFormulaWithoutCoverOrSpacingFromTheFileOpensOnTheDefaultTable) {
    // Each file holds a formula setting that the window itself would refuse: a zero cover, an
    // empty cover, or a negative spacing. The world loads once; UnloadAll plus processDeletes ends
    // each pass, so the next Get opens a new form that reads the rewritten file.
    const std::vector<std::pair<QString, QString>> inputs{{"0", "125"}, {"", "125"}, {"100", "-5"}};
    ASSERT_TRUE(world.load());
    for (const auto& [cover, spacing] : inputs) {
        SCOPED_TRACE((cover + "/" + spacing).toStdString());
        SpliceSettings s;
        s.cover = cover;
        s.spacing = spacing;
        WriteSpliceSettings(SpliceSettingsPath(), s);
        Frm철근이음& form = forms::Forms().Get<Frm철근이음>();
        EXPECT_EQ(form.Txt피복->text(), cover);
        EXPECT_TRUE(form.Txt피복->isEnabled());
        QStringList boxes;
        for (QLineEdit* box : form.LapBoxes) boxes << box->text();
        EXPECT_EQ(boxes, kFormulaRailway);
        form.Txt피복->setText("100");
        form.Txt철근간격->setText("125");
        EXPECT_EQ(form.LapBoxes[6]->text(), QStringLiteral("1230"));
        forms::Forms().UnloadAll();
        world.processDeletes();
    }
}

// A folder with the settings file's name makes the write fail. The form closes anyway and leaves a
// non-empty palette message.
TEST_F(LapSpliceFileTest, SettingsThatCannotBeWrittenAreReportedAndTheWindowCloses) {
    Frm철근이음& form = Open();
    ASSERT_TRUE(QDir(world.programFolder()).mkdir("Pm_철근이음.ini"));  // a folder in the file's place
    form.Cmd취소->click();
    world.processDeletes();
    EXPECT_EQ(forms::Forms().Find<Frm철근이음>(), nullptr);
    EXPECT_FALSE(world.palette->Message().isEmpty());
}

// Checks that each control exists by objectName, since other code looks controls up by these
// names. The vertical title is compared with its line breaks removed.
TEST_F(LapSpliceTest, ControlsCarryTheirNamesAndCaptions) {
    for (const char* name :
         {"Frame사용재료",     "Txt콘크리트",   "Txt철근",     "Txt제작길이", "Frame적용시방서", "Opt철도교시방서",
          "Opt콘크리트시방서", "frame산출방법", "Opt일반적인", "Opt공식에",   "Opt사용자",       "Txt피복",
          "Txt철근간격",       "Frame철근위치", "Opt일반",     "Opt상부",     "Pic철근표",       "Txt일반13",
          "Txt상부32",         "Frame글자위치", "TxtLx",       "TxtLy",       "TxtJx",           "TxtJy",
          "Cmd확인",           "Cmd취소",       "Img세로그라"})
        EXPECT_NE(Form().findChild<QWidget*>(QString::fromUtf8(name)), nullptr) << name;
    EXPECT_EQ(Form().Cmd확인->text(), QStringLiteral("글자선택"));
    EXPECT_EQ(Form().Opt철도교시방서->text(), QStringLiteral("철도설계기준('99)"));
    EXPECT_EQ(Form().Lbl세로제목->text().remove('\n'), QStringLiteral("음이근철"));
}

}  // namespace
}  // namespace rebar
