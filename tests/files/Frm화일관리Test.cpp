#include "files/Frm화일관리.h"

#include "files/Frm화일관리디렉토리.h"
#include "files/Frm화일관리옵션.h"
#include "host/Cp949File.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/desktop/DrivePaths.h"
#include "platform/ui/DrawingPreview.h"
#include "platform/ui/FileLists.h"
#include "support/PaletteWorld.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using files::Frm화일관리;

class BrowserTest : public testsupport::PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        desktop::SetDriveFolder(QLatin1Char('c'), home.path());
    }
    void TearDown() override { desktop::SetDriveFolder(QLatin1Char('c'), QString()); }

    QString local(const QString& name) const { return QDir(home.path()).filePath(name); }
    // A folder of `count` drawings d00.dwg ...
    QString folderOf(const QString& name, int count, const char* extension = "dwg") {
        QDir(home.path()).mkpath(name);
        for (int i = 0; i < count; ++i) {
            QFile f(local(name + QStringLiteral("/d%1.").arg(i, 3, 10, QLatin1Char('0')) + extension));
            f.open(QIODevice::WriteOnly);
        }
        return QStringLiteral("c:\\") + name;
    }
    void writeSettings(const QStringList& lines) {
        host::WriteCp949Lines(host::ProgramFilePath("\\FileControl.ini"), lines);
    }
    QStringList settingsLines() { return host::ReadCp949Lines(host::ProgramFilePath("\\FileControl.ini")); }

    Frm화일관리& browser() { return forms::Forms().Get<Frm화일관리>(); }

    QTemporaryDir home;
};

TEST_F(BrowserTest, GridCellsRowsAndCount) {
    Frm화일관리& b = browser();
    b.Dir1->setPath(folderOf("ten", 10));
    EXPECT_EQ(b.Lbl화일갯수->text(), "Total 10 Files");
    ASSERT_EQ(b.CellCount(), 10);
    EXPECT_EQ(b.CellPreview(0), QRectF(60, 60, 1800, 1300));
    EXPECT_EQ(b.CellPreview(2), QRectF(60 + 2 * 1850, 60, 1800, 1300));
    EXPECT_EQ(b.CellPreview(9), QRectF(60, 3 * 1655 + 60, 1800, 1300));
    EXPECT_EQ(b.Lbl도면이름(9)->text(), "d009.dwg");
    EXPECT_EQ(b.DwgPreView(9)->FileName(), "c:\\ten\\d009.dwg");
    EXPECT_FALSE(b.ScrollShown());

    b.Dir1->setPath(folderOf("sixteen", 16));
    EXPECT_TRUE(b.ScrollShown());
    EXPECT_EQ(b.ScrollMaximum(), 11);  // bottom 9980: (9980 - 6735) / 300 + 0.5 = 11.3
    b.Dir1->setPath(folderOf("empty", 0));
    EXPECT_EQ(b.CellCount(), 1);
    EXPECT_FALSE(b.DwgPreView(0)->isVisibleTo(&b));
    EXPECT_EQ(b.Lbl화일갯수->text(), "Total 0 Files");
}

TEST_F(BrowserTest, ScrollingMovesEveryCellAndChoosingScrollsBack) {
    Frm화일관리& b = browser();
    b.Dir1->setPath(folderOf("sixteen", 16));
    b.VScroll->setValue(2);
    EXPECT_EQ(b.CellPreview(0).top(), 60 - 600);
    EXPECT_EQ(b.CellPreview(15).top(), 5 * 1655 + 60 - 600);
    EXPECT_EQ(b.ScrollPosition, 2);
    // Cell 1 is out of view and its index is not above the column count: back to the top.
    b.File1->setListIndex(1);
    b.File1_Click();
    EXPECT_EQ(b.VScroll->value(), 0);
    EXPECT_EQ(b.CellPreview(0).top(), 60);
    EXPECT_EQ(b.SelectedDrawingPath, "c:\\sixteen\\d001.dwg");
    b.Preview_Chosen(14);
    EXPECT_EQ(b.SelectedDrawingPath, "c:\\sixteen\\d014.dwg");
}

