/*
 * Feeds malformed, truncated and unusual DXF text to readDxfData and readDxf, and checks what
 * comes back. The result is either a DxfError whose reason holds expected words, or a drawing read
 * as written. A parameterized suite runs one bad input per case through failureOf, which also
 * checks that each refusal names the given file and is a FileError. Other tests cover the reported
 * line, ordinary format variations, R2010 hatch spline edges, sampled prefixes of a saved file,
 * oversized lines and counts, and files missing or cut short on disk. Most inputs are built by
 * wrapping entity text between kEntitiesStart and kEnd.
 */
#include "DxfTestDrawings.h"

#include "platform/cad/memory/dxf/DxfError.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace cad;
using namespace cad::dxf;

namespace {

// Opens an ENTITIES section in four lines; kEnd closes it and ends the file, so a case placed
// between the two differs from a valid file only in its middle.
const std::string kEntitiesStart = "  0\nSECTION\n  2\nENTITIES\n";
const std::string kEnd = "  0\nENDSEC\n  0\nEOF\n";

// The reason readDxfData gives for `data`, or "" when it reads.
QString failureOf(const std::string& data) {
    // Each DxfError is also checked for the file name passed in and for the FileError kind, so
    // every failing case tests those too; other exception types are not caught here and leave the
    // calling test.
    try {
        readDxfData(data, QStringLiteral("bad.dxf"));
    } catch (const DxfError& error) {
        EXPECT_EQ(error.fileName(), QStringLiteral("bad.dxf"));
        EXPECT_EQ(error.kind(), ErrorKind::FileError);
        return error.reason();
    }
    // An empty QString is returned only when reading succeeds, and callers take it to mean the
    // input was accepted.
    return {};
}

// One bad input. The lambda after the cases makes name the test's suffix, so it has to be unique
// and use only letters, digits or underscores. The data is matched against reason as a substring,
// not as the whole text.
struct BadFile {
    const char* name;
    std::string data;
    const char* reason;  // words the reason holds
};

// Empty fixture; GetParam supplies each BadFile in turn.
class DxfBadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(DxfBadFileTest, IsRefusedWithItsReason) {
    const QString reason = failureOf(GetParam().data);
    // The actual reason is printed when the check fails, so a mismatch shows the reader's wording.
    EXPECT_TRUE(reason.contains(QString::fromUtf8(GetParam().reason))) << reason.toStdString();
}

// The two binary cases pass explicit lengths (16 and 22) because their literals hold NUL bytes,
// and a plain char pointer would stop at the first one. The last case expects the escape byte to
// be reported as <1B>, not written out raw.
INSTANTIATE_TEST_SUITE_P(
    Cases, DxfBadFileTest,
    ::testing::Values(
        BadFile{"Empty", "", "empty"}, BadFile{"BlankLines", "\n\r\n\n", "empty"},
        BadFile{"PlainText", "Dear reader,\nthis is a letter.\n", "not a DXF file"},
        BadFile{"NumbersButNoSection", "10\n20\n30\n40\n", "not a DXF file"},
        BadFile{"BinaryData", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "binary"},
        BadFile{"BinaryDxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "binary DXF"},
        BadFile{"NoEndMarker", kEntitiesStart + "  0\nENDSEC\n", "cut short"},
        BadFile{"CutInsideSection", kEntitiesStart + "  0\nLINE\n 10\n1.0\n", "cut short"},
        BadFile{"CutInsideGroup", kEntitiesStart + "  0\nLINE\n 10\n", "cut short"},
        BadFile{"CodeNotANumber", kEntitiesStart + "  0\nLINE\nten\n1.0\n" + kEnd, "group code was expected"},
        BadFile{"ValueNotANumber", kEntitiesStart + "  0\nCIRCLE\n 40\nabc\n" + kEnd,
                "a number was expected for group 40"},
        BadFile{"NotFinite", kEntitiesStart + "  0\nCIRCLE\n 40\ninf\n" + kEnd, "a number was expected"},
        BadFile{"OrphanAttribute", kEntitiesStart + "  0\nATTRIB\n  2\nT\n" + kEnd, "no entity owns it"},
        BadFile{"HatchLoopsMissing", kEntitiesStart + "  0\nHATCH\n 91\n1000000\n" + kEnd, "HATCH is damaged"},
        BadFile{"HatchEdgeOfUnknownType", kEntitiesStart + "  0\nHATCH\n 91\n1\n 92\n1\n 93\n1\n 72\n9\n" + kEnd,
                "unknown type 9"},
        BadFile{"BlockWithoutEnd", "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n  0\nENDSEC\n  0\nEOF\n",
                "has no end"},
        BadFile{"BlockWithoutName",
                "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\n\n  0\nENDBLK\n  0\nENDSEC\n  0\nEOF\n",
                "a block has no name"},
        BadFile{"HatchArcOfHugeAngles",
                kEntitiesStart +
                    "  0\nHATCH\n 91\n1\n 92\n1\n 93\n1\n 72\n2\n 10\n0\n 20\n0\n 40\n1\n 50\n-1e308\n"
                    " 51\n1e308\n 73\n1\n 97\n0\n" +
                    kEnd,
                "not usable numbers"},
        BadFile{"HatchEllipseOfHugeAxis",
                kEntitiesStart +
                    "  0\nHATCH\n 91\n1\n 92\n1\n 93\n1\n 72\n3\n 10\n1e308\n 20\n0\n 11\n1e308\n 21\n0\n"
                    " 40\n1\n 50\n0\n 51\n90\n 73\n1\n 97\n0\n" +
                    kEnd,
                "not a finite number"},
        BadFile{"ControlCharactersShownAsCodes", kEntitiesStart + "  0\nLINE\n1\x1b[2J\n1.0\n" + kEnd,
                "found '1<1B>[2J'"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Files that ordinary writers make and that read as they are.
TEST(DxfReadErrorTest, OrdinaryVariationsOfTheFormatRead) {
    // 1e-400 is below the smallest positive double, so the start x is expected to read as 0.0
    // instead of failing.
    const std::string line = "  0\nLINE\n  8\n0\n 10\n1e-400\n 20\n2.0\n 30\n0.0\n 11\n3.0\n 21\n4.0\n 31\n0.0\n";
    const std::string plain = kEntitiesStart + line + kEnd;
    // In the CR-only variant, every '\n' becomes '\r', so the file holds no '\n' at all.
    std::string crOnly = plain;
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"underflow reads as 0", plain},
        {"CR-only line ends", crOnly},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + plain},
        {"text and the DOS end byte after EOF", plain + "written by a converter\n\x1A"},
        {"CR LF line ends",
         [&] {
             // Each '\n' becomes "\r\n"; all other bytes are copied one by one.
             std::string crlf;
             for (const char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return crlf;
         }()},
    };
    for (const auto& c : cases) {
        // Names the case in any failure reported by the checks below.
        SCOPED_TRACE(c.name);
        DxfDrawing d;
        // ASSERT ends the whole test at the first case that throws, so later cases are not tried.
        ASSERT_NO_THROW(d = readDxfData(c.data, QStringLiteral("ok.dxf")));
        ASSERT_EQ(d.entities.size(), 1u);
        // std::get throws std::bad_variant_access if the entity is not a DxfLine.
        const auto& read = std::get<DxfLine>(d.entities[0].geometry);
        EXPECT_EQ(read.start, Point3(0.0, 2.0, 0.0));
        EXPECT_EQ(read.end, Point3(3.0, 4.0, 0.0));
    }
}

// From R2010 on a spline edge carries a fit-point count even when it is 0, and nothing
// after it; the next edge follows at once.
TEST(DxfReadErrorTest, SplineEdgeWithAnEmptyFitCountBeforeAnotherEdgeReads) {
    // A type 4 edge with eight group-40 knots for four 10/20 control points. The knots
    // 0,0,0,0,1,1,1,1 make the curve start at (0,0) and end at (9,0), its first and last control
    // points. Its trailing 97 0 is the fit count.
    const std::string spline = " 72\n4\n 94\n3\n 73\n0\n 74\n0\n 95\n8\n 96\n4\n"
                               " 40\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n1\n 40\n1\n 40\n1\n 40\n1\n"
                               " 10\n0\n 20\n0\n 10\n3\n 20\n3\n 10\n6\n 20\n3\n 10\n9\n 20\n0\n 97\n0\n";
    // The loop (93 2) holds the spline and then a line edge from (9,0) to (0,0). Group 97
    // therefore appears once as the fit count and again after the line, for the loop's sources.
    const std::string file = kEntitiesStart +
                             "  0\nHATCH\n  8\n0\n  2\nSOLID\n 70\n1\n 71\n0\n 91\n1\n 92\n1\n 93\n2\n" + spline +
                             " 72\n1\n 10\n9\n 20\n0\n 11\n0\n 21\n0\n 97\n0\n 75\n0\n 76\n1\n 98\n0\n" + kEnd;
    const DxfDrawing d = readDxfData(file, QStringLiteral("r2010.dxf"));
    ASSERT_EQ(d.entities.size(), 1u);
    const auto& hatch = std::get<DxfHatch>(d.entities[0].geometry);
    ASSERT_EQ(hatch.loops.size(), 1u);
    // Points along the curve from its start, then the line's start.
    const auto& vertices = hatch.loops[0].vertices;
    ASSERT_GT(vertices.size(), 4u);
    EXPECT_EQ(vertices.front().x, 0.0);
    EXPECT_EQ(vertices.front().y, 0.0);
    EXPECT_EQ(vertices.back().x, 9.0);
    EXPECT_EQ(vertices.back().y, 0.0);
    // The same edge last in its loop: fit count, then the loop's source count.
    const std::string last =
        kEntitiesStart + "  0\nHATCH\n 91\n1\n 92\n1\n 93\n1\n" + spline + " 97\n0\n 75\n0\n 76\n1\n 98\n0\n" + kEnd;
    // Only that reading succeeds is checked here; the vertices are not.
    EXPECT_NO_THROW(readDxfData(last, QStringLiteral("last.dxf")));
}

TEST(DxfReadErrorTest, ReasonNamesTheLine) {
    try {
        // The input's eighth line is 'abc': four lines of kEntitiesStart, then "  0", "CIRCLE" and
        // " 40", so error.line() must be 8.
        readDxfData(kEntitiesStart + "  0\nCIRCLE\n 40\nabc\n" + kEnd, QStringLiteral("c.dxf"));
        // Reached only when no error was thrown.
        FAIL();
    } catch (const DxfError& error) {
        EXPECT_EQ(error.line(), 8);
        // The description joins file name, line and reason with ": " between them.
        EXPECT_EQ(error.description(),
                  QStringLiteral("c.dxf: line 8: a number was expected for group 40, found 'abc'"));
    }
}

// A file cut anywhere before its end marker is refused, never half read.
TEST(DxfReadErrorTest, EveryCutOfASavedFileIsRefused) {
    // The writer's output for the full sample drawing is the source of every prefix.
    const std::string whole = writeDxfData(dxftest::everyKindDrawing());
    // The loop stops before the last end marker, so no tested prefix contains a complete "
    // 0\nEOF".
    const std::size_t end = whole.rfind("  0\nEOF");
    ASSERT_NE(end, std::string::npos);
    // A stride of 37 bytes samples many cut positions without trying every byte; cut 0 tests the
    // empty input.
    for (std::size_t cut = 0; cut < end; cut += 37) {
        const QString reason = failureOf(whole.substr(0, cut));
        // Prints the offset and the full size when a prefix is wrongly accepted.
        ASSERT_FALSE(reason.isEmpty()) << "a file cut at " << cut << " of " << whole.size() << " was read";
    }
}

// Input that made the library's own reader loop forever (a line over 1 KB) or write past
// its buffer (a vertex count near 2^30) reads as what it says.
TEST(DxfReadErrorTest, InputThatBreaksNaiveReadersIsReadSafely) {
    const std::string longText(1500, 'x');
    const DxfDrawing long_ =
        readDxfData(kEntitiesStart + "  0\nTEXT\n  1\n" + longText + "\n 40\n1\n" + kEnd, QStringLiteral("long.dxf"));
    ASSERT_EQ(long_.entities.size(), 1u);
    // A size of 1500 means the long value is kept whole, not cut at some buffer length.
    EXPECT_EQ(std::get<DxfText>(long_.entities[0].geometry).text.size(), 1500);

    // 1073741825 is 2^30 + 1, but only two 10/20 pairs follow; the drawing must hold exactly those
    // two vertices, not the claimed count.
    const DxfDrawing counted =
        readDxfData(kEntitiesStart + "  0\nLWPOLYLINE\n 90\n1073741825\n 10\n1\n 20\n2\n 10\n3\n 20\n4\n" + kEnd,
                    QStringLiteral("lw.dxf"));
    ASSERT_EQ(counted.entities.size(), 1u);
    EXPECT_EQ(std::get<DxfLwPolyline>(counted.entities[0].geometry).vertices.size(), 2u);
}

TEST(DxfReadErrorTest, MissingFileAndFolderAreReported) {
    // A fresh, empty temporary folder, so the named file inside it cannot exist.
    QTemporaryDir dir;
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("없는 도면.dxf"));
    try {
        readDxf(missing);
        FAIL();
    } catch (const DxfError& error) {
        // fileName() is the full path as passed, not just the last part.
        EXPECT_EQ(error.fileName(), missing);
        EXPECT_TRUE(error.reason().contains(QStringLiteral("does not exist")));
    }
    // Passing the folder itself must also raise a DxfError; its reason is not checked.
    EXPECT_THROW(readDxf(dir.path()), DxfError);
}

TEST(DxfReadErrorTest, TruncatedFileOnDiskIsRefused) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("cut.dxf"));
    const std::string whole = writeDxfData(dxftest::everyKindDrawing());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the first half of the bytes is written, so the file on disk ends partway through the
    // drawing.
    file.write(whole.data(), static_cast<qint64>(whole.size() / 2));
    file.close();
    try {
        readDxf(path);
        FAIL();
    } catch (const DxfError& error) {
        EXPECT_EQ(error.fileName(), path);
        EXPECT_TRUE(error.reason().contains(QStringLiteral("cut short"))) << error.reason().toStdString();
    }
}

}  // namespace
