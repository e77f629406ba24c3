/*
 * Tests the reading and writing of the lap-splice settings file. A fixture points the program
 * folder at a fresh temporary directory, so each test starts with no file, and two helpers read or
 * replace the file's raw bytes. The file tests cover the exact first-start bytes, a full round
 * trip with the user table, a file with another version line, and LF-only line ends. The line
 * tests call SpliceSettingsLines and ApplySpliceSettingsLines directly and cover option words,
 * colon splitting, cut-short or unreadable table lines, and rounding of half values.
 */
#include "rebar/SpliceSettings.h"

#include "host/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace rebar {
namespace {

// The file a first start writes, byte for byte (CP949, CR LF).
const QByteArray kDefaultFile = "Pinmark \xc3\xb6\xb1\xd9\xc0\xcc\xc0\xbd Ini FIle...Programed By Tamo Quorbel\r\n"
                                "Ver 1.0\r\n"
                                "fck :240\r\n"
                                "fy :3000\r\n"
                                "\xc3\xb6\xb1\xd9\xc1\xa6\xc0\xdb\xb1\xe6\xc0\xcc :10\r\n"
                                "\xc3\xb6\xb5\xb5\xbc\xb3\xb0\xe8\xb1\xe2\xc1\xd8\r\n"
                                "\xb0\xf8\xbd\xc4\xbf\xa1 \xc0\xc7\xc7\xd1 \xb9\xe6\xb9\xfd\r\n"
                                "\xc7\xc7\xba\xb9:100\r\n"
                                "\xc3\xb6\xb1\xd9\xb0\xa3\xb0\xdd:125\r\n"
                                "Lx:0\r\n"
                                "Ly:200\r\n"
                                "Jx:0\r\n"
                                "Jy:200\r\n"
                                " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"
                                " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n";

// Each test gets its own empty program folder, so SpliceSettingsPath() points into a directory
// that holds nothing until the test writes there.
class SpliceSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // This must run before any call to SpliceSettingsPath(), because the tests expect that
        // path to sit inside the overridden folder.
        host::OverrideProgramFolder(dir.path());
    }
    // An empty path is handed over so that later tests do not keep using this directory, which is
    // removed along with the fixture.
    void TearDown() override { host::OverrideProgramFolder({}); }

    // A missing or unreadable file gives an empty array, so a byte comparison fails plainly
    // instead of the test stopping.
    QByteArray Bytes() const {
        QFile f(SpliceSettingsPath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
    // Truncate makes a shorter replacement drop the old tail. The ASSERT only returns from this
    // helper, not from the calling test.
    void Put(const QByteArray& bytes) const {
        QFile f(SpliceSettingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir dir;
};

TEST_F(SpliceSettingsFile, LivesInTheProgramFolder) {
    EXPECT_EQ(SpliceSettingsPath(), QDir(dir.path()).filePath(QStringLiteral("Pm_철근이음.ini")));
}

// The read fails because no file exists yet, and it leaves the defaults in place. Writing those
// defaults must then give exactly kDefaultFile, and the folder must hold that one file and nothing
// else.
TEST_F(SpliceSettingsFile, FirstStartWritesTheInitialValuesByteForByte) {
    SpliceSettings s;
    EXPECT_FALSE(ReadSpliceSettings(SpliceSettingsPath(), s));
    EXPECT_EQ(s, SpliceSettings{});
    WriteSpliceSettings(SpliceSettingsPath(), s);
    EXPECT_EQ(Bytes(), kDefaultFile);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Pm_철근이음.ini"});
}

// Values are kept as strings, so the leading blank of " 270" survives and the line becomes "fck :"
// followed by " 270".
TEST_F(SpliceSettingsFile, EveryValueAndTheUserTableComeBack) {
    SpliceSettings s;
    s.fck = " 270";
    s.fy = "4000";
    s.stockLength = "12";
    s.standard = DesignStandard::Concrete;
    s.method = LapMethod::User;
    s.cover = "50";
    s.spacing = "a:b";  // only the first colon separates
    s.lx = "-10";
    s.ly = "300";
    s.jx = "5";
    s.jy = "";
    // The entries count up by 100 from -300, so entry 3 is 0 and entry 12 is 900. Entry 13 is then
    // set to 32767, the largest int16, to test the upper end.
    for (int i = 0; i < kLapEntries; ++i) s.userTable[i] = static_cast<std::int16_t>(100 * i - 300);
    s.userTable[13] = 32767;
    WriteSpliceSettings(SpliceSettingsPath(), s);

    const QByteArray bytes = Bytes();
    EXPECT_TRUE(bytes.contains("\r\nfck : 270\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n\xc4\xdc\xc5\xa9\xb8\xae\xc6\xae\xbc\xb3\xb0\xe8\xb1\xe2\xc1\xd8\r\n"
                               "\xbb\xe7\xbf\xeb\xc0\xda \xc1\xa4\xc0\xc7\r\n"));
    // Non-negative entries are written with a blank on both sides, such as " 100 ". Negative ones
    // start straight with the minus sign, as in "-300 ".
    EXPECT_TRUE(bytes.endsWith("\r\n-300 \r\n-200 \r\n-100 \r\n 0 \r\n 100 \r\n"
                               " 200 \r\n 300 \r\n 400 \r\n 500 \r\n 600 \r\n 700 \r\n"
                               " 800 \r\n 900 \r\n 32767 \r\n"));

    SpliceSettings back;
    EXPECT_TRUE(ReadSpliceSettings(SpliceSettingsPath(), back));
    EXPECT_EQ(back, s);
}

// The version line comes before every value, so a different version stops the read before fck is
// applied. The read returns false, and s keeps the fy it already had along with its other
// defaults.
TEST_F(SpliceSettingsFile, AForeignVersionLineReadsNothing) {
    QByteArray other = kDefaultFile;
    other.replace("Ver 1.0", "Ver 1.1");
    other.replace("fck :240", "fck :300");
    Put(other);
    SpliceSettings s;
    s.fy = "3500";
    EXPECT_FALSE(ReadSpliceSettings(SpliceSettingsPath(), s));
    SpliceSettings expected;
    expected.fy = "3500";
    EXPECT_EQ(s, expected);
}

// With every CR removed the read still succeeds, and the changed fy proves the values were parsed
// from the LF-only text.
TEST_F(SpliceSettingsFile, LineEndsOfLfAloneAreRead) {
    QByteArray lf = kDefaultFile;
    lf.replace("\r\n", "\n");
    lf.replace("fy :3000", "fy :3500");
    Put(lf);
    SpliceSettings s;
    EXPECT_TRUE(ReadSpliceSettings(SpliceSettingsPath(), s));
    EXPECT_EQ(s.fy, QStringLiteral("3500"));
}

TEST(SpliceSettingsLines, OptionLinesWithOtherWordsMeanRailwayAndUserTable) {
    QStringList lines = SpliceSettingsLines(SpliceSettings{});
    lines[5] = QStringLiteral("콘크리트");
    lines[6] = QStringLiteral("공식");
    SpliceSettings s;
    s.standard = DesignStandard::Concrete;
    ASSERT_TRUE(ApplySpliceSettingsLines(lines, s));
    EXPECT_EQ(s.standard, DesignStandard::Railway);
    EXPECT_EQ(s.method, LapMethod::User);
}

// Only the first colon splits a line: "fck : 240" keeps " 240" with its blank, "Lx:1:2" gives
// "1:2", and a line with no colon, such as "3000", is taken whole.
TEST(SpliceSettingsLines, ValuesAreWhatFollowsTheFirstColonOrTheWholeLine) {
    QStringList lines = SpliceSettingsLines(SpliceSettings{});
    lines[2] = QStringLiteral("fck : 240");
    lines[3] = QStringLiteral("3000");
    lines[9] = QStringLiteral("Lx:1:2");
    SpliceSettings s;
    ASSERT_TRUE(ApplySpliceSettingsLines(lines, s));
    EXPECT_EQ(s.fck, QStringLiteral(" 240"));
    EXPECT_EQ(s.fy, QStringLiteral("3000"));
    EXPECT_EQ(s.lx, QStringLiteral("1:2"));
}

struct BrokenCase {
    const char* name;
    int keep;     // lines kept from the written file
    int badLine;  // index of a line made unreadable, -1 none
    QString badText;
    int tableEntriesRead;  // how many user-table entries were taken
};

class BrokenSettings : public ::testing::TestWithParam<BrokenCase> {};

// A table line that is missing or unreadable ends the read but does not fail it: the header values
// and the entries before the stop stay in place.
TEST_P(BrokenSettings, ReadingStopsAndKeepsWhatWasRead) {
    const BrokenCase& c = GetParam();
    SpliceSettings written;
    written.fck = "300";
    written.jy = "250";
    for (auto& v : written.userTable) v = 777;
    QStringList lines = SpliceSettingsLines(written).mid(0, c.keep);
    if (c.badLine >= 0) lines[c.badLine] = c.badText;

    SpliceSettings s;
    // -1 marks the entries the read never reached, as opposed to 777, which comes from the file.
    for (auto& v : s.userTable) v = -1;
    EXPECT_TRUE(ApplySpliceSettingsLines(lines, s));
    EXPECT_EQ(s.fck, QStringLiteral("300"));
    for (int i = 0; i < kLapEntries; ++i) EXPECT_EQ(s.userTable[i], i < c.tableEntriesRead ? 777 : -1) << i;
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenSettings,
                         ::testing::Values(BrokenCase{"cutShort", 20, -1, {}, 7},
                                           BrokenCase{"notANumber", 27, 16, QStringLiteral("abc"), 3},
                                           BrokenCase{"beyond16Bits", 27, 13, QStringLiteral(" 40000 "), 0},
                                           BrokenCase{"tabsAndBlanksAround", 27, 26, QStringLiteral("\t777 "), 14}),
                         [](const auto& info) { return std::string(info.param.name); });

// " 776.5 " sits halfway between two integers and goes to the even one, 776. The return value is
// not checked, because only the first table entry matters here.
TEST(SpliceSettingsLines, HalfEntriesRoundToEven) {
    QStringList lines = SpliceSettingsLines(SpliceSettings{});
    lines[13] = QStringLiteral(" 776.5 ");
    SpliceSettings s;
    ApplySpliceSettingsLines(lines, s);
    EXPECT_EQ(s.userTable[0], 776);
}

}  // namespace
}  // namespace rebar
