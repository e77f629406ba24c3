// The palette's message box shows what it is given whole, without scrolling: a short result in
// the palette's font, a refusal in a smaller one where it must.

#include "shell/MessageLine.h"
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

TEST(MessageLine, AMessageTooLongForTheSmallestFontShowsFromItsStart) {
    PaletteWorld world;
    auto& palette = *world.palette;
    palette.show();
    QPlainTextEdit& box = *palette.Txt메세지;
    const QString text =
        QStringLiteral("원호 복사 중단: 복사본 1개는 남아 있음 (AutoCAD 오류: 잠긴 레이어에 있는 객체는 바꿀 "
                       "수 없습니다.) 원호 복사 중단: 복사본 1개는 남아 있음");
    palette.SetMessage(text);
    QApplication::processEvents();
    EXPECT_EQ(Pixels(box), shell::SmallestMessagePixels);
    EXPECT_EQ(box.verticalScrollBar()->value(), 0);
    // Whole in the tip, which shows while the palette is not the active window too.
    EXPECT_EQ(box.toolTip(), text);
    EXPECT_TRUE(palette.testAttribute(Qt::WA_AlwaysShowToolTips));
    // The next short result is back in the palette's font.
    palette.SetMessage(QStringLiteral(" 3개 삭제"));
    EXPECT_EQ(Pixels(box), Pixels(palette));
}

}  // namespace
