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
                           "현장, 1공구 , c:\\a,b", "B , d:\\"}));
    s.speed = "fast";
    EXPECT_EQ(BrowserSettingsLines(s)[5], "Scroll Speed  = 300");
}

TEST(BrowserSettingsTest, ReadsBackFavouritesWithCommas) {
    BrowserSettings written;
    written.folder = "c:\\x";
    written.favourites = {{"현장, 1공구", "c:\\a,b"}, {"B", "d:\\"}};
    BrowserSettings read;
    const BrowserSettingsRead r = ApplyBrowserSettingsLines(BrowserSettingsLines(written), read);
    EXPECT_TRUE(r.understood);
    EXPECT_TRUE(r.folderRead);
    EXPECT_EQ(read.favourites, written.favourites);
    EXPECT_EQ(read.speed, " 300");  // with its leading blank
    EXPECT_EQ(read.previewWidth, 1800);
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
