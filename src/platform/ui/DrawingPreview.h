#pragma once

// The preview images that drawing files carry, and the thumbnail control that shows them.
//
// A DWG file (R13 and later) holds at offset 0x0D the address of its preview section:
// a start sentinel, the section's size, the number of entries, then per entry its kind
// (1 header, 2 BMP without file header, 3 WMF, 6 PNG), start and size; an end sentinel
// follows the data. A DXF file holds the same BMP, as hexadecimal text, in its
// THUMBNAILIMAGE section, which is the file's last section.
//
// A preview is read without reading the drawing: of a DWG file its first bytes, the preview
// section's entry table and the one picture used; of a DXF file its end, back to the start
// of the thumbnail section (or to the first group that cannot belong to one).

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QLabel>
#include <QString>

#include <functional>
#include <stdexcept>

namespace ui {

// The codes the thumbnail control reports.
inline constexpr int PreviewMissing = 321;     // the file holds no preview it can show
inline constexpr int PreviewUnreachable = 75;  // the file cannot be opened or read

class PreviewError : public std::runtime_error {
public:
    explicit PreviewError(int code);
    int code() const { return code_; }

private:
    int code_;
};

// The preview of a DWG file: the BMP or PNG entry (the first one present); PreviewError 321
// for an old release, a damaged section, or a preview in WMF only or none at all, 75 when
// the device fails to read.
QImage ReadDwgPreview(QIODevice& file);
QImage DecodeDwgPreview(const QByteArray& bytes);
// The preview in the THUMBNAILIMAGE section that ends an ASCII DXF file; PreviewError 321
// without one, 75 when the device fails to read.
QImage ReadDxfThumbnail(QIODevice& file);
QImage DecodeDxfThumbnail(const QByteArray& bytes);
// The file's preview by its content (DWG) or its extension (DXF); PreviewError 75 for a
// file that cannot be read, 321 for one without a preview.
QImage ReadDrawingPreview(const QString& localPath);

// A device-independent bitmap (BITMAPINFOHEADER, palette, pixels) as a BMP file.
QByteArray BmpFileFromDib(const QByteArray& dib);
// The image as a 24-bit device-independent bitmap (what a THUMBNAILIMAGE section holds).
QByteArray DibFromImage(const QImage& image);

// One preview cell: shows the preview of the drawing named by FileName (a typed path).
// Setting a name that has no preview shows an empty cell and throws PreviewError.
class DwgThumbnail : public QLabel {
public:
    explicit DwgThumbnail(QWidget* parent = nullptr);

    QString FileName() const { return fileName_; }
    void setFileName(const QString& typedPath);

    // Runs when the user clicks the cell (it then has the focus).
    std::function<void()> onChosen;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowImage();

    QString fileName_;
    QImage image_;
};

}  // namespace ui
