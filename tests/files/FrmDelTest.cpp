#include "files/FrmDel.h"

#include "platform/cad/Block.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/entities/RasterImage.h"
#include "platform/desktop/DrivePaths.h"
#include "platform/ui/DrawingPreview.h"
#include "platform/ui/FileLists.h"
#include "support/PaletteWorld.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using files::FrmDel;

class FrmDelTest : public testsupport::PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        desktop::SetDriveFolder(QLatin1Char('c'), home.path());
        QDir(home.path()).mkpath("proj/sub");
        for (const char* name : {"a.jpg", "b.jpg", "c.gif", "plan.DWG", "notes.txt", "old.bak", "x.dxf"}) touch(name);
        world.doc()->setFileFolder(local("proj"));
    }
    void TearDown() override { desktop::SetDriveFolder(QLatin1Char('c'), QString()); }

    QString local(const QString& name) const { return QDir(home.path()).filePath(name); }
    void touch(const QString& name) {
        QFile f(local("proj/" + name));
        f.open(QIODevice::WriteOnly);
    }
    void image(const QString& stored) {
        world.doc()->ModelSpace()->AddEntity(cad::RasterImage::create(stored, {0, 0, 0}, 10, 10));
    }

    FrmDel& form() {
        FrmDel& f = forms::Forms().Get<FrmDel>();
        f.Dir->setPath("c:\\proj");
        return f;
    }
    static QStringList shown(const FrmDel& f) {
        QStringList out;
        for (int i = 0; i < f.List화일->count(); ++i) out << f.List화일->item(i)->text();
        return out;
    }

    QTemporaryDir home;
};

TEST_F(FrmDelTest, ListsByKind) {
    FrmDel& f = form();
    EXPECT_EQ(f.Caption(), "특정 화일 삭제");
    EXPECT_EQ(shown(f), (QStringList{"a.jpg", "b.jpg", "c.gif", "notes.txt", "old.bak", "plan.DWG", "x.dxf"}));
    EXPECT_EQ(f.Lbl화일갯수->text(), "화일갯수 : 7");
    struct Case {
        QRadioButton* option;
        QStringList expected;
    };
    for (const Case& c : {Case{f.Opt이미지, {"a.jpg", "b.jpg", "c.gif"}}, Case{f.OptDWG, {"plan.DWG"}},
                          Case{f.OptDXF, {"x.dxf"}}, Case{f.OptBak, {"old.bak"}}, Case{f.Opt사용자, {"notes.txt"}}}) {
        c.option->setChecked(true);
        EXPECT_EQ(shown(f), c.expected) << c.option->objectName().toStdString();
    }
    EXPECT_TRUE(f.Txt확장자->isEnabled());
    // A typed pattern shows at the next rebuild only.
    f.Txt확장자->setText("*.gif");
    EXPECT_EQ(shown(f), (QStringList{"notes.txt"}));
    f.Dir_Change();
    EXPECT_EQ(shown(f), (QStringList{"c.gif"}));
    f.Opt전체목록->setChecked(true);
    EXPECT_FALSE(f.Txt확장자->isEnabled());
}

TEST_F(FrmDelTest, UsedAndUnusedImagesByWholePath) {
    image("a.jpg");                            // relative to the drawing's folder
    image(QStringLiteral("c:\\proj\\A.JPG"));  // absolute, other capitals
    image("sub\\b.jpg");                       // another folder: not b.jpg of this one
    image("d:\\proj\\c.gif");                  // a drive that names nothing here
    FrmDel& f = form();
    f.Opt현도면->setChecked(true);
    EXPECT_EQ(shown(f), (QStringList{"a.jpg", "a.jpg"}));
    EXPECT_EQ(f.Lbl화일갯수->text(), "화일갯수 : 2");
    f.Opt현도면제외->setChecked(true);
    EXPECT_EQ(shown(f), (QStringList{"b.jpg", "c.gif"}));
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
}

TEST_F(FrmDelTest, DeletesAllOrSelectedAfterConfirmation) {
    FrmDel& f = form();
    f.OptDWG->setChecked(true);
    world.dialogs.queueAnswer(ui::Answer::No);
    f.Cmd삭제_Click();
    EXPECT_TRUE(QFile::exists(local("proj/plan.DWG")));
    EXPECT_EQ(world.dialogs.messages().back().title, "삭제 확인");
    EXPECT_EQ(world.dialogs.messages().back().text, "\r\n    정말 삭제하시겠습니까?    \r\n\r\n");

    world.dialogs.queueAnswer(ui::Answer::Yes);
    f.Cmd삭제_Click();
    EXPECT_FALSE(QFile::exists(local("proj/plan.DWG")));
    EXPECT_EQ(f.List화일->count(), 0);

    f.Opt이미지->setChecked(true);
    f.List화일->item(1)->setSelected(true);
    world.dialogs.queueAnswer(ui::Answer::Yes);
    f.Cmd선택삭제_Click();
    EXPECT_EQ(shown(f), (QStringList{"a.jpg", "c.gif"}));
}

TEST_F(FrmDelTest, AFolderThatChangedAfterListingIsNotDeleted) {
    FrmDel& f = form();
    f.Opt이미지->setChecked(true);
    touch("new.jpg");
    world.dialogs.queueAnswer(ui::Answer::Yes);
    f.Cmd삭제_Click();
    ASSERT_EQ(world.dialogs.messages().size(), 2U);
    EXPECT_TRUE(QFile::exists(local("proj/a.jpg")));
    EXPECT_TRUE(shown(f).contains("new.jpg"));
}

TEST_F(FrmDelTest, PreviewOfDrawingFilesOnly) {
    FrmDel& f = form();
    f.List화일->setCurrentRow(f.List화일->count() - 2);  // plan.DWG
    f.List화일_Click();
    EXPECT_EQ(f.DwgPreView->FileName(), "c:\\proj\\plan.DWG");
    f.List화일->setCurrentRow(3);  // notes.txt
    f.List화일_Click();
    EXPECT_EQ(f.DwgPreView->FileName(), "c:\\proj\\plan.DWG");
}

TEST_F(FrmDelTest, KeepsItsWidthAndMinimumHeight) {
    FrmDel& f = form();
    f.show();
    f.setHeight(5000);
    f.setWidth(9000);
    f.Form_Resize();
    EXPECT_NEAR(f.Width(), 7530, 15);
    EXPECT_GE(f.Height(), 7000 - 15);
}

}  // namespace
