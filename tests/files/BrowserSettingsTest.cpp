#include "files/BrowserSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace files;

TEST(BrowserSettingsTest, LinesAsWritten) {
    BrowserSettings s;
    s.folder = "c:\\dwg";
    s.previewWidth = 2000;
    s.previewHeight = 1500;
    s.speed = "250";
    s.favourites = {{"현장, 1공구", "c:\\a,b"}, {"B", "d:\\"}};
    EXPECT_EQ(BrowserSettingsLines(s),
              (QStringList{"Pinmark FileControl Ini FIle...Programed By Tamo Quorbel", "화일관리 Ver1.0", "c:\\dwg",
                           "PreView Width = 2000", "PreView Height= 1500", "Scroll Speed  = 250",
                           "\"현장, 1공구\" , \"c:\\a,b\"", "B , d:\\"}));
    s.speed = "fast";
    EXPECT_EQ(BrowserSettingsLines(s)[5], "Scroll Speed  = 300");
}

TEST(BrowserSettingsTest, ReadsBackFavouritesWithCommas) {
    BrowserSettings written;
    written.folder = "c:\\x";
    written.favourites = {{"현장, 1공구", "c:\\a,b"}, {"B", "d:\\"}, {"x , y", "c:\\p , q"},
                          {"5\" 관", "c:\\r"}, {"\"인용\", 2", "c:\\s , t"}, {" 앞뒤 ", "c:\\u"}};
    BrowserSettings read;
    const BrowserSettingsRead r = ApplyBrowserSettingsLines(BrowserSettingsLines(written), read);
    EXPECT_TRUE(r.understood);
    EXPECT_TRUE(r.folderRead);
    EXPECT_EQ(read.favourites, written.favourites);
    EXPECT_EQ(read.speed, " 300");  // with its leading blank
    EXPECT_EQ(read.previewWidth, 1800);
    EXPECT_TRUE(r.refused.isEmpty());
}

// Lines as a comma-separated reading takes them: quoted fields stay whole; lines written
// before fields were quoted are split at their last " , ".
TEST(BrowserSettingsTest, FavouriteLinesAsRead) {
    const struct {
        const char* line;
        Favourite favourite;
    } cases[] = {
        {"A , c:\\a", {"A", "c:\\a"}},
        {"\"x , y\" , \"c:\\p , q\"", {"x , y", "c:\\p , q"}},
        {"\"x,y\",c:\\p", {"x,y", "c:\\p"}},
        {"A,c:\\a", {"A", "c:\\a"}},
        {"A , \"c:\\p , q\"", {"A", "c:\\p , q"}},
        {"\"\"인용\", 2\" , \"c:\\s , t\"", {"\"인용\", 2", "c:\\s , t"}},
        {"현장, 1 , c:\\fav, 1", {"현장, 1", "c:\\fav, 1"}},
        {"이름만", {"이름만", ""}},
    };
    for (const auto& c : cases) {
        BrowserSettings s;
        ApplyBrowserSettingsLines({"banner", "화일관리 Ver1.0", "c:\\x", "PreView Width = 2000",
                                   "PreView Height= 1500", "Scroll Speed  = 250", QString::fromUtf8(c.line)},
                                  s);
        ASSERT_EQ(s.favourites.size(), 1U) << c.line;
        EXPECT_EQ(s.favourites[0], c.favourite) << c.line;
    }
}

// A size out of what the options window offers, or a speed the speed cannot hold, gives way
// to the default and is named.
TEST(BrowserSettingsTest, OutOfRangeValuesFallBackToTheDefaults) {
    const struct {
        const char* width;
        const char* height;
        const char* speed;
        double expectWidth;
        double expectHeight;
        const char* expectSpeed;
        int refused;
    } cases[] = {
        {"1e308", "1e308", "300", 1800, 1300, "300", 2},
        {"0", "0", "0", 1800, 1300, "300", 3},
        {"2.1e11", "-5", "1e308", 1800, 1300, "300", 3},
        {"nan", "x", "40000", 1800, 1300, "300", 3},
        {"500", "3000", " 1", 500, 3000, " 1", 0},
        {"4000", "499", " 32767", 4000, 1300, " 32767", 1},
    };
    for (const auto& c : cases) {
        BrowserSettings s;
        const BrowserSettingsRead r = ApplyBrowserSettingsLines(
            {"banner", "화일관리 Ver1.0", "c:\\x", QStringLiteral("PreView Width = ") + c.width,
             QStringLiteral("PreView Height= ") + c.height, QStringLiteral("Scroll Speed  =") + c.speed, "A , c:\\a"},
            s);
        EXPECT_EQ(s.previewWidth, c.expectWidth) << c.width;
        EXPECT_EQ(s.previewHeight, c.expectHeight) << c.height;
        EXPECT_EQ(s.speed, c.expectSpeed) << c.speed;
        EXPECT_EQ(r.refused.size(), c.refused) << c.width;
        EXPECT_EQ(s.favourites, (std::vector<Favourite>{{"A", "c:\\a"}})) << c.width;
    }
    EXPECT_EQ(ScrollSpeedOf(" 250"), 250);
    EXPECT_EQ(ScrollSpeedOf("0.6"), 1);
    EXPECT_EQ(ScrollSpeedOf("0"), 300);
    EXPECT_EQ(ScrollSpeedOf("1e308"), 300);
    EXPECT_EQ(ScrollSpeedOf("40000"), 300);
}

TEST(BrowserSettingsTest, ForeignVersionAndShortFiles) {
    BrowserSettings s;
    BrowserSettingsRead r = ApplyBrowserSettingsLines({"banner", "화일관리 Ver2.0", "c:\\x"}, s);
    EXPECT_TRUE(r.found);
    EXPECT_FALSE(r.understood);
    EXPECT_TRUE(s.folder.isEmpty());

    r = ApplyBrowserSettingsLines({"banner", "화일관리 Ver1.0", "c:\\x", "PreView Width = 2500"}, s);
    EXPECT_TRUE(r.folderRead);
    EXPECT_EQ(s.previewWidth, 2500);
    EXPECT_EQ(s.previewHeight, 1300);
    EXPECT_EQ(s.speed, "300");
}

}  // namespace
