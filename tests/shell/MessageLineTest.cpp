// The palette's message box shows what it is given whole, without scrolling: a short result in
// the palette's font, a refusal in a smaller one where it must.

#include "shell/MessageLine.h"
#include "shell/FrmTolvane.h"
#include "platform/ui/Twips.h"
#include "support/PaletteWorld.h"

#include <QApplication>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

using testsupport::PaletteWorld;

namespace {

// Whether every line of the box's text stands inside the box, from its first.
bool ShownWhole(const QPlainTextEdit& box) {
    QTextCursor start(box.document());
    QTextCursor end(box.document());
    end.movePosition(QTextCursor::End);
    return box.verticalScrollBar()->value() == 0 && box.verticalScrollBar()->maximum() == 0 &&
           box.horizontalScrollBar()->maximum() == 0 && box.cursorRect(start).top() >= 0 &&
           box.cursorRect(end).bottom() <= box.viewport()->height();
}

int Pixels(const QWidget& w) { return QFontInfo(w.font()).pixelSize(); }

TEST(MessageLine, ShowsAResultInThePalettesFontAndARefusalWholeInALegibleOne) {
    PaletteWorld world;
    auto& palette = *world.palette;
    palette.show();
    QPlainTextEdit& box = *palette.Txt메세지;
    const int paletteFont = Pixels(palette);
    const struct {
        const char* text;
        bool ownFont;  // in the palette's font
    } cases[] = {
        {" 3개 삭제", true},
        {"합 = 12,345.5", true},
        {"AutoCAD 오류: 열린 도면이 없습니다.", false},
        {"치수 12개 정리, 3개 그대로", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        palette.SetMessage(text);
        QApplication::processEvents();
        EXPECT_EQ(palette.Message(), text);
        EXPECT_TRUE(ShownWhole(box)) << c.text << " at " << Pixels(box) << " pixels";
        EXPECT_GE(Pixels(box), shell::SmallestMessagePixels) << c.text;
        if (c.ownFont) {
            EXPECT_EQ(Pixels(box), paletteFont) << c.text;
        }
        EXPECT_TRUE(shell::MessageFits(box, text, box.font())) << c.text;
        // The box's place stays as designed: it reaches over nothing.
        EXPECT_EQ(ui::geometryTwips(&box), QRectF(60, 6060, 1215, 555));
    }
}

// The longest lines the tools give: Arc Copy's stop line with the host's reason, and a file the
// host could not write, named by its whole path.
const char* const kLongestLines[] = {
    "원호 복사 중단: 복사본 12개는 남아 있음 (AutoCAD 오류: 잠긴 레이어에 있는 객체는 바꿀 수 없습니다.)",
    "원호 복사 중단: 복사본 3개는 남아 있음 (AutoCAD 오류: AutoCAD가 다른 입력을 기다리고 있습니다.)",
    "화일 오류: /home/engineer/도면/2024 현장/S-101 옹벽 배근도 수정본 (최종).dxf: Permission denied",
};

// The palette as laid out: every control inside the window from top to bottom, none over another's place.
void ExpectLaidOutInOrder(const shell::FrmTolvane& palette) {
    const QRect box = palette.Txt메세지->geometry();
    for (const QWidget* control : palette.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow() || control == palette.Txt메세지) continue;
        const std::string name = control->objectName().toStdString();
        // (the separator lines reach past the window's right edge as designed)
        EXPECT_GE(control->y(), 0) << name;
        EXPECT_LT(control->geometry().bottom(), palette.height()) << name;
        EXPECT_FALSE(control->geometry().intersects(box)) << name;
    }
    // The buttons under the box keep their designed distance from it.
    EXPECT_EQ(palette.CmdAbout->y() - box.bottom(), ui::toPixelsY(6660) - ui::toPixelsY(6060 + 555) + 1);
}

TEST(MessageLine, ATextTooLongForTheBoxGrowsItAndMovesWhatIsUnderIt) {
    PaletteWorld world;
    auto& palette = *world.palette;
    palette.show();
    QPlainTextEdit& box = *palette.Txt메세지;
    const QSize designed = palette.size();
    const QRect designedAbout = palette.CmdAbout->geometry();
    const QRect designedWeb = palette.PicWeb->geometry();
    for (const char* line : kLongestLines) {
        const QString text = QString::fromUtf8(line);
        palette.SetMessage(text);
        QApplication::processEvents();
        EXPECT_EQ(palette.Message(), text);
        EXPECT_TRUE(ShownWhole(box)) << line;
        EXPECT_EQ(Pixels(box), shell::SmallestMessagePixels) << line;
        const int growth = box.height() - ui::toPixelsY(555);
        EXPECT_GT(growth, 0) << line;
        // No taller than the text needs: a line less would cut it.
        EXPECT_FALSE(shell::MessageFits(box, text + QStringLiteral("\n"), box.font())) << line;
        EXPECT_EQ(palette.size(), QSize(designed.width(), designed.height() + growth));
        EXPECT_EQ(palette.CmdAbout->geometry(), designedAbout.translated(0, growth));
        EXPECT_EQ(palette.PicWeb->geometry(), designedWeb.translated(0, growth));
        ExpectLaidOutInOrder(palette);
    }
    // A result that fits gives the palette its designed shape back.
    palette.SetMessage(QStringLiteral(" 3개 삭제"));
    EXPECT_EQ(ui::geometryTwips(&box), QRectF(60, 6060, 1215, 555));
    EXPECT_EQ(palette.size(), designed);
    EXPECT_EQ(palette.CmdAbout->geometry(), designedAbout);
    EXPECT_EQ(Pixels(box), Pixels(palette));
}

// Near the bottom of the screen the grown palette rises to stay on it, and docking beside the
// host keeps it there rather than pulling it back down at every tick; a short text lets it
// down again.
TEST(MessageLine, AGrownPaletteStaysOnTheScreen) {
    PaletteWorld world({.screen = {1920, 900},
                        .hostPlacement = {desktop::ShowState::Normal, desktop::Rect{0, 200, 1200, 880}}});
    ASSERT_TRUE(world.load());
    auto& palette = *world.palette;
    palette.show();
    palette.Timer1_Timer();
    ASSERT_EQ(palette.PaletteGeometry().top(), 200 * 15);
    palette.SetMessage(QString::fromUtf8(kLongestLines[0]));
    EXPECT_TRUE(ShownWhole(*palette.Txt메세지));
    for (int tick = 0; tick < 2; ++tick) {
        palette.Timer1_Timer();
        const QRectF place = palette.PaletteGeometry();
        EXPECT_DOUBLE_EQ(place.bottom(), 900 * 15) << tick;
        EXPECT_LT(place.top(), 200 * 15) << tick;
    }
    palette.SetMessage(QStringLiteral(" 3개 삭제"));
    palette.Timer1_Timer();
    EXPECT_EQ(palette.PaletteGeometry().top(), 200 * 15);
    EXPECT_EQ(palette.size(), QSize(ui::toPixelsX(1380), ui::toPixelsY(10230)));
}

// Past what the screen holds the box stops growing: the text shows from its start and whole
// in the tip, which shows while the palette is not the active window too.
TEST(MessageLine, ATextTallerThanTheScreenShowsFromItsStartAndWholeInTheTip) {
    PaletteWorld world({.screen = {1920, 720}});
    auto& palette = *world.palette;
    palette.show();
    QPlainTextEdit& box = *palette.Txt메세지;
    QString text;
    for (const char* line : kLongestLines) text += QString::fromUtf8(line) + QLatin1Char(' ');
    palette.SetMessage(text);
    QApplication::processEvents();
    // The window, its frame included, as high as the screen.
    EXPECT_EQ(palette.PaletteGeometry().height(), 720 * 15);
    EXPECT_EQ(Pixels(box), shell::SmallestMessagePixels);
    EXPECT_EQ(box.verticalScrollBar()->value(), 0);
    EXPECT_EQ(box.toolTip(), text);
    EXPECT_TRUE(palette.testAttribute(Qt::WA_AlwaysShowToolTips));
    ExpectLaidOutInOrder(palette);
}

}  // namespace
