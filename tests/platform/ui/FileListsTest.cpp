/*
 * Checks the file, folder and drive list boxes against a temporary folder mapped as drive c, along
 * with the wildcard matcher and the typed-path join. SetUp maps the drive and fills c:\dwg with
 * two subfolders and six empty files. TearDown resets drive c's folder to an empty path after each
 * test.
 */
#include "platform/ui/FileLists.h"

#include "platform/desktop/DrivePaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Maps drive letter c to the temporary folder, so that "c:\dwg" in the tests resolves
        // inside it.
        desktop::SetDriveFolder(QLatin1Char('c'), home.path());
        QDir root(home.path());
        root.mkpath("dwg/sub");
        root.mkpath("dwg/Alpha");
        // The names cover several cases: extensions of mixed case for case-blind matching and
        // sorting, a dot-leading name the list must hide, another extension, and no extension at
        // all.
        for (const char* name : {"b.dxf", "a.DWG", "C.dwg", ".hidden.dwg", "notes.txt", "noext"}) {
            QFile f(root.filePath(QStringLiteral("dwg/") + name));
            f.open(QIODevice::WriteOnly);
        }
    }
    void TearDown() override { desktop::SetDriveFolder(QLatin1Char('c'), QString()); }

    static QStringList entries(const ui::FileListBox& list) {
        QStringList out;
        for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
        return out;
    }

    QTemporaryDir home;
};

TEST_F(FileListsTest, FileListByPatternWithoutHiddenFiles) {
    ui::FileListBox list;
    list.setPath("c:\\dwg");
    // Sorted without regard to case (a.DWG, b.dxf, C.dwg), with the subfolders and the dot-leading
    // file left out.
    EXPECT_EQ(entries(list), (QStringList{"a.DWG", "b.dxf", "C.dwg", "noext", "notes.txt"}));
    list.setPattern("*.dwg;*.dxf");
    EXPECT_EQ(entries(list), (QStringList{"a.DWG", "b.dxf", "C.dwg"}));
    // Surrounding spaces are dropped, and the upper-case extension still matches notes.txt.
    list.setPattern(" *.TXT ");
    EXPECT_EQ(entries(list), (QStringList{"notes.txt"}));
    list.setPattern("");
    EXPECT_EQ(list.ListCount(), 0);
    // Under "*.*" the list is a.DWG, b.dxf, C.dwg, noext, notes.txt, so index 1 is b.dxf.
    list.setPattern("*.*");
    list.setListIndex(1);
    EXPECT_EQ(list.FileName(), "b.dxf");
    list.setPath("c:\\missing");
    EXPECT_EQ(list.ListCount(), 0);
}

TEST_F(FileListsTest, FolderListShowsAncestorsThenSubfolders) {
    ui::DirListBox dirs;
    int changes = 0;
    dirs.onChange = [&changes] { ++changes; };
    // The path comes back with a lower-case drive and no trailing backslash, and onChange fires
    // once. The list holds the drive root, the folder, then its subfolders.
    dirs.setPath("C:\\dwg\\");
    EXPECT_EQ(dirs.Path(), "c:\\dwg");
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(dirs.count(), 4);
    EXPECT_EQ(dirs.List(0), "c:\\");
    EXPECT_EQ(dirs.List(1), "c:\\dwg");
    EXPECT_EQ(dirs.List(2), "c:\\dwg\\Alpha");
    EXPECT_EQ(dirs.List(3), "c:\\dwg\\sub");
    dirs.setPath("c:\\dwg");
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(dirs.setPath("c:\\missing"), ui::PathError);
    // An unmapped drive throws just as a missing folder does, and neither changes the path.
    EXPECT_THROW(dirs.setPath("q:\\"), ui::PathError);
    EXPECT_EQ(dirs.Path(), "c:\\dwg");
    dirs.setPath("c:");
    EXPECT_EQ(dirs.Path(), "c:\\");
}

TEST_F(FileListsTest, DriveList) {
    ui::DriveListBox drives;
    EXPECT_TRUE(drives.Drive().startsWith("c:"));
    EXPECT_THROW(drives.setDrive("q:\\x"), ui::PathError);
    EXPECT_EQ(drives.Drive(), "c:");
}

TEST(PatternTest, WindowsWildcards) {
    EXPECT_TRUE(ui::MatchesPattern("PLAN.DWG", "*.dwg"));
    EXPECT_TRUE(ui::MatchesPattern("a.bak", "*.dwg;*.bak"));
    EXPECT_FALSE(ui::MatchesPattern("a.dwgx", "*.dwg"));
    EXPECT_TRUE(ui::MatchesPattern("readme", "*.*"));
    EXPECT_TRUE(ui::MatchesPattern("a1.jpg", "a?.jpg"));
    // A backslash is added only when the folder does not already end in one.
    EXPECT_EQ(ui::JoinTyped("c:\\", "a"), "c:\\a");
    EXPECT_EQ(ui::JoinTyped("c:\\dwg", "a"), "c:\\dwg\\a");
}

}  // namespace
