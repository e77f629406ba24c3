#include "platform/ui/DrawingPreview.h"

#include "platform/desktop/DrivePaths.h"

#include <QBuffer>
#include <QFile>
#include <QMouseEvent>
#include <QtEndian>

#include <algorithm>
#include <functional>

namespace ui {

namespace {

const unsigned char kStartSentinel[16] = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                          0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};

enum EntryKind : unsigned char { EntryHeader = 1, EntryBmp = 2, EntryWmf = 3, EntryPng = 6 };

[[noreturn]] void Missing() { throw PreviewError(PreviewMissing); }

quint32 U32(const QByteArray& bytes, qsizetype at) {
    if (at < 0 || at + 4 > bytes.size()) Missing();
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Exactly `size` bytes at `at`: 75 when the device fails, 321 when the file is shorter.
QByteArray ReadAt(QIODevice& file, qint64 at, qint64 size) {
    if (at < 0 || size < 0 || at > file.size() || size > file.size() - at) Missing();
    if (!file.seek(at)) throw PreviewError(PreviewUnreachable);
    const QByteArray bytes = file.read(size);
    if (bytes.size() != size) {
        if (file.atEnd()) Missing();
        throw PreviewError(PreviewUnreachable);
    }
    return bytes;
}

// R13 (AC1012) and later carry the preview address at 0x0D.
bool HasPreviewAddress(const QByteArray& head) {
    if (head.size() < 0x11 || !head.startsWith("AC")) return false;
    bool ok = false;
    const int release = head.mid(2, 4).toInt(&ok);
    return ok && release >= 1012;
}

// The DXF thumbnail is read from the end of the file in growing pieces: what a pass finds
// undecided (the section's start not yet reached) asks for a piece twice as large.
constexpr qint64 kFirstTail = 64 * 1024;

// A group read backwards: its code and value, trimmed.
struct Group {
    QByteArray code, value;
};

enum class TailScan { Found, NoThumbnail, NeedMore };

// Walks the groups of `tail` (the file's last bytes; `whole` when it is the entire file) from
// the end back to the thumbnail section's start, collecting its picture's hexadecimal lines.
TailScan ScanTail(const QByteArray& tail, bool whole, QByteArray& hex) {
    QList<QByteArray> lines = tail.split('\n');
    // The first line may be cut: it is not read unless the piece is the whole file.
    qsizetype first = whole ? 0 : 1;
    qsizetype end = lines.size();
    while (end > first && lines[end - 1].trimmed().isEmpty()) --end;
    auto groupAt = [&](qsizetype valueLine) { return Group{lines[valueLine - 1].trimmed(), lines[valueLine].trimmed()}; };
    qsizetype at = end - 1;  // the value line of the group being read
    if (at - 1 < first) return whole ? TailScan::NoThumbnail : TailScan::NeedMore;
    Group g = groupAt(at);
    if (g.code == "0" && g.value == "EOF") {
        at -= 2;
        if (at - 1 < first) return whole ? TailScan::NoThumbnail : TailScan::NeedMore;
        g = groupAt(at);
    }
    if (g.code != "0" || g.value != "ENDSEC") return TailScan::NoThumbnail;
    QList<QByteArray> pieces;
    bool named = false;
    for (at -= 2; at - 1 >= first; at -= 2) {
        g = groupAt(at);
        if (!named && g.code == "310") {
            pieces.prepend(g.value);
        } else if (!named && g.code == "90") {
            continue;
        } else if (!named && g.code == "2" && g.value == "THUMBNAILIMAGE") {
            named = true;
        } else if (named && g.code == "0" && g.value == "SECTION") {
            hex = pieces.join();
            return TailScan::Found;
        } else {
            return TailScan::NoThumbnail;
        }
    }
    return whole ? TailScan::NoThumbnail : TailScan::NeedMore;
}

QImage ImageFromDib(const QByteArray& dib) {
    QImage image;
    image.loadFromData(BmpFileFromDib(dib), "BMP");
    if (image.isNull()) Missing();
    return image;
}

}  // namespace

PreviewError::PreviewError(int code) : std::runtime_error("preview error " + std::to_string(code)), code_(code) {}

QByteArray BmpFileFromDib(const QByteArray& dib) {
    if (dib.size() < 40) Missing();
    const quint32 headerSize = U32(dib, 0);
    const quint16 bitCount = qFromLittleEndian<quint16>(dib.constData() + 14);
    quint32 colours = U32(dib, 32);
    if (colours == 0 && bitCount <= 8) colours = 1U << bitCount;
    const quint32 offset = 14 + headerSize + 4 * colours;
    QByteArray file("BM");
    auto put32 = [&file](quint32 v) {
        char raw[4];
        qToLittleEndian<quint32>(v, raw);
        file.append(raw, 4);
    };
    put32(static_cast<quint32>(14 + dib.size()));
    put32(0);
    put32(offset);
    file.append(dib);
    return file;
}

QByteArray DibFromImage(const QImage& image) {
    // Written here rather than by the image writers: a save that draws a preview need not look
    // for image plug-ins. A 24-bit picture, rows from the bottom up, each padded to 4 bytes.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width(), height = rgb.height();
    const qsizetype stride = (3 * static_cast<qsizetype>(width) + 3) / 4 * 4;
    QByteArray dib(40 + stride * height, '\0');
    auto* out = reinterpret_cast<uchar*>(dib.data());
    qToLittleEndian<quint32>(40, out);
    qToLittleEndian<qint32>(width, out + 4);
    qToLittleEndian<qint32>(height, out + 8);
    qToLittleEndian<quint16>(1, out + 12);   // planes
    qToLittleEndian<quint16>(24, out + 14);  // bits a pixel
    qToLittleEndian<quint32>(0, out + 16);   // not compressed
    qToLittleEndian<quint32>(static_cast<quint32>(stride * height), out + 20);
    qToLittleEndian<qint32>(rgb.dotsPerMeterX(), out + 24);
    qToLittleEndian<qint32>(rgb.dotsPerMeterY(), out + 28);
    for (int y = 0; y < height; ++y) {
        const uchar* from = rgb.constScanLine(height - 1 - y);
        uchar* row = out + 40 + stride * y;
        for (int x = 0; x < width; ++x) {
            row[3 * x] = from[3 * x + 2];
            row[3 * x + 1] = from[3 * x + 1];
            row[3 * x + 2] = from[3 * x];
        }
    }
    return dib;
}

QImage ReadDwgPreview(QIODevice& file) {
    const QByteArray head = ReadAt(file, 0, std::min<qint64>(file.size(), 0x11));
    if (!HasPreviewAddress(head)) Missing();
    const quint32 address = U32(head, 0x0D);
    if (address == 0) Missing();
    // The sentinel, the section's size and the number of entries.
    const QByteArray start = ReadAt(file, address, 16 + 4 + 1);
    if (start.left(16) != QByteArray(reinterpret_cast<const char*>(kStartSentinel), 16)) Missing();
    const int entries = static_cast<unsigned char>(start.at(20));
    const QByteArray table = ReadAt(file, static_cast<qint64>(address) + 21, 9LL * entries);
    qint64 bmpStart = -1, bmpSize = 0, pngStart = -1, pngSize = 0;
    for (int i = 0; i < entries; ++i) {
        const auto kind = static_cast<unsigned char>(table.at(9 * i));
        const quint32 at = U32(table, 9 * i + 1);
        const quint32 size = U32(table, 9 * i + 5);
        if ((kind == EntryBmp && bmpStart < 0) || (kind == EntryPng && pngStart < 0)) {
            if (size == 0) Missing();
            (kind == EntryBmp ? bmpStart : pngStart) = at;
            (kind == EntryBmp ? bmpSize : pngSize) = size;
        }
    }
    QImage image;
    if (bmpStart >= 0) image.loadFromData(BmpFileFromDib(ReadAt(file, bmpStart, bmpSize)), "BMP");
    if (image.isNull() && pngStart >= 0) image.loadFromData(ReadAt(file, pngStart, pngSize), "PNG");
    if (image.isNull()) Missing();
    return image;
}

QImage DecodeDwgPreview(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadDwgPreview(buffer);
}

QImage ReadDxfThumbnail(QIODevice& file) {
    const qint64 size = file.size();
    QByteArray tail;
    for (qint64 piece = kFirstTail;; piece *= 2) {
        // Only the bytes before those already read are read.
        const qint64 from = std::max<qint64>(0, size - piece);
        tail.prepend(ReadAt(file, from, size - from - tail.size()));
        const bool whole = from == 0;
        QByteArray hex;
        switch (ScanTail(tail, whole, hex)) {
        case TailScan::Found: return ImageFromDib(QByteArray::fromHex(hex));
        case TailScan::NoThumbnail: Missing();
        case TailScan::NeedMore: break;
        }
        if (whole) Missing();
    }
}

QImage DecodeDxfThumbnail(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadDxfThumbnail(buffer);
}

QImage ReadDrawingPreview(const QString& localPath) {
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) throw PreviewError(PreviewUnreachable);
    const QByteArray magic = file.peek(2);
    if (magic.size() < 2 && file.error() != QFileDevice::NoError) throw PreviewError(PreviewUnreachable);
    if (magic == "AC") return ReadDwgPreview(file);
    if (localPath.endsWith(QStringLiteral(".dxf"), Qt::CaseInsensitive)) return ReadDxfThumbnail(file);
    Missing();
}

// ---- the control ---------------------------------------------------------------------------

DwgThumbnail::DwgThumbnail(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::ClickFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void DwgThumbnail::setFileName(const QString& typedPath) {
    fileName_ = typedPath;
    image_ = QImage();
    ShowImage();
    image_ = ReadDrawingPreview(desktop::LocalPath(typedPath));
    ShowImage();
}

void DwgThumbnail::ShowImage() {
    if (image_.isNull()) {
        clear();
        return;
    }
    setPixmap(QPixmap::fromImage(image_.scaled(size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void DwgThumbnail::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    ShowImage();
}

void DwgThumbnail::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    if (onChosen) onChosen();
}

}  // namespace ui
