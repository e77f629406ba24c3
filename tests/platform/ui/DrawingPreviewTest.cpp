/*
 * Tests reading drawing previews. DecodeDwgPreview finds the picture in a DWG file's preview
 * section, and ReadDrawingPreview reads DWG and DXF files by path. The DXF readers find a
 * THUMBNAILIMAGE section of hex lines, and DibFromImage writes the bitmap those sections carry.
 * Helpers build minimal DWG bytes with little-endian fields, and a counting device checks that a
 * preview is found without reading the whole drawing. Failures show as PreviewError codes.
 */
#include "platform/ui/DrawingPreview.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace {

using ui::PreviewError;

// Appends v as four little-endian bytes, the order every multi-byte field built here uses.
void Put32(QByteArray& bytes, quint32 v) {
    char raw[4];
    qToLittleEndian<quint32>(v, raw);
    bytes.append(raw, 4);
}

void Put16(QByteArray& bytes, quint16 v) {
    char raw[2];
    qToLittleEndian<quint16>(v, raw);
    bytes.append(raw, 2);
}

// Dwg writes kStart before the preview section and kPreviewEnd after it; one test passes other
// bytes in place of kStart.
const QByteArray kStart = QByteArray::fromHex("1F256D07D43628289D57CA3F9D44102B");
const QByteArray kPreviewEnd = QByteArray::fromHex("E0DA92F82BC9D7D762A835C062BBEFD4");

// A 2 x 2 picture, 8 bits a pixel with a two-colour palette (red, blue): red on the diagonal.
QByteArray PaletteDib() {
    // The bitmap header fields are: size 40, width 2, height 2, one plane, 8 bits a pixel, no
    // compression, 8 bytes of pixels, two resolutions of zero, two palette colours and zero
    // important colours.
    QByteArray dib;
    Put32(dib, 40);
    Put32(dib, 2);
    Put32(dib, 2);
    Put16(dib, 1);
    Put16(dib, 8);
    Put32(dib, 0);
    Put32(dib, 8);
    Put32(dib, 0);
    Put32(dib, 0);
    Put32(dib, 2);
    Put32(dib, 0);
    dib.append(QByteArray::fromHex("0000FF00"));  // red (B G R reserved)
    dib.append(QByteArray::fromHex("FF000000"));  // blue
    // Rows run bottom-up, each two pixel bytes padded to four, giving the 8 bytes of pixels
    // declared in the header.
    dib.append(QByteArray::fromHex("01000000"));  // bottom row: blue, red
    dib.append(QByteArray::fromHex("00010000"));  // top row: red, blue
    return dib;
}

