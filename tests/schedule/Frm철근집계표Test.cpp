/*
 * Tests the schedule window through the palette harness. The tests cover its default values and
 * which controls each mode and layout enables, the settings file written on close (CP949, CR LF)
 * and read on the next load, and input checks that refuse a run without a word. Full runs draw a
 * table from bubbles, and after each run the test checks for a clean end: timer re-enabled,
 * progress hidden, OSMODE restored, no selection sets of the run left behind, and the form hidden.
 */
#include "schedule/Frm철근집계표.h"

#include "schedule/BuildScheduleFromDetails.h"

#include "host/Cp949File.h"

#include "ScheduleFixture.h"
#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <algorithm>

namespace schedule {
namespace {

// The file "닫기" writes for a window left at its defaults, byte for byte (CP949, CR LF).
const QByteArray kDefaultFile =
    "Pinmark \xc3\xb6\xb1\xd9\xc1\xfd\xb0\xe8\xc7\xa5 Ini FIle...Programed By Tamo Quorbel\r\n"
    "Ver 1.1\r\n"
    "\xc3\xb6\xb5\xb5\r\n"
    "\xc0\xcf\xb9\xdd\xc7\xd2\xc1\xf5\r\n"
    "\xc7\xd2\xc1\xf5\xc0\xb2:3\r\n"
    "\xb1\xb8\xba\xd0\xc1\xf7\xb0\xe6:22\r\n"
    "\xbf\xf8\xc0\xc7\xb9\xdd\xc1\xf6\xb8\xa7:200\r\n"
    "\xc7\xd1\xc4\xad\xc0\xc7\xb3\xf4\xc0\xcc:400\r\n"
    "\xc3\xd6\xb4\xeb\xc1\xd9\xb0\xb9\xbc\xf6:40\r\n"
    "\xc3\xb6\xb1\xd9\xb1\xd4\xb0\xdd:(SD30)\r\n"
    "\xc3\xb6\xb1\xd9\xba\xd0\xb7\xae:(\xc0\xfc\xc3\xbc\xba\xd0)\r\n";

class ScheduleWindowTest : public testsupport::PaletteTest {
protected:
    Frm철근집계표& Form() { return forms::Forms().Get<Frm철근집계표>(); }
    void Show() { world.palette->ShowToolForm(Form(), world.palette->Button("Cmd철근집계")); }
    // The settings file lives in the harness's program folder, the same place the window reads it
    // from and writes it to.
    QString SettingsFile() const { return world.programFile(QStringLiteral("Pm_철근집계표.ini")); }
    QByteArray Bytes() const {
        QFile f(SettingsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // An empty line is written as a bare CR LF, and any other line is CP949-encoded with CR LF
    // added, just as the window's own file looks.
    void WriteLines(const QStringList& lines) {
        QFile f(SettingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : lines) f.write(l.toUtf8().isEmpty() ? QByteArray("\r\n") : Encode(l) + "\r\n");
    }
    static QByteArray Encode(const QString& s);
    int Osmode() { return world.doc()->GetVariable("OSMODE").toInt(); }

    // A bubble with its detail: mark inside, label, length and count on the underline.
    cad::EntityPtr Bubble(double x, double y, const QString& mark, const QStringList& details) {
        return testing::DrawBubble(*world.doc()->ModelSpace(), x, y,
                                   {mark.isEmpty() ? QStringList{} : QStringList{mark}, details});
    }
    // True when any selection set of the run's names is still present, meaning the run did not
    // delete its sets.
    bool SetsLeft() {
        auto sets = world.doc()->SelectionSets();
        for (int i = 0; i < sets->Count(); ++i)
            if (sets->Item(i)->Name().startsWith(QStringLiteral("철근표")) || sets->Item(i)->Name() == "밑줄")
                return true;
        return false;
    }
    int TextCount() {
        int n = 0;
        for (const auto& e : world.doc()->modelSpaceEntities()) n += cad::entityAs<cad::Text>(e) ? 1 : 0;
        return n;
    }
    // Returns true only when model space holds no block reference, which is how flagged marks
    // appear.
    bool CheckMarksNone() {
        for (const auto& e : world.doc()->modelSpaceEntities())
            if (cad::entityAs<cad::BlockReference>(e)) return false;
        return true;
    }
    void ExpectCleanEnd(int osmode) {
        EXPECT_TRUE(world.palette->Timer1Enabled());
        EXPECT_FALSE(world.palette->ProgressVisible());
        EXPECT_EQ(Osmode(), osmode);
        EXPECT_FALSE(SetsLeft());
        EXPECT_FALSE(Form().isVisible());
    }
};

QByteArray ScheduleWindowTest::Encode(const QString& s) { return host::EncodeCp949(s); }

TEST_F(ScheduleWindowTest, OpensWithItsDesignValues) {
    Show();
    Frm철근집계표& f = Form();
    EXPECT_TRUE(f.Opt집계표작성->isChecked());
    EXPECT_TRUE(f.Opt철도->isChecked());
    EXPECT_TRUE(f.Opt일반할증->isChecked());
    EXPECT_FALSE(f.Chk표를각각->isChecked());
    EXPECT_EQ(f.Txt할증->text(), "3");
    EXPECT_EQ(f.Txt직경->text(), "22");
    EXPECT_EQ(f.Txt원의반지름->text(), "200");
    EXPECT_EQ(f.Txt칸높이->text(), "400");
    EXPECT_EQ(f.Txt줄갯수->text(), "40");
    EXPECT_EQ(f.Txt철근규격->text(), "(SD30)");
    EXPECT_EQ(f.Txt철근분량->text(), "(전체분)");
    EXPECT_EQ(f.Cmd확인->text(), "철근선택");
    EXPECT_EQ(f.Cmd취소->text(), "닫기");
    // Railway layout: the allowance has no say.
    EXPECT_FALSE(f.Frame할증->isEnabled());
    EXPECT_FALSE(f.Txt할증->isEnabled());
    EXPECT_FALSE(f.Chk표를각각->isEnabled());
}

TEST_F(ScheduleWindowTest, ThePalettesButtonOpensTheWindowBesideIt) {
    QPushButton* button = world.palette->Button("Cmd철근집계");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    Frm철근집계표* form = forms::Forms().Find<Frm철근집계표>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
}

// Closing writes the defaults exactly as in kDefaultFile and hides the window without activating
// any other window.
TEST_F(ScheduleWindowTest, CloseWritesTheSettingsByteForByteAndHides) {
    Show();
    const auto activations = world.desktop.activations().size();
    Form().Cmd취소_Click();
    EXPECT_EQ(Bytes(), kDefaultFile);
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(world.desktop.activations().size(), activations);
}

// Forms().Reset() makes the next Show build a new form, so the values can only come from the saved
// file. The first mode option comes back checked, and the per-table box is enabled (road layout
// with the second allowance option) but not checked.
TEST_F(ScheduleWindowTest, SavedSettingsComeBackAtTheNextLoad) {
    Show();
    Frm철근집계표& f = Form();
    f.Opt도로->setChecked(true);
    f.Opt구분할증->setChecked(true);
    f.Txt할증->setText("5");
    f.Txt직경->setText("25");
    f.Txt원의반지름->setText("150");
    f.Txt칸높이->setText("350");
    f.Txt줄갯수->setText("30");
    f.Txt철근규격->setText("(SD40)");
    f.Txt철근분량->setText("(1개소)");
    f.Cmd취소_Click();
    forms::Forms().Reset();
    Show();
    Frm철근집계표& g = Form();
    EXPECT_TRUE(g.Opt도로->isChecked());
    EXPECT_TRUE(g.Opt구분할증->isChecked());
    EXPECT_EQ(g.Txt할증->text(), "5");
    EXPECT_EQ(g.Txt직경->text(), "25");
    EXPECT_EQ(g.Txt원의반지름->text(), "150");
    EXPECT_EQ(g.Txt칸높이->text(), "350");
    EXPECT_EQ(g.Txt줄갯수->text(), "30");
    EXPECT_EQ(g.Txt철근규격->text(), "(SD40)");
    EXPECT_EQ(g.Txt철근분량->text(), "(1개소)");
    EXPECT_TRUE(g.Opt집계표작성->isChecked());
    EXPECT_TRUE(g.Chk표를각각->isEnabled());
    EXPECT_FALSE(g.Chk표를각각->isChecked());
}

// A settings line longer than a text box's toolkit default comes back whole and is saved whole.
TEST_F(ScheduleWindowTest, LongSettingsLinesComeBackWholeAndAreSavedWhole) {
    const QString grade = QStringLiteral("(SD40)") + QString(40000, u'가');
    Show();
    Form().Txt철근규격->setText(grade);
    Form().Cmd취소_Click();
    forms::Forms().Reset();
    Show();
    EXPECT_EQ(Form().Txt철근규격->text(), grade);
    Form().Cmd취소_Click();
    EXPECT_EQ(host::ReadCp949Lines(SettingsFile()).value(9), QStringLiteral("철근규격:") + grade);
}

struct LoadCase {
    const char* name;
    QStringList lines;
    bool road;
    bool general;
    const char* split;
    const char* pitch;
    const char* quantity;
};

class ScheduleSettingsLoad : public ScheduleWindowTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ScheduleSettingsLoad, AppliesWhatTheFileHolds) {
    WriteLines(GetParam().lines);
    Show();
    Frm철근집계표& f = Form();
    EXPECT_EQ(f.Opt도로->isChecked(), GetParam().road);
    EXPECT_EQ(f.Opt일반할증->isChecked(), GetParam().general);
    EXPECT_EQ(f.Txt직경->text(), GetParam().split);
    EXPECT_EQ(f.Txt칸높이->text(), GetParam().pitch);
    EXPECT_EQ(f.Txt철근분량->text(), QString::fromUtf8(GetParam().quantity));
}

const QString kBanner = QStringLiteral("banner");

// A file with another version applies nothing, and a layout word with a trailing blank leaves the
// railway choice. An empty allowance line selects the other allowance option, and a value with no
// colon is taken whole ("25"). With ten lines the pitch 333 comes after the radius and is kept. A
// file that ends at radius 150 leaves the pitch at 2 × 150 = 300.
INSTANTIATE_TEST_SUITE_P(
    Files, ScheduleSettingsLoad,
    ::testing::Values(
        LoadCase{"otherVersion",
                 {kBanner, "Ver 1.0", "도로", "구분할증", "a:1", "b:25"},
                 false,
                 true,
                 "22",
                 "400",
                 "(전체분)"},
        LoadCase{
            "roadWithBlankIsRailway", {kBanner, "Ver 1.1", "도로 ", "일반할증"}, false, true, "22", "400", "(전체분)"},
        LoadCase{"emptyAllowanceLineIsSplit", {kBanner, "Ver 1.1", "도로", ""}, true, false, "22", "400", "(전체분)"},
        LoadCase{"valueWithoutColon",
                 {kBanner, "Ver 1.1", "도로", "일반할증", "할증율:3", "25"},
                 true,
                 true,
                 "25",
                 "400",
                 "(전체분)"},
        LoadCase{"tenLines",
                 {kBanner, "Ver 1.1", "철도", "일반할증", "x:3", "x:22", "x:150", "x:333", "x:40", "x:(SD30)"},
                 false,
                 true,
                 "22",
                 "333",
                 "(전체분)"},
        LoadCase{"radiusLastSetsThePitch",
                 {kBanner, "Ver 1.1", "철도", "일반할증", "x:3", "x:22", "x:150"},
                 false,
                 true,
                 "22",
                 "300",
                 "(전체분)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Detail mode turns off the allowance and the row controls. Conversion mode turns off the target
// frame and the radius, and turns the allowance on whatever the layout. The per-table box follows
// the road layout with the second allowance option.
TEST_F(ScheduleWindowTest, ModeAndLayoutRulesEnableTheirControls) {
    Show();
    Frm철근집계표& f = Form();
    f.Opt상세작성->setChecked(true);
    EXPECT_FALSE(f.Frame할증->isEnabled());
    EXPECT_FALSE(f.Opt일반할증->isEnabled());
    EXPECT_FALSE(f.Txt칸높이->isEnabled());
    EXPECT_FALSE(f.Txt줄갯수->isEnabled());
    EXPECT_TRUE(f.Txt원의반지름->isEnabled());
    EXPECT_TRUE(f.Frame적용대상->isEnabled());

    f.Opt형식변환->setChecked(true);
    EXPECT_FALSE(f.Frame적용대상->isEnabled());
    EXPECT_FALSE(f.Txt원의반지름->isEnabled());
    EXPECT_TRUE(f.Frame할증->isEnabled());
    EXPECT_TRUE(f.Txt할증->isEnabled());  // even with the railway layout chosen
    EXPECT_TRUE(f.Txt칸높이->isEnabled());

    f.Opt집계표작성->setChecked(true);
    EXPECT_FALSE(f.Frame할증->isEnabled());  // railway again decides
    EXPECT_TRUE(f.Txt원의반지름->isEnabled());

    f.Opt도로->setChecked(true);
    EXPECT_TRUE(f.Opt구분할증->isEnabled());
    EXPECT_FALSE(f.Chk표를각각->isEnabled());
    f.Opt구분할증->setChecked(true);
    EXPECT_TRUE(f.Chk표를각각->isEnabled());
    f.Opt일반할증->setChecked(true);
    EXPECT_FALSE(f.Chk표를각각->isEnabled());
}

// Typing a radius rewrites the pitch as twice its leading number: "12.5" → "25", "7abc" → "14",
// and empty → "0".
TEST_F(ScheduleWindowTest, RadiusSetsTwiceItsValueAsRowPitch) {
    Show();
    for (auto [typed, pitch] : {std::pair{"12.5", "25"}, {"", "0"}, {"200", "400"}, {"7abc", "14"}}) {
        Form().Txt원의반지름->setText(typed);
        EXPECT_EQ(Form().Txt칸높이->text(), pitch) << typed;
    }
}

struct RefusedCase {
    const char* name;
    bool road;
    const char* radius;
    const char* pitch;
    const char* rows;
    const char* split;
};

class RefusedRun : public ScheduleWindowTest, public ::testing::WithParamInterface<RefusedCase> {};

// A refused run keeps the window open, sends no request to the script and shows no message box.
// OSMODE and the timer stay as they were.
TEST_P(RefusedRun, EndsSilentlyWithNothingChanged) {
    const RefusedCase& c = GetParam();
    Show();
    Frm철근집계표& f = Form();
    (c.road ? f.Opt도로 : f.Opt철도)->setChecked(true);
    f.Txt원의반지름->setText(c.radius);
    f.Txt칸높이->setText(c.pitch);
    f.Txt줄갯수->setText(c.rows);
    f.Txt직경->setText(c.split);
    const int osmode = Osmode();
    f.Cmd확인_Click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(world.script().requests().empty());
    EXPECT_TRUE(world.dialogs.messages().empty());
    EXPECT_EQ(Osmode(), osmode);
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

// Refused inputs: 0 rows, rows that round to 0 (0.4), an empty radius, and, for the road layout, a
// split diameter of 12 or 32.5, which lie outside 13 to 32.
INSTANTIATE_TEST_SUITE_P(Inputs, RefusedRun,
                         ::testing::Values(RefusedCase{"noRows", false, "200", "400", "0", "22"},
                                           RefusedCase{"rowsRoundToZero", false, "200", "400", "0.4", "22"},
                                           RefusedCase{"emptyRadius", false, "", "400", "40", "22"},
                                           RefusedCase{"roadSplit12", true, "200", "400", "40", "12"},
                                           RefusedCase{"roadSplit32.5", true, "200", "400", "40", "32.5"}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so the dot in "32.5" is replaced.
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

// The split diameter is checked only for the road layout, so the railway layout accepts 5. A
// negative radius with a negative pitch also passes.
TEST(ScheduleInputs, BordersOfTheSplitDiameterAndNegativePairsPass) {
    ScheduleParameters p{
        .railway = false, .splitDiameter = "13", .radius = "200", .rowPitch = "400", .rowsPerBlock = "40"};
    EXPECT_TRUE(ScheduleInputsAccepted(p));
    p.splitDiameter = "32";
    EXPECT_TRUE(ScheduleInputsAccepted(p));
    p.railway = true;
    p.splitDiameter = "5";
    EXPECT_TRUE(ScheduleInputsAccepted(p));
    p.radius = "-200";
    p.rowPitch = "-400";
    EXPECT_TRUE(ScheduleInputsAccepted(p));
}

// Two bubbles drawn at (10000, 0) must yield their marks and their lengths with separators among
// the texts. The origin prompt comes last, and the settings file is written during the run.
TEST_F(ScheduleWindowTest, RunDrawsTheTableAndEndsClean) {
    auto a = Bubble(0, 0, "A1", {"D13", "L=1,200", "N=10"});
    auto b = Bubble(0, -3000, "A2", {"D22", "L=3.0", "N=5"});
    Show();
    const int osmode = Osmode();
    world.script().select({a, b}).point({10000, 0, 0});
    Form().Cmd확인_Click();
    ExpectCleanEnd(osmode);
    EXPECT_EQ(world.script().prompts().last(), kOriginPrompt);
    QStringList texts;
    for (const auto& e : world.doc()->modelSpaceEntities())
        if (auto t = cad::entityAs<cad::Text>(e); t && t->TextAlignmentPoint().x >= 10000) texts << t->TextString();
    EXPECT_THAT(texts, ::testing::IsSupersetOf({"A1", "A2", "1,200", "3,000", "58", "0.995kgf/m"}));
    EXPECT_EQ(Bytes(), kDefaultFile);
}

// The two A1 bubbles have different details, so no table text is drawn. One message names A1, and
// block references are added to flag the marks.
TEST_F(ScheduleWindowTest, DuplicatedMarkIsFlaggedAndTheRunEndsClean) {
    auto a = Bubble(0, 0, "A1", {"D13", "L=1000", "N=1"});
    auto b = Bubble(0, -3000, "A2", {"D13", "L=1000", "N=1"});
    auto c = Bubble(0, -6000, "A1", {"D16", "L=1000", "N=1"});
    Show();
    const int osmode = Osmode();
    const int before = TextCount();
    world.script().select({a, b, c}).point({10000, 0, 0});
    Form().Cmd확인_Click();
    ExpectCleanEnd(osmode);
    EXPECT_EQ(TextCount(), before);
    EXPECT_FALSE(CheckMarksNone());
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_EQ(world.dialogs.messages()[0].text, QStringLiteral("【A1】철근상세가 중복되어 존재합니다.  "));
    EXPECT_EQ(Bytes(), kDefaultFile);
}

// Enter at the selection ends the run with nothing drawn, and the message line is left unchanged.
TEST_F(ScheduleWindowTest, NothingPickedEndsCleanWithoutATable) {
    Bubble(0, 0, "A1", {"D13"});
    Show();
    const int osmode = Osmode();
    const int before = TextCount();
    const QString message = world.palette->Message();
    world.script().enter();
    Form().Cmd확인_Click();
    ExpectCleanEnd(osmode);
    EXPECT_EQ(TextCount(), before);
    EXPECT_EQ(world.palette->Message(), message);
}

// Escape at the table's point, or Enter with nothing given there, ends the run as the user
// chose: nothing drawn, no zoom, and no word on the message line.
TEST_F(ScheduleWindowTest, NoOriginGivenNeitherZoomsNorDraws) {
    auto a = Bubble(0, 0, "A1", {"D13", "L=1000", "N=1"});
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Enter");
        Show();
        cad::Point3 lo, hi;
        world.doc()->viewWindow(lo, hi);
        const int osmode = Osmode();
        const int before = TextCount();
        world.palette->SetMessage(QString());
        world.script().select({a});
        if (escape)
            world.script().escape();
        else
            world.script().enter();
        Form().Cmd확인_Click();
        ExpectCleanEnd(osmode);
        EXPECT_EQ(TextCount(), before);
        EXPECT_EQ(world.palette->Message(), QString());
        cad::Point3 lo2, hi2;
        world.doc()->viewWindow(lo2, hi2);
        EXPECT_EQ(lo2, lo);
        EXPECT_EQ(hi2, hi);
    }
}

// Bubbles without mark text give nothing to draw, so no text and no block reference are added, and
// the message line shows kNoMarkLine.
TEST_F(ScheduleWindowTest, NoMarkTextDrawsNothingAndSaysSo) {
    auto a = Bubble(0, 0, "", {"D13", "L=1000", "N=1"});
    auto b = Bubble(0, -3000, "", {"D13", "L=1000", "N=1"});
    Show();
    const int osmode = Osmode();
    const int before = TextCount();
    world.script().select({a, b}).point({10000, 0, 0});
    Form().Cmd확인_Click();
    ExpectCleanEnd(osmode);
    EXPECT_EQ(TextCount(), before);
    EXPECT_TRUE(CheckMarksNone());
    EXPECT_EQ(world.palette->Message(), kNoMarkLine);
}

// A fault injected into AddLine during drawing still ends through the clean-up. The message line
// shows the host error, and the settings file was written beforehand.
TEST_F(ScheduleWindowTest, HostFailureWhileDrawingEndsThroughTheCleanUp) {
    auto a = Bubble(0, 0, "A1", {"D13", "L=1000", "N=1"});
    Show();
    const int osmode = Osmode();
    world.script().select({a}).point({10000, 0, 0});
    world.host->injectFault("AddLine", cad::ErrorKind::InvalidInput, 3);
    const QString message = world.palette->Message();
    Form().Cmd확인_Click();
    ExpectCleanEnd(osmode);
    EXPECT_NE(world.palette->Message(), message);
    EXPECT_TRUE(world.palette->Message().startsWith("AutoCAD"));
    EXPECT_EQ(Bytes(), kDefaultFile);
}

// When the settings cannot be saved, the window still hides on close and says so on the message
// line. A later run still draws its table.
TEST_F(ScheduleWindowTest, UnwritableSettingsNeverStopTheWindow) {
    // A folder where the file should be: no write can replace it.
    ASSERT_TRUE(QDir(world.programFolder()).mkdir(QStringLiteral("Pm_철근집계표.ini")));
    Show();
    Form().Cmd취소_Click();
    EXPECT_FALSE(Form().isVisible());
    EXPECT_TRUE(world.palette->Message().startsWith("설정 화일을 저장하지 못했습니다"))
        << world.palette->Message().toStdString();

    auto a = Bubble(0, 0, "A1", {"D13", "L=1000", "N=1"});
    Show();
    world.script().select({a}).point({10000, 0, 0});
    Form().Cmd확인_Click();
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_GT(TextCount(), 20);
}

}  // namespace
}  // namespace schedule