TEST_F(BrowserTest, RootFolderAndPatternChange) {
    QFile f(local("root.dxf"));
    f.open(QIODevice::WriteOnly);
    f.close();
    Frm화일관리& b = browser();
    b.Dir1->setPath("c:\\");
    b.Dir1_Click();
    EXPECT_EQ(b.CurrentFolder, "c:");
    EXPECT_EQ(b.DwgPreView(0)->FileName(), "c:\\root.dxf");
    b.Txt화일종류->setText("*.dwg");
    EXPECT_EQ(b.File1->ListCount(), 0);
    EXPECT_EQ(b.Lbl화일갯수->text(), "Total 1 Files");  // until the next listing
    b.Dir1_Click();
    EXPECT_EQ(b.Lbl화일갯수->text(), "Total 0 Files");
}

TEST_F(BrowserTest, ResizeKeepsTheMinimumAndReflowsColumns) {
    Frm화일관리& b = browser();
    b.Dir1->setPath(folderOf("ten", 10));
    b.show();
    b.setWidth(3000);
    b.setHeight(3000);
    b.Form_Resize();
    EXPECT_NEAR(b.Width(), 4250, 15);
    EXPECT_NEAR(b.Height(), 6000, 15);
    // The pane is narrower now: one column.
    EXPECT_EQ(b.CellPreview(1).left(), 60);
    EXPECT_EQ(b.CellPreview(1).top(), 1655 + 60);
}

TEST_F(BrowserTest, SettingsFileRoundTripAndTheFolderLimit) {
    const QString folder = folderOf("proj", 3);
    QDir(home.path()).mkpath("fav, 1");
    writeSettings({"banner", "화일관리 Ver1.0", folder, "PreView Width = 2000", "PreView Height= 1500",
                   "Scroll Speed  = 250", "현장, 1 , c:\\fav, 1", "gone , c:\\missing", "B , c:\\"});
    Frm화일관리& b = browser();
    EXPECT_EQ(b.CurrentFolder, folder);
    EXPECT_EQ(b.CellPreview(0), QRectF(60, 60, 2000, 1500));
    EXPECT_EQ(b.ScrollSpeed, 250);
    EXPECT_EQ(b.List목록->count(), 2);
    EXPECT_EQ(b.List목록->item(0)->text(), "현장, 1");
    EXPECT_EQ(b.Frame목록->title(), "자주가는 디렉토리 목록 (2)");
    b.CmdExit_Click();
    testsupport::PaletteWorld::processDeletes();
    EXPECT_EQ(settingsLines(),
              (QStringList{"Pinmark FileControl Ini FIle...Programed By Tamo Quorbel", "화일관리 Ver1.0", folder,
                           "PreView Width = 2000", "PreView Height= 1500", "Scroll Speed  = 250",
                           "\"현장, 1\" , \"c:\\fav, 1\"", "gone , c:\\missing", "B , c:\\"}));

    // More than 300 files: the program folder is remembered instead.
    Frm화일관리& again = browser();
    again.Dir1->setPath(folderOf("big", 301));
    again.CmdExit_Click();
    testsupport::PaletteWorld::processDeletes();
    EXPECT_EQ(settingsLines()[2], desktop::TypedPath(host::ProgramFolder()));
}

