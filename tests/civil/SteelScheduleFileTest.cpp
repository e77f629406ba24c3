#include "civil/SteelScheduleFile.h"

#include "SteelFixture.h"

#include "host/Cp949File.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace civil {
namespace {

using civiltest::R;
using civiltest::Schedule;

QByteArray Bytes(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(ScheduleFile, SevenLinesForThreeRows) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.강재료");
    ScheduleTable cells =
        Schedule({R("UPPER FLANGE", "400x20", "12000", "2", "SM490B", {}, "1,507"),
                  R({}, "STUD Φ19", "100", "120", "\"", "현장용접"),
                  R("WEB", "H-300x300x10x15", "6000", "1", "SS400", "긴 비고 텍스트는 끝까지 씁니다")});
    WriteScheduleFile(path, cells);
    const QStringList lines = host::ReadCp949Lines(path);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], ScheduleFileBanner);
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], " 4 ");
    EXPECT_EQ(lines[3], QStringLiteral("UPPER FLANGE        400x20              12000     2         SM490B    "));
    EXPECT_EQ(lines[4].mid(20, 8), QStringLiteral("STUD Φ19"));
    EXPECT_EQ(lines[4].mid(70), QStringLiteral("현장용접"));
    EXPECT_EQ(lines[6], QString(70, u' '));
    // CP949 on disk, CR LF at every line end.
    const QByteArray bytes = Bytes(path);
    EXPECT_EQ(bytes.count("\r\n"), 7);
    EXPECT_TRUE(bytes.contains(host::EncodeCp949(QStringLiteral("현장용접"))));
}

TEST(ScheduleFile, RoundTripKeepsEveryFieldAndTheBytes) {
    QTemporaryDir dir;
    const QString first = dir.filePath("a.강재료");
    const QString second = dir.filePath("b.강재료");
    ScheduleTable cells =
        Schedule({R("하부 플랜지", "STUD Φ22", "150", "48", "\"", "이 비고는 열 글자보다 훨씬 깁니다"),
                  R({}, "200x12", "950", "4", "SS400")});
    WriteScheduleFile(first, cells);
    const ScheduleFileContents file = ReadScheduleFile(first);
    EXPECT_EQ(file.notice, QString());
    const auto& rows = file.rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "하부 플랜지");
    EXPECT_EQ(rows[0][1], "STUD Φ22");
    EXPECT_EQ(rows[0][4], "\"");
    EXPECT_EQ(rows[0][5], "이 비고는 열 글자보다 훨씬 깁니다");
    EXPECT_EQ(rows[1][5], QString());

    ScheduleTable back;
    for (const auto& f : rows) back.AddDataRow(R(f[0], f[1], f[2], f[3], f[4], f[5]));
    WriteScheduleFile(second, back);
    EXPECT_EQ(Bytes(first), Bytes(second));
}

TEST(ScheduleFile, LongFieldsKeepTheColumns) {
    const QString line =
        FormatScheduleLine({QString(25, u'D'), QString(22, u'S'), "123456789012", "1", "SM490BLONGER", "R"});
    EXPECT_EQ(line.size(), 71);
    const ScheduleFields back = ParseScheduleLine(line);
    EXPECT_EQ(back[0], QString(20, u'D'));
    EXPECT_EQ(back[1], QString(20, u'S'));
    EXPECT_EQ(back[2], "1234567890");
    EXPECT_EQ(back[3], "1");
    EXPECT_EQ(back[4], "SM490BLONG");
    EXPECT_EQ(back[5], "R");
}