// Encodes a 3 x 1 all-green image as PNG, the data of a kind-6 entry.
QByteArray PngBytes() {
    QImage image(3, 1, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// One preview-section entry, a kind byte and its data; Dwg places the data and writes its offset
// and size into the table.
struct Entry {
    unsigned char kind;
    QByteArray data;
};

// A DWG file of the given release with a preview section holding the entries.
QByteArray Dwg(const char* release, const std::vector<Entry>& entries, const QByteArray& sentinel = kStart) {
    // The release text is padded with zeros up to offset 0x0D, where the 32-bit address of the
    // preview section goes; zeros then fill up to that address, 0x40.
    QByteArray bytes(release);
    bytes.append(QByteArray(0x0D - bytes.size(), '\0'));
    const quint32 address = 0x40;
    Put32(bytes, address);
    bytes.append(QByteArray(address - bytes.size(), '\0'));
    bytes.append(sentinel);
    // Entry data starts after the 16-byte start marker, the 4-byte length, the count byte and 9
    // bytes per entry (kind, offset, size). With three entries that is 64 + 16 + 4 + 1 + 27 = 112.
    const quint32 headerEnd = address + 16 + 4 + 1 + 9 * static_cast<quint32>(entries.size());
    QByteArray table;
    QByteArray data;
    for (const Entry& e : entries) {
        table.append(static_cast<char>(e.kind));
        // Offsets are absolute positions in the file: the first entry's data sits at headerEnd,
        // and each later one follows the data before it.
        Put32(table, headerEnd + static_cast<quint32>(data.size()));
        Put32(table, static_cast<quint32>(e.data.size()));
        data.append(e.data);
    }
    // The length counts the count byte, the table and the data, but neither itself nor the
    // markers.
    Put32(bytes, static_cast<quint32>(1 + table.size() + data.size()));
    bytes.append(static_cast<char>(entries.size()));
    bytes.append(table);
    bytes.append(data);
    bytes.append(kPreviewEnd);
    return bytes;
}

// Returns the PreviewError code thrown while decoding, or 0 when a picture was decoded.
int ErrorOf(const QByteArray& bytes) {
    try {
        ui::DecodeDwgPreview(bytes);
    } catch (const PreviewError& e) {
        return e.code();
    }
    return 0;
}

TEST(DrawingPreviewTest, PaletteBitmapEntry) {
    // Kind 2 is chosen and the kind-1 and kind-3 entries around it are passed over. Palette index
    // 0 is red, so top row red, blue and bottom row blue, red put red at (0,0) and (1,1).
    const QImage image = ui::DecodeDwgPreview(Dwg("AC1015", {{1, QByteArray(80, 'h')}, {2, PaletteDib()}, {3, "wmf"}}));
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(1, 0)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(Qt::red));
}

TEST(DrawingPreviewTest, PngEntry) {
    const QImage image = ui::DecodeDwgPreview(Dwg("AC1032", {{6, PngBytes()}}));
    ASSERT_EQ(image.size(), QSize(3, 1));
    EXPECT_EQ(QColor(image.pixel(2, 0)), QColor(Qt::green));
}

// Chopping the end marker and 20 more bytes leaves the bitmap entry's declared data running past
// the end of the file. Every case, an old release and a preview address past the end included,
// must give PreviewMissing and no other code.
TEST(DrawingPreviewTest, FilesWithoutAPreviewItCanShow) {
    QByteArray truncated = Dwg("AC1015", {{2, PaletteDib()}});
    truncated.chop(kPreviewEnd.size() + 20);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"wmf only", Dwg("AC1015", {{1, "hdr"}, {3, "wmf"}})},
        {"no entries", Dwg("AC1015", {})},
        {"bad sentinel", Dwg("AC1015", {{2, PaletteDib()}}, QByteArray(16, 'x'))},
        {"truncated", truncated},
        {"old release", Dwg("AC1009", {{2, PaletteDib()}})},
        {"not a drawing", QByteArray("hello")},
        {"address beyond the end", QByteArray("AC1015") + QByteArray(7, '\0') + QByteArray::fromHex("FFFFFF00")},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.bytes), ui::PreviewMissing) << c.name;
}