// Settings as found in users' files: a preview size far out of range, or 0, once made the
// first opening fail half-way and the closing write the file without folder or favourites.
TEST_F(BrowserTest, OutOfRangePreviewSizesOpenWithTheDefaultsAndKeepEverythingElse) {
    const struct {
        const char* width;
        const char* height;
        const char* speed;
    } cases[] = {{"1e308", "1e308", "300"}, {"0", "0", "0"}, {"2.1e11", "-1", "300"}, {"nan", "1300", "1e308"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const QString folder = folderOf("proj", 2);
        writeSettings({"banner", "화일관리 Ver1.0", folder, QStringLiteral("PreView Width = ") + c.width,
                       QStringLiteral("PreView Height= ") + c.height, QStringLiteral("Scroll Speed  = ") + c.speed,
                       "집 , " + folder});
        world.palette->SetMessage(QString());
        Frm화일관리& b = browser();
        EXPECT_EQ(b.CurrentFolder, folder);
        EXPECT_EQ(b.CellPreview(0), QRectF(60, 60, 1800, 1300));
        EXPECT_EQ(b.CellCount(), 2);
        EXPECT_GE(b.ScrollSpeed, 1);
        ASSERT_EQ(b.List목록->count(), 1);
        EXPECT_TRUE(world.palette->Message().contains(QStringLiteral("PreView Width = ") + c.width))
            << world.palette->Message().toStdString();
        b.CmdExit_Click();
        testsupport::PaletteWorld::processDeletes();
        forms::Forms().Unload(QStringLiteral("Frm화일관리옵션"));
        testsupport::PaletteWorld::processDeletes();
        const QStringList lines = settingsLines();
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(lines[2], folder);
        EXPECT_EQ(lines[3], "PreView Width = 1800");
        EXPECT_EQ(lines[4], "PreView Height= 1300");
        EXPECT_EQ(lines[6], "집 , " + folder);
    }
}

// Favourites whose folder is missing are not listed but keep their place in the file, also
// when the listed favourite before them is removed; names and folders with " , " survive.
TEST_F(BrowserTest, EveryFavouriteKeepsItsPlace) {
    QDir(home.path()).mkpath("a");
    QDir(home.path()).mkpath("b , c");
    writeSettings({"banner", "화일관리 Ver1.0", "c:\\a", "PreView Width = 1800", "PreView Height= 1300",
                   "Scroll Speed  = 300", "first gone , c:\\gone1", "A , c:\\a", "gone , c:\\gone2",
                   "\"B , 1\" , \"c:\\b , c\"", "last gone , c:\\gone3"});
    Frm화일관리& b = browser();
    ASSERT_EQ(b.List목록->count(), 2);
    EXPECT_EQ(b.List목록->item(1)->text(), "B , 1");
    EXPECT_EQ(b.List디렉토리->item(1)->text(), "c:\\b , c");
    b.CmdExit_Click();
    testsupport::PaletteWorld::processDeletes();
    EXPECT_EQ(settingsLines().mid(6),
              (QStringList{"first gone , c:\\gone1", "A , c:\\a", "gone , c:\\gone2", "\"B , 1\" , \"c:\\b , c\"",
                           "last gone , c:\\gone3"}));

    Frm화일관리& again = browser();
    again.List목록->setCurrentRow(0);
    again.CmdRemove_Click();
    again.SetFavourite(1, "new", "c:\\a");
    again.CmdExit_Click();
    testsupport::PaletteWorld::processDeletes();
    EXPECT_EQ(settingsLines().mid(6),
              (QStringList{"first gone , c:\\gone1", "gone , c:\\gone2", "\"B , 1\" , \"c:\\b , c\"",
                           "last gone , c:\\gone3", "new , c:\\a"}));
}

// A settings file the browser cannot read (empty, damaged, of another version) is named once
// at start; the browser then starts from its defaults, and what the user sets meanwhile (a
// new favourite) is written when it closes. A file that held something is kept beside it.
TEST_F(BrowserTest, AnUnreadableSettingsFileIsNamedOnceAndReplacedAtClose) {
    const QString path = host::ProgramFilePath("\\FileControl.ini");
    const QString fav = folderOf("fav", 1);
    const struct {
        const char* name;
        QStringList lines;
        bool kept;
    } cases[] = {{"empty", {}, false},
                 {"another version", {"banner", "화일관리 Ver2.0", "c:\\", "x", "y", "z", "A , c:\\"}, true},
                 {"damaged", {"\x01\x02garbage"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path + ".bak");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (!c.lines.isEmpty()) file.write(host::EncodeCp949(c.lines.join("\r\n") + "\r\n"));
        }
        const QByteArray before = [&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        world.dialogs.clear();
        // Told once the browser is shown, over it.
        world.palette->Cmd화일관리->click();
        Frm화일관리& b = browser();
        ASSERT_EQ(world.dialogs.messages().size(), 1u);
        EXPECT_EQ(world.dialogs.messages()[0].owner, &b);
        EXPECT_TRUE(b.isVisible());
        const QString said = world.dialogs.messages()[0].text;
        EXPECT_TRUE(said.contains("FileControl.ini 을(를) 읽을 수 없어 기본 설정으로 시작합니다.")) << said.toStdString();
        EXPECT_TRUE(said.contains("창을 닫을 때 새 설정을 씁니다.")) << said.toStdString();
        EXPECT_EQ(said.contains("FileControl.ini.bak"), c.kept) << said.toStdString();
        b.SetFavourite(0, "새 목록", fav);
        b.CmdExit_Click();
        testsupport::PaletteWorld::processDeletes();
        EXPECT_EQ(world.dialogs.messages().size(), 1u);
        const QStringList lines = settingsLines();
        ASSERT_GE(lines.size(), 7);
        EXPECT_EQ(lines[1], "화일관리 Ver1.0");
        EXPECT_EQ(lines.mid(6), QStringList{"새 목록 , " + fav});
        QFile kept(path + ".bak");
        EXPECT_EQ(kept.exists(), c.kept);
        if (c.kept && kept.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(kept.readAll(), before);
        }

        // The new file is read the next time, without a word.
        world.dialogs.clear();
        world.palette->Cmd화일관리->click();
        Frm화일관리& again = browser();
        EXPECT_TRUE(world.dialogs.messages().empty());
        EXPECT_EQ(again.List목록->count(), 1);
        again.CmdExit_Click();
        testsupport::PaletteWorld::processDeletes();
    }
}

// Without a folder of its own, the browser starts in the folder of the drawing open in the
// host; for a drawing never saved, in the home folder (drive C), not the program's folder.
TEST_F(BrowserTest, WithoutSettingsItStartsInTheActiveDrawingsFolder) {
    QFile::remove(host::ProgramFilePath("\\FileControl.ini"));
    {
        Frm화일관리& b = browser();
        EXPECT_EQ(b.CurrentFolder, "c:");
        b.Unload();
        testsupport::PaletteWorld::processDeletes();
    }
    const QString folder = folderOf("drawings", 1);
    world.doc()->setFileFolder(local("drawings"));
    QFile::remove(host::ProgramFilePath("\\FileControl.ini"));
    Frm화일관리& b = browser();
    EXPECT_EQ(b.CurrentFolder, folder);
}

TEST_F(BrowserTest, FavouritesAddEditRemoveAndGo) {
    Frm화일관리& b = browser();
    const QString folder = folderOf("proj", 2);
    b.Dir1->setPath(folder);
    b.CmdAdd_Click();
    auto& editor = forms::Forms().Get<files::Frm화일관리디렉토리>();
    EXPECT_EQ(editor.Txt이름->text(), "입력하시오.");
    EXPECT_EQ(editor.Txt디렉토리->text(), folder);
    EXPECT_EQ(editor.LblIndex->text(), "0");
    editor.Txt이름->setText("");
    EXPECT_FALSE(editor.CmdOK->isEnabled());
    editor.Txt이름->setText("프로젝트");
    editor.CmdOK_Click();
    testsupport::PaletteWorld::processDeletes();
    ASSERT_EQ(b.List목록->count(), 1);
    EXPECT_EQ(b.Frame목록->title(), "자주가는 디렉토리 목록 (1)");

    b.Dir1->setPath("c:\\");
    b.List목록->setCurrentRow(0);
    b.List목록_Click();
    EXPECT_EQ(b.CurrentFolder, folder);

    b.SetFavourite(1, "없음", "c:\\missing");
    b.List목록->setCurrentRow(1);
    b.List목록_Click();
    EXPECT_EQ(world.dialogs.messages().back().title, "디렉토리 오류");
    EXPECT_EQ(b.CurrentFolder, folder);

    b.CmdRemove_Click();
    b.List목록->setCurrentRow(0);
    b.CmdRemove_Click();
    EXPECT_EQ(b.Frame목록->title(), "자주가는 디렉토리 목록 (0)");
}

TEST_F(BrowserTest, OptionsApplyDefaultAndCancel) {
    Frm화일관리& b = browser();
    b.Dir1->setPath(folderOf("ten", 10));
    auto& options = forms::Forms().Get<files::Frm화일관리옵션>();
    EXPECT_EQ(options.HScroll->value(), 18);
    EXPECT_EQ(options.VScroll->value(), 13);
    options.show();
    options.HScroll->setValue(10);
    options.VScroll->setValue(8);
    options.Txt스크롤속도->setText("100");
    options.CmdCancel_Click();
    EXPECT_EQ(options.Txt스크롤속도->text(), "300");
    EXPECT_EQ(b.CellPreview(0).width(), 1800);

    options.show();
    options.HScroll->setValue(10);
    options.VScroll->setValue(8);
    options.CmdApply_Click();
    EXPECT_EQ(b.CellPreview(0), QRectF(60, 60, 1000, 800));
    // Five columns of the smaller cells now.
    EXPECT_EQ(b.CellPreview(4), QRectF(60 + 4 * 1050, 60, 1000, 800));
    EXPECT_EQ(b.CellPreview(5), QRectF(60, 800 + 345 + 10 + 60, 1000, 800));
    options.Cmd초기값_Click();
    EXPECT_EQ(options.HScroll->value(), 18);
    EXPECT_EQ(options.VScroll->value(), 13);
}

TEST_F(BrowserTest, OpenAndInsertNeedAChosenDrawing) {
    Frm화일관리& b = browser();
    b.CmdOpen_Click();
    ASSERT_EQ(world.dialogs.messages().size(), 1U);
    EXPECT_EQ(world.dialogs.messages()[0].title, "화일선택 오류");
    EXPECT_EQ(world.dialogs.messages()[0].text, "화일을 먼저 선택하시오.");
    b.CmdInsert_Click();
    EXPECT_EQ(world.dialogs.messages().size(), 2U);
}

TEST_F(BrowserTest, InsertPutsTheChosenDrawingAtThePickedPointAndCloses) {
    world.host->setDrawingFiles(std::make_shared<cad::memory::DxfDrawingFiles>());
    Frm화일관리& b = browser();
    // A drawing whose name has blanks and command characters, written by the host itself.
    QDir(home.path()).mkpath(QStringLiteral("my plans"));
    const QString path = local(QStringLiteral("my plans/d 1;(x)^.dxf"));
    {
        auto source = cad::memory::MemoryHost::create("15.0");
        source->document(0)->ModelSpace()->AddLine({0, 0, 0}, {10, 0, 0});
        cad::memory::DxfDrawingFiles().save(path, *source->document(0), source->document(0)->modelSpaceEntities());
    }
    b.Dir1->setPath(QStringLiteral("c:\\my plans"));
    b.File1->setListIndex(0);
    b.File1_Click();
    world.script().point({100, 50, 0});
    b.CmdInsert_Click();
    testsupport::PaletteWorld::processDeletes();

    const auto added = world.addedSince<cad::BlockReference>(0);
    ASSERT_EQ(added.size(), 1U);
    ASSERT_TRUE(added[0]);
    EXPECT_EQ(added[0]->Name(), "d 1;(x)^");
    EXPECT_EQ(added[0]->InsertionPoint().x, 100);
    EXPECT_EQ(added[0]->InsertionPoint().y, 50);
    EXPECT_EQ(world.doc()->Blocks()->Item(QStringLiteral("d 1;(x)^"))->Count(), 1);
    // Nothing of the path reached the command line.
    EXPECT_FALSE(world.doc()->commandEntries().join("|").contains("d 1"))
        << world.doc()->commandEntries().join("|").toStdString();
    EXPECT_EQ(forms::Forms().Find<Frm화일관리>(), nullptr);
    EXPECT_TRUE(QFile::exists(host::ProgramFilePath("\\FileControl.ini")));
}

TEST_F(BrowserTest, InsertWithACancelledPickInsertsNothing) {
    world.host->setDrawingFiles(std::make_shared<cad::memory::DxfDrawingFiles>());
    Frm화일관리& b = browser();
    b.Dir1->setPath(folderOf("plans", 1, "dxf"));
    b.File1->setListIndex(0);
    b.File1_Click();
    const int before = world.entityCount();
    world.script().escape();
    b.CmdInsert_Click();
    testsupport::PaletteWorld::processDeletes();
    EXPECT_EQ(world.entityCount(), before);
    EXPECT_TRUE(world.dialogs.messages().empty());
    EXPECT_EQ(forms::Forms().Find<Frm화일관리>(), nullptr);
}

}  // namespace
