// Batch pictures of one drawing: a run shows it zoomed to its extents and drawn whole, never at
// the view a new drawing starts with, never before its first paint. On a busy machine the first
// frame of the host window came late now and then, and the picture was taken before it; here the
// first frame is held back, longer than the program gives its windows to settle, on every run.

#include "app/Program.h"
#include "host/HostState.h"
#include "host/ProgramFolder.h"
#include "platform/cad/view/DrawingView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A red square far from the view a new drawing starts with ((0, 0) to (420, 297)).
const char kFarSquare[] = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
                          "  0\nSECTION\n  2\nENTITIES\n"
                          "  0\nSOLID\n  8\n0\n 62\n1\n 10\n10000\n 20\n10000\n 30\n0\n 11\n11000\n 21\n10000\n 31\n0\n"
                          " 12\n10000\n 22\n11000\n 32\n0\n 13\n11000\n 23\n11000\n 33\n0\n"
                          "  0\nENDSEC\n  0\nEOF\n";

// Where the picture is the square's red, and how much of it.
struct RedArea {
    QRect box;
    int pixels = 0;
};

RedArea redIn(const QImage& image) {
    RedArea area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) == 255 && qGreen(c) == 0 && qBlue(c) == 0) {
                area.box |= QRect(x, y, 1, 1);
                ++area.pixels;
            }
        }
    return area;
}

// Holds back every paint of the drawing view for `ms` after the first one asked for, then lets
// the view paint: a first frame as late as a loaded machine makes it.
class FirstFrameDelay : public QObject {
public:
    explicit FirstFrameDelay(int ms) : ms_(ms) { qApp->installEventFilter(this); }
    ~FirstFrameDelay() override { qApp->removeEventFilter(this); }
    FirstFrameDelay(const FirstFrameDelay&) = delete;
    FirstFrameDelay& operator=(const FirstFrameDelay&) = delete;

    int held() const { return held_; }
    // Where on the screen the view stood when it was last to paint.
    QRect shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* view = qobject_cast<cad::view::DrawingView*>(watched);
        if (view == nullptr) return false;
        if (!clock_.isValid()) {
            clock_.start();
            QTimer::singleShot(ms_, view, [view = QPointer<cad::view::DrawingView>(view)] {
                if (view) view->update();
            });
        }
        shown_ = QRect(view->mapToGlobal(QPoint(0, 0)), view->size());
        if (clock_.elapsed() >= ms_) return false;
        ++held_;
        return true;
    }

private:
    int ms_;
    int held_ = 0;
    QRect shown_;
    QElapsedTimer clock_;
};

TEST(ScreenshotTest, APictureWaitsForTheZoomedFirstFrameHoweverLateItComes) {
    QTemporaryDir folder;
    host::ResetHost();
    host::OverrideProgramFolder(folder.path());
    const QString drawing = folder.filePath(QStringLiteral("far.dxf"));
    {
        QFile file(drawing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kFarSquare);
    }
    const QString shotFile = folder.filePath(QStringLiteral("shot.png"));
    int exitCode = -1;
    int held = 0;
    QRect view;
    {
        // Longer than the program waits for its windows to dock and settle (a second and a half).
        FirstFrameDelay delay(3000);
        exitCode = app::run({QStringLiteral("--screenshot"), shotFile, drawing});
        held = delay.held();
        view = delay.shown();
    }
    host::OverrideProgramFolder(QString());
    EXPECT_EQ(exitCode, 0);
    EXPECT_GT(held, 0) << "the first frame was not held back";
    const QImage shot(shotFile);
    ASSERT_FALSE(shot.isNull());
    ASSERT_FALSE(view.isEmpty());
    // The test's earlier windows may linger on the screen: the drawing is looked for in the view.
    const RedArea area = redIn(shot.copy(view));
    // Zoomed to the extents the square fills most of the view's height: far more than the few
    // pixels it would be, off the picture, at the start view; and drawn whole, a square.
    EXPECT_GT(area.box.height(), view.height() * 3 / 4) << area.box.height();
    EXPECT_NEAR(area.box.width(), area.box.height(), 2);
    EXPECT_GE(area.pixels, area.box.width() * area.box.height() * 95 / 100) << area.pixels;
}

}  // namespace
