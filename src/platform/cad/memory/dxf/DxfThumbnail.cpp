#include "platform/cad/memory/dxf/DxfThumbnail.h"

#include <QFile>
#include <QSaveFile>

namespace cad::dxf {

QByteArray ThumbnailSection(const QByteArray& dib) {
    const QByteArray hex = dib.toHex().toUpper();
    QByteArray out = "  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n" + QByteArray::number(dib.size()) + "\n";
    for (qsizetype i = 0; i < hex.size(); i += 254) out += "310\n" + hex.mid(i, 254) + "\n";
    out += "  0\nENDSEC\n";
    return out;
}

bool AddThumbnailSection(const QString& path, const QByteArray& dib) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = in.readAll();
    in.close();
    // The end marker is the last group 0 line before "EOF".
    const qsizetype eof = text.lastIndexOf("\nEOF");
    if (eof < 0) return false;
    const qsizetype code = text.lastIndexOf('\n', eof - 1);
    if (code < 0) return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(text.left(code + 1));
    out.write(ThumbnailSection(dib));
    out.write(text.mid(code + 1));
    return out.commit();
}

}  // namespace cad::dxf
