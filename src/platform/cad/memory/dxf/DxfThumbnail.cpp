#include "platform/cad/memory/dxf/DxfThumbnail.h"

namespace cad::dxf {

QByteArray ThumbnailSection(const QByteArray& dib) {
    const QByteArray hex = dib.toHex().toUpper();
    QByteArray out = "  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n" + QByteArray::number(dib.size()) + "\n";
    for (qsizetype i = 0; i < hex.size(); i += 254) out += "310\n" + hex.mid(i, 254) + "\n";
    out += "  0\nENDSEC\n";
    return out;
}

}  // namespace cad::dxf