// A file that holds fewer rows than its third line announces, or ends before that line, gives
// the rows it has and a notice saying so; a file that holds them all gives none.
TEST(ScheduleFile, ShortFilesGiveTheirRowsAndANotice) {
    QTemporaryDir dir;
    const QString path = dir.filePath("c.강재료");
    const QString row1 = FormatScheduleLine({"A", "200x20"});
    const QString row2 = FormatScheduleLine({"", "300x10"});
    const QString blank(70, u' ');
    struct Case {
        QStringList lines;
        std::size_t rows;
        const char* notice;
    };
    const Case cases[] = {
        {{ScheduleFileBanner, {}, " 100 ", row1, row2, blank}, 3, "3번째 줄의 행 수는 100이나 화일에는 3행뿐입니다. 있는 행만 읽었습니다."},
        {{ScheduleFileBanner, {}, " 6 ", row1, row2}, 2, "3번째 줄의 행 수는 6이나 화일에는 2행뿐입니다. 있는 행만 읽었습니다."},
        {{ScheduleFileBanner}, 0, "화일이 행 수를 적은 3번째 줄 전에 끝납니다. 읽은 행이 없습니다."},
        {{ScheduleFileBanner, {}, " 3 ", row1, row2, blank}, 2, ""},
        {{ScheduleFileBanner, {}, " 1 ", blank}, 0, ""},
    };
    for (const Case& c : cases) {
        host::WriteCp949Lines(path, c.lines);
        const ScheduleFileContents file = ReadScheduleFile(path);
        EXPECT_EQ(file.rows.size(), c.rows) << c.lines.join('|').toStdString();
        EXPECT_EQ(file.notice, QString::fromUtf8(c.notice)) << c.lines.join('|').toStdString();
    }
    EXPECT_THROW(ReadScheduleFile(dir.filePath("none.강재료")), host::FileError);
}

// A NUL or another control character in the count line is named by its code: the message goes
// on to its end.
TEST(ScheduleFile, AControlCharacterInTheCountLineIsShownByItsCode) {
    QTemporaryDir dir;
    const QString path = dir.filePath("c.강재료");
    host::WriteCp949Lines(path, {ScheduleFileBanner, {}, QStringLiteral(" 1") + QChar(0) + QStringLiteral("2 "), "x"});
    try {
        ReadScheduleFile(path);
        ADD_FAILURE() << "a count with a NUL was read";
    } catch (const host::FileError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("\"1\\x002\"는 읽을 수 있는 행 수가 아닙니다. 화일을 열지 않았습니다."));
    }
}

// A third line that is no usable row count is refused with the file's name and the line
// (cut short when long), never read as an empty schedule that a save would write over the rows.
TEST(ScheduleFile, LinesThatAreNoRowCountAreRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("c.강재료");
    const QStringList rows = {FormatScheduleLine({"A", "200x20"}), FormatScheduleLine({"", "300x10"})};
    const QString longLine = QString(10'000'000, u'4');
    for (const QString& count :
         {QStringLiteral(" 1e23 "), QStringLiteral(" 9.3e18 "), QStringLiteral(" 2147483647 "), QStringLiteral(" 1E+308 "),
          QStringLiteral("abc"), QString(), QStringLiteral("   "), QStringLiteral(" NaN "), QStringLiteral(" -3 "),
          QStringLiteral(" inf "), QStringLiteral(" Infinity "), QStringLiteral(" 0 "), QStringLiteral(" 3.5 "),
          QStringLiteral(" 3 rows "), QStringLiteral(" &H3 "), longLine}) {
        const std::string shown = count.left(20).toStdString();
        host::WriteCp949Lines(path, QStringList{ScheduleFileBanner, {}, count} + rows);
        try {
            ReadScheduleFile(path);
            ADD_FAILURE() << shown;
        } catch (const host::FileError& e) {
            EXPECT_EQ(e.path(), path);
            EXPECT_THAT(e.what(), ::testing::HasSubstr(count.trimmed().left(40).toStdString()));
            EXPECT_LT(std::string(e.what()).size(), 400u) << shown;
        }
    }
    for (const char* count : {" 2147483646 ", "3", " 03 ", " 3\t"}) {
        host::WriteCp949Lines(path, QStringList{ScheduleFileBanner, {}, count} + rows);
        EXPECT_EQ(ReadScheduleFile(path).rows.size(), 2u) << count;
    }
}

}  // namespace
}  // namespace civil
