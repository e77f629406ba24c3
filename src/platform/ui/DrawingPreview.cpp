#include "platform/ui/DrawingPreview.h"

#include "platform/desktop/DrivePaths.h"

#include <QBuffer>
#include <QFile>
#include <QMouseEvent>
#include <QtEndian>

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

QByteArray Slice(const QByteArray& bytes, quint32 start, quint32 size) {
    if (size == 0 || start > static_cast<quint64>(bytes.size()) ||
        static_cast<quint64>(start) + size > static_cast<quint64>(bytes.size()))
        Missing();
    return bytes.mid(start, size);
}

// R13 (AC1012) and later carry the preview address at 0x0D.
bool HasPreviewAddress(const QByteArray& bytes) {
    if (bytes.size() < 0x11 || !bytes.startsWith("AC")) return false;
    bool ok = false;
    const int release = bytes.mid(2, 4).toInt(&ok);
    return ok && release >= 1012;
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
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return bmp.mid(14);
}

QImage DecodeDwgPreview(const QByteArray& bytes) {
    if (!HasPreviewAddress(bytes)) Missing();
    const quint32 address = U32(bytes, 0x0D);
    if (address == 0 || static_cast<quint64>(address) + 16 + 5 > static_cast<quint64>(bytes.size())) Missing();
    if (bytes.mid(address, 16) != QByteArray(reinterpret_cast<const char*>(kStartSentinel), 16)) Missing();
    qsizetype at = address + 16 + 4;  // the sentinel and the overall size
    const int entries = static_cast<unsigned char>(bytes.at(at++));
    QByteArray bmp;
    QByteArray png;
    for (int i = 0; i < entries; ++i) {
        if (at + 9 > bytes.size()) Missing();
        const auto kind = static_cast<unsigned char>(bytes.at(at));
        const quint32 start = U32(bytes, at + 1);
        const quint32 size = U32(bytes, at + 5);
        at += 9;
        if (kind == EntryBmp && bmp.isEmpty()) bmp = Slice(bytes, start, size);
        if (kind == EntryPng && png.isEmpty()) png = Slice(bytes, start, size);
    }
    QImage image;
    if (!bmp.isEmpty()) image.loadFromData(BmpFileFromDib(bmp), "BMP");
    if (image.isNull() && !png.isEmpty()) image.loadFromData(png, "PNG");
    if (image.isNull()) Missing();
    return image;
}

QImage DecodeDxfThumbnail(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    auto value = [&lines](qsizetype i) { return lines[i].trimmed(); };
    qsizetype i = 0;
    bool inSection = false;
    QByteArray hex;
    for (; i + 1 < lines.size(); i += 2) {
        const QByteArray code = value(i);
        const QByteArray v = value(i + 1);
        if (!inSection) {
            if (code == "2" && v == "THUMBNAILIMAGE" && i >= 2 && value(i - 1) == "SECTION") inSection = true;
            continue;
        }
        if (code == "0" && v == "ENDSEC") break;
        if (code == "310") hex += v;
    }
    if (!inSection || hex.isEmpty()) Missing();
    QImage image;
    image.loadFromData(BmpFileFromDib(QByteArray::fromHex(hex)), "BMP");
    if (image.isNull()) Missing();
    return image;
}

QImage ReadDrawingPreview(const QString& localPath) {
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) throw PreviewError(PreviewUnreachable);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw PreviewError(PreviewUnreachable);
    if (bytes.startsWith("AC")) return DecodeDwgPreview(bytes);
    if (localPath.endsWith(QStringLiteral(".dxf"), Qt::CaseInsensitive)) return DecodeDxfThumbnail(bytes);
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
