/*
 * Tests that sheet names are cut down to a single file-name component, that multi-line text loses
 * its formatting codes, and that sheet paths are built under a drive folder. Drive c is mapped to
 * a temporary directory for these checks.
 */
#include "files/SheetNames.h"

#include "platform/desktop/DrivePaths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace files;

TEST(SheetNamesTest, OneComponentOrNothing) {
    struct Case {
        const char* name;
        const char* safe;  // nullptr: refused
    };
    // Slashes, backslashes, colons, the reserved characters and control characters each become one
    // underscore, so "a\tb\x01" gives "a_b_". Only ".", ".." and the empty name are refused.
    // "...", trailing spaces and Hangul letters pass unchanged.
    for (const Case c : {Case{"S-01", "S-01"}, Case{"A B ", "A B "}, Case{"../x", ".._x"}, Case{"a\\b/c:d", "a_b_c_d"},
                         Case{"*?\"<>|", "______"}, Case{"a\tb\x01", "a_b_"}, Case{".", nullptr}, Case{"..", nullptr},
                         Case{"", nullptr}, Case{"...", "..."}, Case{"도면-1", "도면-1"}}) {
        const auto safe = SafeSheetName(QString::fromUtf8(c.name));
        if (c.safe == nullptr) {
            EXPECT_FALSE(safe) << c.name;
        } else {
            // value_or turns an unexpected refusal into a visible mismatch instead of a failed
            // dereference.
            EXPECT_EQ(safe.value_or("<refused>"), QString::fromUtf8(c.safe)) << c.name;
        }
    }
}

TEST(SheetNamesTest, MultiLineTextWithoutItsCodes) {
    // The brace group with its height and font codes is dropped and \P becomes a space, so the
    // result is "PLAN 01".
    EXPECT_EQ(PlainMultiLineText("{\\H2.5;\\fArial|b0;PLAN}\\P01"), "PLAN 01");
    EXPECT_EQ(PlainMultiLineText("A\\\\B\\{C\\}"), "A\\B{C}");
    EXPECT_EQ(PlainMultiLineText("\\LUNDER\\l"), "UNDER");
    // Only spaces are removed; the tab stays.
    EXPECT_EQ(WithoutBlanks("A 1  2\t3"), "A12\t3");
}

TEST(SheetNamesTest, PathsStayInTheFolderTheTextNames) {
    QTemporaryDir home;
    // Mapping c to a temporary folder keeps real drives out of the test; the mapping is cleared at
    // the end so it does not leak into other tests.
    desktop::SetDriveFolder(QLatin1Char('c'), home.path());
    const QString base = QDir::cleanPath(home.path());
    EXPECT_EQ(SheetFilePath("c:\\dwg\\", "S1", ".dxf"), base + "/dwg/S1.dxf");
    EXPECT_EQ(SheetFilePath("C:/dwg/", "S1", ".dxf"), base + "/dwg/S1.dxf");
    // No closing separator: the file lands beside the folder, its last part a prefix.
    EXPECT_EQ(SheetFilePath("c:\\dwg", "S1", ".dxf"), base + "/dwgS1.dxf");
    EXPECT_EQ(SheetFilePath("c:", "S1", ".dxf"), base + "/S1.dxf");
    // An unmapped drive letter, or a name that SafeSheetName would refuse, gives no path at all.
    EXPECT_FALSE(SheetFilePath("q:\\dwg\\", "S1", ".dxf"));
    EXPECT_FALSE(SheetFilePath("c:\\dwg\\", "..", ""));
    desktop::SetDriveFolder(QLatin1Char('c'), QString());
}

}  // namespace
