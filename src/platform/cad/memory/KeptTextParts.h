#pragma once

// The parts of a text that a setter wrote (its contents, style, height, width, rotation,
// placement), put into the text's record as its file holds it: each into the group the file
// used for it, by value. A part whose value the file's groups already say keeps their bytes, and
// every other group keeps its value and its place.

#include "platform/cad/memory/dxf/DxfDrawing.h"
#include "platform/cad/memory/dxf/DxfKeptFile.h"
#include "platform/cad/memory/dxf/DxfTextCodec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cad::memory {

// How the save reads and writes the texts of the file: in its own encoding.
struct KeptTextCodec {
    const dxf::DxfTextDecoder& decoder;
    const dxf::DxfTextEncoder& encoder;
};

// The parts a text can have written alone, as bits of Entity::partBit.
std::uint16_t textPartBits();

// A TEXT, ATTRIB or ATTDEF record: `contents` is its group 1 (an attribute definition's default
// value).
void putSingleLineParts(dxf::KeptRecord& record, std::uint16_t parts, const dxf::DxfTextProperties& now,
                        const QString& contents, const KeptTextCodec& codec);

// An MTEXT record: its contents, however the file cut them into pieces, are one value, written
// as the encoder cuts them in place of all of the file's pieces; its rotation goes where the file
// holds it (its angle, its direction, or both).
void putParagraphParts(dxf::KeptRecord& record, std::uint16_t parts, const dxf::DxfMText& now, const Point3& normal,
                       const KeptTextCodec& codec);

// The contents of an MTEXT record, its pieces joined and decoded.
QString paragraphContents(const dxf::KeptRecord& record, const dxf::DxfTextDecoder& decoder);

// A TEXT (`paragraph` false) or MTEXT record's bytes with `contents` put in, when only its
// contents changed and the record gives them in one run of groups (an MTEXT's pieces, a text's
// one group 1) and nothing else in those codes: every other line keeps its bytes, and nothing
// is read into groups; appended to `out`. False (and nothing appended) when the record holds
// its contents otherwise: then its groups are read and put in part by part.
bool withContents(std::string_view raw, bool paragraph, const QString& contents, const KeptTextCodec& codec,
                  std::string& out);

}  // namespace cad::memory
