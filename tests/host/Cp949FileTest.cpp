/*
 * Checks the CP949 line reader and writer and the program-folder paths. Tests cover Korean round
 * trips, the exact bytes and CR LF line ends that are written, tolerant reading of line ends and
 * damaged bytes, and question marks with a count for characters that have no code. They also cover
 * a FileError carrying kind and path, and failed writes (read-only folder, size limit hit
 * mid-write) that must leave the old file and nothing beside it. Each fixture gets its own
 * temporary folder, which the leftover checks scan.
 */
#include "host/Cp949File.h"
#include "host/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace host;

namespace {

class Cp949FileTest : public testing::Test {
protected:
    // Every name resolves inside this fixture's temporary folder, so tests never see each other's
    // files.
    QString PathOf(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // EXPECT rather than ASSERT because a gtest fatal assertion only compiles in a function
    // returning void; a failed open is recorded and the comparison that follows fails too.
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    // ASSERT here returns only from this helper, not from the calling test, so callers still run
    // their own checks afterwards.
    static void WriteBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Names in the folder other than `keep`: what a failed write may have left behind.
    QStringList Leftovers(const QString& keep) const {
        // Hidden is included so that dot-named files a writer might leave behind are counted as
        // leftovers too.
        QStringList names = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(keep);
        return names;
    }

    // QTemporaryDir deletes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir dir_;
};

TEST_F(Cp949FileTest, KoreanLinesSurviveARoundTrip) {
    const QStringList lines = {QStringLiteral("철근이음 길이표"), QStringLiteral("D13 = 400"), QString(),
                               QStringLiteral(" 똠방각하 "),  // characters only the extended code page has
                               QStringLiteral("ASCII only\t(tab)")};
    const QString path = PathOf(QStringLiteral("Pm_철근이음.ini"));
    // Zero means no character had to be replaced by a question mark; the count returned is checked
    // against 2 further down.
    EXPECT_EQ(WriteCp949Lines(path, lines), 0);
    EXPECT_EQ(ReadCp949Lines(path), lines);
}

TEST_F(Cp949FileTest, WritesCodePageBytesWithCrLf) {
    const QString path = PathOf(QStringLiteral("a.ini"));
    WriteCp949Lines(path, {QStringLiteral("한"), QStringLiteral("a")});
    // 한 is the two CP949 bytes C7 D1, and every line, the last one included, ends with CR LF.
    EXPECT_EQ(Bytes(path), QByteArray("\xC7\xD1\r\na\r\n"));
}

// A lone LF also ends a line and a lone CR stays inside the line. A last line without an end is
// kept, a trailing end adds no empty line, and an empty file gives no lines.
TEST_F(Cp949FileTest, ReadsLineEndsTolerantly) {
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {QByteArray("\xC7\xD1\na\nb"), {QStringLiteral("한"), "a", "b"}},
        {QByteArray("a\r\nb\nc\r\n"), {"a", "b", "c"}},
        {QByteArray("a\rb\n"), {"a\rb"}},
        {QByteArray("a\r\n\r\n"), {"a", ""}},
        {QByteArray("\n"), {""}},
        {QByteArray(""), {}},
    };
    const QString path = PathOf(QStringLiteral("in.ini"));
    for (const auto& c : cases) {
        WriteBytes(path, c.bytes);
        EXPECT_EQ(ReadCp949Lines(path), c.lines) << c.bytes.toHex().toStdString();
    }
}

TEST_F(Cp949FileTest, DamagedBytesDoNotCostTheReadableText) {
    const QString path = PathOf(QStringLiteral("bad.ini"));
    // The stray FF and the lone lead byte C7 before CR LF each become one U+FFFD, while the valid
    // 한 right after FF still decodes.
    WriteBytes(path, QByteArray("\xFF\xC7\xD1ok\r\n\xC7\r\nnext"));
    EXPECT_EQ(ReadCp949Lines(path),
              QStringList({QStringLiteral("\uFFFD한ok"), QStringLiteral("\uFFFD"), QStringLiteral("next")}));
}

TEST_F(Cp949FileTest, CharactersWithoutACodeAreWrittenAsQuestionMarks) {
    const QString path = PathOf(QStringLiteral("q.ini"));
    // The emoji counts as one replaced character though it is two UTF-16 units, and the Thai
    // letter as a second, so 2 and two question marks.
    EXPECT_EQ(WriteCp949Lines(path, {QStringLiteral("a\U0001F600b\u0E01")}), 2);
    EXPECT_EQ(Bytes(path), QByteArray("a?b?\r\n"));
}

TEST_F(Cp949FileTest, MissingFileIsReported) {
    try {
        // A missing file is an exception, not an empty list of lines.
        ReadCp949Lines(PathOf(QStringLiteral("none.ini")));
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::NotFound);
        EXPECT_EQ(e.path(), PathOf(QStringLiteral("none.ini")));
    }
}

