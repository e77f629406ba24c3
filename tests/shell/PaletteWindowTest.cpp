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

QRectF Place(const QWidget* w) { return ui::geometryTwips(w); }

TEST(PaletteWindow, HasTheDesignedClientAreaCaptionAndControls) {
    PaletteWorld world;
    auto& p = *world.palette;
    EXPECT_EQ(p.windowTitle(), "Tolvane");
    EXPECT_EQ(ui::toTwips(QRect(QPoint(), p.size())).size(), QSizeF(1380, 10230));

    struct Expected {
        const char* name;
        QRectF place;
    };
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
        EXPECT_EQ(Place(control), e.place) << e.name;
    }
    EXPECT_EQ(p.Txt메세지->toPlainText(), "메세지");
    EXPECT_EQ(p.Lbl화일전환->text(), "작업화일전환");
    EXPECT_EQ(p.TxtScale->alignment(), Qt::AlignCenter);
    EXPECT_EQ(p.TxtScale->toolTip(), " 캐드의 DimScale 값을 읽어서 표현합니다. ");
    EXPECT_EQ(shell::FrmTolvane::LightColour(p.Txt신호등), QColor(0, 255, 0));
    EXPECT_EQ(shell::FrmTolvane::LightColour(p.Txt리습로드), QColor(255, 255, 192));
    for (QCheckBox* box : {p.Chk도움말, p.Chk자동위치, p.ChkTab}) EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(p.ChkTab->text(), "Tab 반복");
    EXPECT_EQ(p.Timer1->interval(), 1);
    EXPECT_FALSE(p.Timer1->isActive());
}

TEST(PaletteWindow, HoldsSeventyThreeToolButtonsOnSixTabs) {
    PaletteWorld world;
    auto& p = *world.palette;
    ASSERT_EQ(p.SSTab1->Tabs(), 6);
    const QStringList captions{" 글자 ", "  선  ", "토목 ", "필터", "레이어", "배근도"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.SSTab1->TabCaption(i), captions[i]);

    std::map<int, int> perTab;
    std::set<QString> names;
    for (const shell::PaletteButton& entry : shell::PaletteButtons()) {
        QPushButton* button = p.Button(entry.name);
        ASSERT_NE(button, nullptr) << entry.name.toStdString();
        EXPECT_EQ(button->text(), entry.caption);
        EXPECT_EQ(button->parentWidget(), p.SSTab1->Page(entry.tab));
        EXPECT_EQ(Place(button), QRectF(300, entry.top, 975, 255)) << entry.name.toStdString();
        ++perTab[entry.tab];
        names.insert(entry.name);
    }
    EXPECT_EQ(names.size(), 73u);
    EXPECT_EQ(perTab, (std::map<int, int>{{0, 21}, {1, 17}, {2, 9}, {3, 12}, {4, 4}, {5, 10}}));
    // No tip of its own.
    EXPECT_TRUE(p.Button("Cmd필터Circle")->toolTip().isEmpty());
    EXPECT_EQ(p.Button("Cmd간격")->toolTip(), " 3@100=300 처럼 간격을 표시해줌. ");
}

TEST(PaletteWindow, TheBufferLightFollowsTheBuffer) {
    PaletteWorld world;
    world.palette->SetBufferText("P");
    EXPECT_EQ(shell::FrmTolvane::LightColour(world.palette->Txt신호등), QColor(255, 0, 0));
    world.palette->SetBufferText("");
    EXPECT_EQ(shell::FrmTolvane::LightColour(world.palette->Txt신호등), QColor(0, 255, 0));
}

TEST(PaletteWindow, ClickableLabelsRunTheirHandlers) {
    PaletteWorld world;
    int sysInfo = 0;
    int switcher = 0;
    world.palette->SetClickHandler("LblSysInfo", [&] { ++sysInfo; });
    world.palette->SetClickHandler("Lbl화일전환", [&] { ++switcher; });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(world.palette->LblSysInfo, &press);
    QCoreApplication::sendEvent(world.palette->Lbl화일전환, &press);
    EXPECT_EQ(sysInfo, 1);
    EXPECT_EQ(switcher, 1);
}

}  // namespace
