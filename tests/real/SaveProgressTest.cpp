// The busy box of a save stands drawn on the screen, titled for what it waits on, while the
// save holds the program: a save of a large drawing takes seconds in which nothing else is
// drawn.

#include "RealProgram.h"

#include "platform/cad/memory/DrawingFiles.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/HostWindow.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProgressDialog>
#include <QScreen>
#include <QWindow>

namespace realtest {
namespace {

// What the screen shows of a widget, and what the widget would draw there, at the time of the look.
struct Look {
    bool onScreen = false;
    QString title;
    int differing = 0;  // pixels of the label that the screen shows otherwise than it paints them
    int pixels = 0;
};

QProgressDialog* FileProgress() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QProgressDialog*>(w); progress && progress->isVisible()) return progress;
    return nullptr;
}

Look LookAtTheBusyBox() {
    Look look;
    QProgressDialog* progress = FileProgress();
    if (progress == nullptr || progress->windowHandle() == nullptr || !progress->windowHandle()->isExposed())
        return look;
    look.onScreen = true;
    look.title = progress->windowTitle();
    // What the user sees meanwhile, left in the build folder.
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(QT_TESTCASE_BUILDDIR "/real-save-progress.png"),
                                                         "PNG");
    QLabel* label = progress->findChild<QLabel*>();
    if (label == nullptr) return look;
    const QImage painted = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = label->mapToGlobal(QPoint(0, 0));
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, at.x(), at.y(), label->width(), label->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const int w = std::min(painted.width(), shown.width());
    const int h = std::min(painted.height(), shown.height());
    look.pixels = w * h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (painted.pixel(x, y) != shown.pixel(x, y)) ++look.differing;
    return look;
}

// The host's own DXF files, looked at the screen through as the save starts.
class LookingFiles : public cad::memory::DrawingFiles {
public:
    explicit LookingFiles(std::shared_ptr<cad::memory::DrawingFiles> files) : files_(std::move(files)) {}
    std::function<void(cad::memory::MemoryDocument&)> read(const QString& path, int drawings) override {
        return files_->read(path, drawings);
    }
    void save(const QString& path, const cad::memory::MemoryDocument& from,
              const std::vector<cad::EntityPtr>& entities) override {
        files_->save(path, from, entities);
    }
    std::vector<QString> saveDrawing(const QString& path, cad::memory::MemoryDocument& from) override {
        looks.push_back(LookAtTheBusyBox());
        return files_->saveDrawing(path, from);
    }
    std::vector<Look> looks;

private:
    std::shared_ptr<cad::memory::DrawingFiles> files_;
};

class SaveProgressTest : public RealProgramTest {};

TEST_F(SaveProgressTest, TheBusyBoxOfASaveIsDrawnAndTitled) {
    const auto host = program().host();
    const std::shared_ptr<cad::memory::DrawingFiles> files = host->state()->files;
    ASSERT_NE(files, nullptr);
    const auto looking = std::make_shared<LookingFiles>(files);
    host->setDrawingFiles(looking);
    const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/real-save-progress.dxf");
    QFile::remove(path);
    QString error;
    const bool saved = hostWindow().saveDrawingAs(path, &error);
    host->setDrawingFiles(files);

    ASSERT_TRUE(saved) << error.toStdString();
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_EQ(looking->looks.size(), 1u);
    const Look& look = looking->looks.front();
    EXPECT_TRUE(look.onScreen);
    EXPECT_EQ(look.title, QStringLiteral("Save Drawing"));
    // Drawn: the screen shows the box's words as the box paints them (a few pixels of slack).
    EXPECT_GT(look.pixels, 0);
    EXPECT_LE(look.differing, look.pixels / 50) << look.differing << " of " << look.pixels << " pixels";
    EXPECT_EQ(FileProgress(), nullptr);
}

}  // namespace
}  // namespace realtest
