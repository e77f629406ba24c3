/*
 * Checks that the palette is built as designed, against values written out in the test and not
 * taken from the palette's own tables. Places are compared in twips through ui::geometryTwips, so
 * the expected numbers are the design's own, independent of pixel size. One test walks a table of
 * named controls; another walks 73 tool-button rows, checking caption, parent tab page, place and
 * tip, then counts the buttons on each tab and matches the names against shell::PaletteButtons()
 * as a set. Smaller tests cover the buffer light's colours, the message line's tip and the labels
 * that act as buttons.
 */
#include "shell/PaletteButtons.h"
#include "shell/PaletteWiring.h"
#include "support/PaletteWorld.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include <set>

using testsupport::PaletteWorld;

namespace {

// Converts a widget's pixel geometry to twips, so it can be compared with the design's twip
// values.
QRectF Place(const QWidget* w) { return ui::geometryTwips(w); }

TEST(PaletteWindow, HasTheDesignedClientAreaCaptionAndControls) {
    PaletteWorld world;
    auto& p = *world.palette;
    EXPECT_EQ(p.windowTitle(), "Tolvane");
    // The client area, in twips, must be 1380 by 10230.
    EXPECT_EQ(ui::toTwips(QRect(QPoint(), p.size())).size(), QSizeF(1380, 10230));

    struct Expected {
        const char* name;
        QRectF place;
    };
    // Each entry is {left, top, width, height} in twips; Scriptlet1 starts at -120 and so lies
    // partly outside the window.
    const std::vector<Expected> places{
        {"Cmd다시연결", {60, 120, 1275, 255}},   {"Cmd화일관리", {60, 360, 1275, 255}},
        {"SSTab1", {0, 660, 1335, 5295}},        {"Txt메세지", {60, 6060, 1215, 555}},
        {"CmdAbout", {60, 6660, 1275, 255}},     {"CmdUpdate", {60, 6900, 1275, 255}},
        {"LblScale", {120, 7320, 540, 180}},     {"TxtScale", {720, 7260, 555, 270}},
        {"Lbl명령창", {60, 7560, 975, 195}},     {"Txt신호등", {1080, 7560, 135, 240}},
        {"Txt리습로드", {1200, 7560, 135, 240}}, {"Chk도움말", {120, 7860, 855, 180}},
        {"LblSysInfo", {1080, 7860, 195, 195}},  {"Chk자동위치", {120, 8100, 1035, 180}},
        {"ChkTab", {120, 8340, 1215, 180}},      {"Lbl캐드이름", {30, 8640, 1275, 165}},
        {"Lbl화일전환", {0, 8880, 1335, 315}},   {"Pic그라", {60, 9300, 1275, 135}},
        {"PicWeb", {60, 9480, 1215, 675}},       {"Scriptlet1", {-120, -120, 1755, 735}},
    };
    for (const Expected& e : places) {
        QWidget* control = world.control(QString::fromUtf8(e.name));
        ASSERT_NE(control, nullptr) << e.name;
        // A caption wider at this machine's font than designed may take more room to its right.
        const QRectF place = Place(control);
        EXPECT_EQ(place.topLeft(), e.place.topLeft()) << e.name;
        EXPECT_EQ(place.height(), e.place.height()) << e.name;
        // The width may grow by up to 150 twips, but the left edge, top and height must match the
        // design exactly.
        EXPECT_GE(place.width(), e.place.width()) << e.name;
        EXPECT_LE(place.width(), e.place.width() + 150) << e.name;
    }
    EXPECT_EQ(p.Txt메세지->toPlainText(), "메세지");
    EXPECT_EQ(p.Lbl화일전환->text(), "작업화일전환");
    EXPECT_EQ(p.TxtScale->alignment(), Qt::AlignCenter);
    EXPECT_EQ(p.TxtScale->toolTip(), " 캐드의 DimScale 값을 읽어서 표현합니다. ");
    // The buffer light starts green; the script-load light is pale yellow.
    EXPECT_EQ(shell::FrmTolvane::LightColour(p.Txt신호등), QColor(0, 255, 0));
    EXPECT_EQ(shell::FrmTolvane::LightColour(p.Txt리습로드), QColor(255, 255, 192));
    for (QCheckBox* box : {p.Chk도움말, p.Chk자동위치, p.ChkTab}) EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(p.ChkTab->text(), "Tab 반복");
    EXPECT_EQ(p.Timer1->interval(), 1);
    // The timer has its interval from construction, but it starts only with load.
    EXPECT_FALSE(p.Timer1->isActive());
}

// What the palette's buttons must show, written out here rather than taken from the table
// the palette is built from, so that a wrong row there is caught.
struct ExpectedButton {
    // Index of the tab page that holds the button, 0 to 5.
    int tab;
    // The button's top within its tab page, in twips; most tops step by 240, and a larger gap
    // marks a space left empty in the design.
    double top;
    const char* name;
    const char* caption;
    // An empty string requires an empty tip, while nullptr skips the tip check altogether.
    const char* toolTip;  // nullptr: the tip is the program's own choice
};

// Built once as a function-local static and returned by reference, so every use sees the same 73
// rows.
const std::vector<ExpectedButton>& ExpectedButtons() {
    static const std::vector<ExpectedButton> rows{
        {0, 60, "Cmd글자크기", "크기", " 글자의 크기를 변경함. "},
        {0, 300, "Cmd글자폭", "폭", " 글자의 폭을 변경함. "},
        {0, 540, "Cmd글자치환", "치환", " 글자의 내용을 치환함. "},
        {0, 780, "Cmd띄어쓰기", "띄어쓰기", nullptr},
        {0, 1020, "Cmd다중글자", "다중편집", " 여러 글자를 편집하게 함. "},
        {0, 1260, "Cmd확장편집", "확장편집", " DDEDIT 기능을 보다 강화하였습니다. "},
        {0, 1500, "Cmd숫자연산", "숫자연산", " 캐드에 써진 숫자들을 연산함. "},
        {0, 1740, "Cmd숫자합", "숫자합", " 캐드에 써진 숫자들의 합을 구함. "},
        {0, 1980, "Cmd글자1증가", "+1씩 증가", nullptr},
        {0, 2220, "Cmd평균값", "평균값", " 숫자들의 평균값을 산출해 줌"},
        {0, 2460, "Cmd문자스타일", "스타일", " 글자의 스타일을 변경함. "},
        {0, 2700, "Cmd글자정렬", "정렬", " 캐드에 써진 글자를 정렬함. "},
        {0, 2940, "Cmd회전", "회전", " 기준객체와 같은 각도로 글자를 돌림. "},
        {0, 3180, "Cmd말머리", "머리/꼬리", " 글자의 머릿말 또는 꼬리말을 덧붙임. "},
        {0, 3420, "Cmd글자부분삭제", "삽입/삭제", nullptr},
        {0, 3660, "Cmd콤마삽입", "콤마삽입", " 천단위 마다 숫자에 콤마(,) 또는 점(.)을 삽입"},
        {0, 3900, "Cmd간격", "@간격", " 3@100=300 처럼 간격을 표시해줌. "},
        {0, 4140, "Cmd분할", "분할", " 기준글자를 중심으로 두 글자로 나눔. "},
        {0, 4380, "Cmd내용복사", "내용복사", " 글자의 내용만을 복사해서 적용시킴. "},
        {0, 4620, "Cmd같은글자", "같은글자", nullptr},
        {0, 4860, "CmdGlyphane", "Glyphane", " Glyphane 입력을 편하게 "},
        {1, 60, "Cmd구름표시", "구름표시", " 구름표시를 해줌. "},
        {1, 300, "Cmd기울기선", "기울기 선", " 기울기를 가진 선을 작성. "},
        {1, 540, "Cmd선두께", "선 두께", " 선의 두께를 변경함. "},
        {1, 780, "Cmd선분할", "선 분할", " 두선 사이를 등분하여 선을 그림. "},
        {1, 1020, "Cmd선길이", "선 길이", " 모든 선들의 길이를 알려줌. "},
        {1, 1260, "Cmd선연결", "선 연결", " 떨어진 선을 폴리라인으로 이어줌. "},
        {1, 1500, "Cmd원곡선", "원곡선", " 원호의 제원을 알려줌. (R/IA/TL/CL) "},
        {1, 1740, "Cmd좌표값", "좌표값", " 선택점의 좌표를 표시함. "},
        {1, 1980, "Cmd객체좌표", "객체좌표", nullptr},
        {1, 2220, "Cmd2차원", "2차원으로", " 모든 객체의 Z 값을 0 으로 해줌. "},
        {1, 2460, "Cmd면적", "면  적", " 폐도형의 내부 면적을 구함. "},
        {1, 2700, "CmdArc복사", "Arc Copy", " 원호상에서 복사를 함. "},
        {1, 2940, "CmdArc길이", "Arc 길이", " 원호의 길이를 구해줌. "},
        {1, 3180, "Cmd중복선", "중복 삭제", " 중복 되어진 선을 삭제 해줌. "},
        {1, 3420, "Cmd그림자상자", "상자 생성", nullptr},
        {1, 3660, "Cmd원크기", "원 크기", nullptr},
        {1, 4980, "Cmd치수정리", "치수정리", nullptr},
        {2, 60, "Cmd도면번호", "도면번호", " 도면번호를 편하게 자동 입력 "},
        {2, 300, "Cmd각장으로", "각장으로", " 여러개의 도면을 각각의 화일로 분리 "},
        {2, 720, "Cmd가시설", "가시설", " 토목 가시설을 그려줌. "},
        {2, 960, "Cmd물성치", "물성치", " 흙의 물성치 계산시 물성치 산출. "},
        {2, 1380, "Cmd강재료표", "강재료표", " 강재 재료표를 작성함. "},
        {2, 1620, "Cmd터널단면", "터널단면", nullptr},
        {2, 1860, "Cmd층따기", "층따기", nullptr},
        {2, 2100, "Cmd슈좌표", "슈 좌표", nullptr},
        {2, 2520, "Cmd홍수횡단", "홍수횡단", nullptr},
        {3, 60, "Cmd필터Text", "TEXT", ""},
        {3, 300, "Cmd필터Circle", "CIRCLE", ""},
        {3, 540, "Cmd필터Line", "LINE", ""},
        {3, 780, "Cmd필터Point", "POINT", ""},
        {3, 1020, "Cmd필터Layer", "LAYER", ""},
        {3, 1260, "Cmd필터Color", "COLOR", ""},
        {3, 1500, "Cmd필터Block", "BLOCK", ""},
        {3, 1740, "Cmd필터Solid", "SOLID", ""},
        {3, 1980, "Cmd필터Hatch", "HATCH", ""},
        {3, 2220, "Cmd필터Style", "STYLE", ""},
        {3, 3060, "CmdDel", "화일삭제", " 폴더내에 사용하지 않는 그림 화일 삭제 "},
        {3, 3300, "CmdProperty", "Property", " 속성(Property)를 알 수 있습니다. "},
        {4, 60, "CmdAllOn", "All On", " 모든 레이어를 On 시킴  "},
        {4, 300, "CmdOff", "Off", " 선택한 레이어를 Off 시킴  "},
        {4, 540, "Cmd선택외Off", "선택외Off", " 선택한 레이어외 모두 Off 시킴 "},
        {4, 780, "Cmd레이어의Filter", "Filter", " 특정 레이어를 필터링 기법으로 선택함 "},
        {5, 60, "Cmd철근제원", "철근제원", " 철근의 제원을 나타냄. "},
        {5, 300, "Cmd철근표시", "/ 표시", " 철근 지시 표시(/)를 자동으로 그려줌. "},
        {5, 540, "Cmd토목선길이", "선 길이", " 모든 선들의 길이를 알려줌. "},
        {5, 780, "Cmd평균값사본", "평균값", " 평균값을 산출해 줌."},
        {5, 1020, "Cmd철근이음", "철근이음", " 철근의 이음장을 계산해서 길이 표현"},
        {5, 1260, "CmdDIA검사", "DIA 분석", " 철근 DIA를 분석하여 오류 검색"},
        {5, 1500, "CmdDIA변경", "DIA 변경", " 철근 DIA 를 기호에 따라 변경"},
        {5, 1740, "Cmd철근집계", "철근집계", " 철근표를 계산"},
        {5, 1980, "Cmd속성해체", "속성해체", nullptr},
        {5, 2220, "Cmd숫자합단축", "숫자합", " 캐드에 써진 숫자들의 합을 구함. "},
    };
    return rows;
}

TEST(PaletteWindow, HoldsSeventyThreeToolButtonsOnSixTabs) {
    PaletteWorld world;
    auto& p = *world.palette;
    ASSERT_EQ(p.SSTab1->Tabs(), 6);
    const QStringList captions{" 글자 ", "  선  ", "토목 ", "필터", "레이어", "배근도"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.SSTab1->TabCaption(i), captions[i]);

    // The row count is asserted first, so the per-tab counts below cannot come out right with rows
    // added or lost.
    ASSERT_EQ(ExpectedButtons().size(), 73u);
    std::map<int, int> perTab;
    for (const ExpectedButton& e : ExpectedButtons()) {
        SCOPED_TRACE(e.name);
        QPushButton* button = p.Button(QString::fromUtf8(e.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(button->parentWidget(), p.SSTab1->Page(e.tab));
        // Every tool button shares left 300, width 975 and height 255 twips; only its top differs.
        EXPECT_EQ(Place(button), QRectF(300, e.top, 975, 255));
        if (e.toolTip != nullptr) {
            EXPECT_EQ(button->toolTip(), QString::fromUtf8(e.toolTip));
        }
        ++perTab[e.tab];
    }
    // 21 + 17 + 9 + 12 + 4 + 10 = 73, the number of rows.
    EXPECT_EQ(perTab, (std::map<int, int>{{0, 21}, {1, 17}, {2, 9}, {3, 12}, {4, 4}, {5, 10}}));

    // The palette holds no tool button beyond these.
    std::set<QString> expected;
    for (const ExpectedButton& e : ExpectedButtons()) expected.insert(QString::fromUtf8(e.name));
    std::set<QString> built;
    for (const shell::PaletteButton& entry : shell::PaletteButtons()) built.insert(entry.name);
    // Comparing as sets catches a name that is in the palette's table but not expected, or
    // expected but never built.
    EXPECT_EQ(built, expected);
}

TEST(PaletteWindow, TheBufferLightFollowsTheBuffer) {
    PaletteWorld world;
    // Any text in the buffer turns the light red; clearing it turns the light green again.
    world.palette->SetBufferText("P");
    EXPECT_EQ(shell::FrmTolvane::LightColour(world.palette->Txt신호등), QColor(255, 0, 0));
    world.palette->SetBufferText("");
    EXPECT_EQ(shell::FrmTolvane::LightColour(world.palette->Txt신호등), QColor(0, 255, 0));
}

// The message line holds two short lines; a failure told there is longer, and is read whole in
// the line's tip.
TEST(PaletteWindow, AMessageLongerThanTheLineIsWholeInItsTip) {
    PaletteWorld world;
    const QString line = QStringLiteral("AutoCAD 오류: 잠긴 레이어에 있는 객체는 바꿀 수 없습니다.");
    // The long failure is copied whole into the tip, and an empty message clears the tip so no
    // stale text remains.
    world.palette->SetMessage(line);
    EXPECT_EQ(world.palette->Txt메세지->toolTip(), line);
    world.palette->SetMessage(QString());
    EXPECT_EQ(world.palette->Txt메세지->toolTip(), QString());
}

TEST(PaletteWindow, ClickableLabelsRunTheirHandlers) {
    PaletteWorld world;
    int sysInfo = 0;
    int switcher = 0;
    world.palette->SetClickHandler("LblSysInfo", [&] { ++sysInfo; });
    world.palette->SetClickHandler("Lbl화일전환", [&] { ++switcher; });
    // The press lies inside both labels' areas, and the same event is sent to each of them.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(world.palette->LblSysInfo, &press);
    QCoreApplication::sendEvent(world.palette->Lbl화일전환, &press);
    // Each handler ran exactly once, so a press is neither lost nor delivered twice.
    EXPECT_EQ(sysInfo, 1);
    EXPECT_EQ(switcher, 1);
}

}  // namespace
