/*
 * Checks the two-way mapping between typed drive-letter paths and local folders. A letter names
 * the folder set for it with SetDriveFolder, and backslashes become slashes. TypedPath turns a
 * local path under a drive's folder back into the typed form. The drive folders are shared state,
 * so the fixture maps c to /home/u for each test and clears c and d afterwards.
 */
#include "platform/desktop/DrivePaths.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class DrivePathsTest : public ::testing::Test {
protected:
    void SetUp() override { desktop::SetDriveFolder(QLatin1Char('c'), "/home/u"); }
    void TearDown() override {
        desktop::SetDriveFolder(QLatin1Char('c'), QString());
        desktop::SetDriveFolder(QLatin1Char('d'), QString());
    }
};

TEST_F(DrivePathsTest, DriveLettersNameFolders) {
    EXPECT_EQ(desktop::LocalPath("c:\\dwg\\"), "/home/u/dwg/");
    EXPECT_EQ(desktop::LocalPath("C:\\dwg\\a.dxf"), "/home/u/dwg/a.dxf");
    EXPECT_EQ(desktop::LocalPath("c:"), "/home/u");
    EXPECT_EQ(desktop::LocalPath("c:\\"), "/home/u");
    EXPECT_EQ(desktop::LocalPath("\\dwg"), "/home/u/dwg");
    EXPECT_EQ(desktop::LocalPath("dwg\\a"), "dwg/a");
    EXPECT_EQ(desktop::LocalPath("/tmp/x"), "/tmp/x");
    // d has no folder yet, so its path maps to an empty string.
    EXPECT_EQ(desktop::LocalPath("d:\\x"), "");
    desktop::SetDriveFolder(QLatin1Char('D'), "/mnt/data");
    EXPECT_EQ(desktop::LocalPath("d:\\x"), "/mnt/data/x");
    EXPECT_EQ(desktop::Drives(), (QStringList{"c:", "d:"}));
}

TEST_F(DrivePathsTest, LocalPathsReadBackInTheTypedForm) {
    desktop::SetDriveFolder(QLatin1Char('d'), "/home/u/data");
    EXPECT_EQ(desktop::TypedPath("/home/u/dwg/a.dxf"), "c:\\dwg\\a.dxf");
    EXPECT_EQ(desktop::TypedPath("/home/u"), "c:\\");
    EXPECT_EQ(desktop::TypedPath("/home/u/data/x"), "d:\\x");
    // /home/user2 only shares text with /home/u and is not inside that folder, so it stays as it
    // is.
    EXPECT_EQ(desktop::TypedPath("/home/user2"), "/home/user2");
    EXPECT_EQ(desktop::TypedPath("/tmp/x"), "/tmp/x");
}

TEST_F(DrivePathsTest, CGoesBackToTheHomeFolder) {
    // Clearing c makes it fall back to the home folder, and the letter is matched in either case.
    desktop::SetDriveFolder(QLatin1Char('c'), QString());
    EXPECT_EQ(desktop::DriveFolder(QLatin1Char('C')), QDir::homePath());
}

}  // namespace