TEST_F(Cp949FileTest, ShorterContentReplacesTheWholeFile) {
    const QString path = PathOf(QStringLiteral("s.ini"));
    WriteCp949Lines(path, {QStringLiteral("a long first version"), QStringLiteral("of two lines")});
    // The shorter second write must replace the file whole: no tail of the first version may
    // remain, and no extra file either.
    WriteCp949Lines(path, {QStringLiteral("짧다")});
    EXPECT_EQ(ReadCp949Lines(path), QStringList({QStringLiteral("짧다")}));
    EXPECT_TRUE(Leftovers(QStringLiteral("s.ini")).isEmpty());
}

// Drops root's right to write anywhere for the scope, so a read-only folder is read-only.
class NotRoot {
public:
    // Root ignores permission bits, so the effective user is switched to 65534 while the guard
    // lives; the real user stays root, which lets the destructor switch back.
    NotRoot() : wasRoot_(geteuid() == 0) {
        if (wasRoot_) {
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    ~NotRoot() {
        if (wasRoot_) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

private:
    bool wasRoot_;
};

TEST_F(Cp949FileTest, UnwritableFolderLeavesTheOldFileIntact) {
    const QString path = PathOf(QStringLiteral("keep.ini"));
    WriteCp949Lines(path, {QStringLiteral("옛 내용")});
    const QByteArray before = Bytes(path);
    // The folder becomes read-only while the file itself stays writable. The expected Write
    // failure therefore shows that the writer needs to create a file in the folder rather than
    // writing over keep.ini in place.
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0555), 0);
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0644), 0);
    {
        NotRoot guard;
        EXPECT_THROW(
            {
                try {
                    WriteCp949Lines(path, {QStringLiteral("새 내용")});
                } catch (const FileError& e) {
                    EXPECT_EQ(e.kind(), FileError::Kind::Write);
                    throw;
                }
            },
            FileError);
    }
    // Permissions are restored before reading back and before QTemporaryDir has to delete the
    // folder.
    chmod(QFile::encodeName(dir_.path()).constData(), 0755);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_TRUE(Leftovers(QStringLiteral("keep.ini")).isEmpty());
}

TEST_F(Cp949FileTest, WriteFailingHalfWayLeavesTheOldFileIntact) {
    const QString path = PathOf(QStringLiteral("half.ini"));
    WriteCp949Lines(path, {QStringLiteral("옛 내용")});
    const QByteArray before = Bytes(path);
    // 2000 lines of about 30 bytes each is tens of kilobytes, far past the 4 KiB limit set below,
    // so the write fails part way.
    const QStringList big(2000, QStringLiteral("철근 D13 길이 400 mm 이음"));

    // The system refuses files over 4 KiB for the duration of the write.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; ignoring it
    // turns the overflow into a failing write call instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so it can be raised back to the old value afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    try {
        WriteCp949Lines(path, big);
    } catch (const FileError& e) {
        failed = e.kind() == FileError::Kind::Write;
    }
    // Limits and handler are restored before any file is read so the checks below run normally.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(failed);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_TRUE(Leftovers(QStringLiteral("half.ini")).isEmpty());
}

TEST(ProgramFolder, JoinsBackslashNamesToTheProgramFolder) {
    // With no override, the program folder is the application's own folder.
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath());
    OverrideProgramFolder(QStringLiteral("/opt/tolvane"));
    // A leading backslash is dropped and inner backslashes become slashes; a name without one is
    // joined as it stands.
    EXPECT_EQ(ProgramFilePath(QStringLiteral("\\Pinmark.ini")), QStringLiteral("/opt/tolvane/Pinmark.ini"));
    EXPECT_EQ(ProgramFilePath(QStringLiteral("\\Pm_철근이음.ini")), QStringLiteral("/opt/tolvane/Pm_철근이음.ini"));
    EXPECT_EQ(ProgramFilePath(QStringLiteral("강재-Beam.stw")), QStringLiteral("/opt/tolvane/강재-Beam.stw"));
    EXPECT_EQ(ProgramFilePath(QStringLiteral("\\sub\\a.ini")), QStringLiteral("/opt/tolvane/sub/a.ini"));
    // An empty override goes back to the application folder.
    OverrideProgramFolder(QString());
    EXPECT_EQ(ProgramFilePath(QStringLiteral("\\Pinmark.ini")),
              QCoreApplication::applicationDirPath() + QStringLiteral("/Pinmark.ini"));
}

}  // namespace
