#pragma once

// New contents of a text written over the file's bytes of the old: the characters the two
// share at their start and at their end keep the file's very bytes (its escapes, its caret
// pairs, bytes its code page cannot read), and only what changed between is written anew.

#include "platform/cad/memory/dxf/DxfTextCodec.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace cad::dxf {

// The bytes that read as `now`, given the file's `bytes` that read as `was` with `decoder`:
// the unchanged start and end as they stand, the changed middle encoded with `encoder`. The
// result always reads as `now` (when splicing would not, all of `now` is encoded). `decoded`:
// what `bytes` read as, when the caller has read them already, and `wellFormed` what the
// decoder said of them then.
struct SplicedText {
    std::string bytes;
    // Where the bytes may be cut into pieces: between characters, never inside an escape, so
    // that a reader decoding piece by piece reads the same. `firm`: the file's own cuts within
    // the kept start and end, which stay; `soft`: those a piece may reach across.
    std::vector<std::size_t> firm;
    std::vector<std::size_t> soft;
};
SplicedText spliceText(std::string_view bytes, const std::vector<std::size_t>& fileCuts, const QString& now,
                       const DxfTextDecoder& decoder, const DxfTextEncoder& encoder, std::size_t maxPiece,
                       const QString* decoded = nullptr, bool wellFormed = false);

// The pieces of a spliced text: the file's pieces where the start and the end kept them, the
// rest cut at its soft cuts into pieces of at most `maxPiece` bytes.
std::vector<std::string> piecesOf(const SplicedText& text, std::size_t maxPiece);

}  // namespace cad::dxf
