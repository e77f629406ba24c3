#include "files/FrmDel.h"
#include "files/Frm각장으로.h"
#include "files/Frm도면번호.h"
#include "files/Frm화일관리.h"

#include "platform/desktop/DrivePaths.h"
#include "support/PaletteWorld.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FilesPaletteRowsTest : public testsupport::PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        desktop::SetDriveFolder(QLatin1Char('c'), home.path());
    }
    void TearDown() override { desktop::SetDriveFolder(QLatin1Char('c'), QString()); }
    QTemporaryDir home;
};

TEST_F(FilesPaletteRowsTest, DrawingNumbersStayOpenBesideTheSheetSplitter) {
    world.palette->Button("Cmd도면번호")->click();
    auto& numbers = forms::Forms().Get<files::Frm도면번호>();
    ASSERT_TRUE(numbers.isVisible());
    EXPECT_EQ(numbers.Cbo스타일->itemText(numbers.Cbo스타일->count() - 1), "스타일 정보 갱신");
    EXPECT_EQ(numbers.Cbo스타일->currentText(), "Standard");
    world.palette->Button("Cmd각장으로")->click();
    EXPECT_TRUE(forms::Forms().Get<files::Frm각장으로>().isVisible());
    EXPECT_TRUE(numbers.isVisible());
}

TEST_F(FilesPaletteRowsTest, BrowserStartsWithNoDrawingChosenAndTheCleanerOpens) {
    auto& browser = forms::Forms().Get<files::Frm화일관리>();
    browser.SelectedDrawingPath = "c:\\old.dwg";
    world.palette->Cmd화일관리->click();
    EXPECT_TRUE(browser.isVisible());
    EXPECT_TRUE(browser.SelectedDrawingPath.isEmpty());
    world.palette->Button("CmdDel")->click();
    EXPECT_TRUE(forms::Forms().Get<files::FrmDel>().isVisible());
}

}  // namespace