// ReadDrawingPreview reads both the DWG file and the DXF file with its upper-case extension; a
// path to no file gives PreviewUnreachable.
TEST(DrawingPreviewTest, FilesByPathAndTheDxfSection) {
    QTemporaryDir dir;
    auto write = [&dir](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return dir.filePath(name);
    };
    EXPECT_EQ(ui::ReadDrawingPreview(write("a.dwg", Dwg("AC1015", {{2, PaletteDib()}}))).size(), QSize(2, 2));
    try {
        ui::ReadDrawingPreview(dir.filePath("missing.dwg"));
        ADD_FAILURE();
    } catch (const PreviewError& e) {
        EXPECT_EQ(e.code(), ui::PreviewUnreachable);
    }

    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    const QByteArray hex = ui::DibFromImage(picture).toHex().toUpper();
    // Group 90 holds the bitmap's byte count, half the hex length, and group 310 lines carry the
    // hex in pieces of at most 254 characters; lines end in CRLF here and in LF in BigDxf.
    QByteArray dxf =
        "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nTHUMBNAILIMAGE\r\n 90\r\n" +
        QByteArray::number(hex.size() / 2) + "\r\n";
    for (qsizetype i = 0; i < hex.size(); i += 254) dxf += "310\r\n" + hex.mid(i, 254) + "\r\n";
    dxf += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    const QImage back = ui::ReadDrawingPreview(write("b.DXF", dxf));
    ASSERT_EQ(back.size(), QSize(4, 3));
    EXPECT_EQ(QColor(back.pixel(3, 2)), QColor(Qt::yellow));
    try {
        // A DXF file with no THUMBNAILIMAGE section gives PreviewMissing.
        ui::ReadDrawingPreview(write("c.dxf", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
        ADD_FAILURE();
    } catch (const PreviewError& e) {
        EXPECT_EQ(e.code(), ui::PreviewMissing);
    }
}


// A file in memory that counts the bytes read from it.
class CountingDevice : public QBuffer {
public:
    explicit CountingDevice(const QByteArray& bytes) {
        setData(bytes);
        open(QIODevice::ReadOnly);
    }
    qint64 bytesRead = 0;

protected:
    // Only positive reads are added, so an end-of-data 0 or an error's -1 leaves the count
    // unchanged.
    qint64 readData(char* data, qint64 size) override {
        const qint64 n = QBuffer::readData(data, size);
        if (n > 0) bytesRead += n;
        return n;
    }
};

// A DXF text of about `padding` bytes of entities, ending with a thumbnail section of the
// picture when one is given.
QByteArray BigDxf(qsizetype padding, const QImage& picture) {
    // Appends whole LINE entities until the text reaches padding bytes, so it can overshoot by up
    // to one entity.
    QByteArray dxf = "  0\nSECTION\n  2\nENTITIES\n";
    while (dxf.size() < padding) dxf += "  0\nLINE\n  8\n0\n 10\n1.0\n 20\n2.0\n 11\n3.0\n 21\n4.0\n";
    dxf += "  0\nENDSEC\n";
    if (!picture.isNull()) {
        const QByteArray hex = ui::DibFromImage(picture).toHex().toUpper();
        dxf += "  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n" + QByteArray::number(hex.size() / 2) + "\n";
        for (qsizetype i = 0; i < hex.size(); i += 254) dxf += "310\n" + hex.mid(i, 254) + "\n";
        dxf += "  0\nENDSEC\n";
    }
    return dxf + "  0\nEOF\n";
}

// The preview a save writes is the picture every reader of bitmaps reads: the same bytes as
// the image writers' own bitmap, row padding and bottom-up order included.
TEST(DrawingPreviewTest, PreviewBitmapIsTheStandardOne) {
    // DibFromImage must equal a BMP file minus its 14-byte file header; saving through RGB888
    // makes the reference 24 bits a pixel, so 5 pixels take 15 bytes padded to 16 a row.
    QImage picture(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(40 * x, 80 * y, 7 * x + y));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"));
    EXPECT_EQ(ui::DibFromImage(picture).toHex(), bmp.mid(14).toHex());
}

TEST(DrawingPreviewTest, PreviewsAreReadWithoutReadingTheDrawing) {
    // Each drawing carries 8 MiB of padding, while the read budgets stay far below that, so the
    // thumbnail after the padding cannot be found by reading the file from the start.
    constexpr qsizetype kDrawing = 8 * 1024 * 1024;
    QImage picture(180, 130, QImage::Format_RGB32);
    picture.fill(Qt::cyan);
    // Estimates the thumbnail section's size as the hex length of its bitmap, twice the byte
    // count.
    const qsizetype section = ui::DibFromImage(picture).size() * 2;

    CountingDevice withPreview(BigDxf(kDrawing, picture));
    const QImage read = ui::ReadDxfThumbnail(withPreview);
    ASSERT_EQ(read.size(), picture.size());
    EXPECT_EQ(QColor(read.pixel(179, 129)), QColor(Qt::cyan));
    EXPECT_LT(withPreview.bytesRead, 2 * section + 64 * 1024);

    CountingDevice without(BigDxf(kDrawing, {}));
    try {
        ui::ReadDxfThumbnail(without);
        ADD_FAILURE();
    } catch (const PreviewError& e) {
        EXPECT_EQ(e.code(), ui::PreviewMissing);
    }
    EXPECT_LE(without.bytesRead, 64 * 1024);

    // A DWG file: its first bytes, the preview section's table and the picture.
    QByteArray dwg = Dwg("AC1018", {{1, QByteArray(80, 'h')}, {2, PaletteDib()}, {3, QByteArray(5000, 'w')}});
    // The reader must use the section address and entry offsets to reach the bitmap, reading under
    // 1 KiB despite the 5000-byte kind-3 entry and the zeros after the section.
    dwg.append(QByteArray(kDrawing, '\0'));
    CountingDevice drawing(dwg);
    EXPECT_EQ(ui::ReadDwgPreview(drawing).size(), QSize(2, 2));
    EXPECT_LT(drawing.bytesRead, 1024);
}

TEST(DrawingPreviewTest, DxfEndingsWithoutAThumbnail) {
    struct Case {
        const char* name;
        QByteArray text;
    };
    // Each text must give PreviewMissing: empty input, no EOF, 310 lines inside an object, 310
    // lines with no named section, and a thumbnail whose two bytes are no bitmap.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"no end", "  0\nSECTION\n  2\nENTITIES\n"},
        {"picture lines of an object", "  0\nSECTION\n  2\nOBJECTS\n  0\nXRECORD\n310\nABCD\n  0\nENDSEC\n  0\nEOF\n"},
        {"section without its name", "310\nABCD\n  0\nENDSEC\n  0\nEOF\n"},
        {"not a picture", "  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n2\n310\nABCD\n  0\nENDSEC\n  0\nEOF\n"},
    };
    for (const Case& c : cases) {
        try {
            ui::DecodeDxfThumbnail(c.text);
            ADD_FAILURE() << c.name;
        } catch (const PreviewError& e) {
            EXPECT_EQ(e.code(), ui::PreviewMissing) << c.name;
        }
    }
}

}  // namespace
