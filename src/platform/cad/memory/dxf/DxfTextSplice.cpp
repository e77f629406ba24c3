#include "platform/cad/memory/dxf/DxfTextSplice.h"

#include <algorithm>

namespace cad::dxf {

namespace {

// How far a search steps past a place that reads as a part of a character (an escape, a
// character of several bytes) to one that splits the text cleanly.
constexpr int kStepsToCleanSplit = 24;

// Places where the file's bytes may split between two characters, in order: where a character
// of UTF-8 starts; in a code page of one or two bytes a character, after an ASCII byte that
// follows another (a lead byte is never ASCII, so the first ends a character). Escapes are
// ASCII too: each place is checked before it is taken.
std::vector<std::size_t> splitPlaces(std::string_view bytes, bool utf8) {
    std::vector<std::size_t> places{0};
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]), before = static_cast<unsigned char>(bytes[i - 1]);
        if (utf8 ? (byte & 0xC0) != 0x80 : before < 0x80 && (i < 2 || static_cast<unsigned char>(bytes[i - 2]) < 0x80))
            places.push_back(i);
    }
    places.push_back(bytes.size());
    return places;
}

// Where each character of the text starts in its bytes, as the decoder reads them: plain
// ASCII, or (in a file of UTF-8) UTF-8, with the escapes every reader decodes (\U+XXXX,
// \M+nXXXX, the caret pairs) each one character; a character beyond the basic plane counts
// two. Empty for bytes of a code page of its own: the places are then searched.
bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool hexRun(std::string_view bytes, std::size_t at, std::size_t count) {
    if (at + count > bytes.size()) return false;
    for (std::size_t k = 0; k < count; ++k)
        if (!isHex(bytes[at + k])) return false;
    return true;
}

std::vector<std::size_t> characterStarts(std::string_view bytes, bool utf8) {
    std::vector<std::size_t> starts;
    starts.reserve(bytes.size() + 1);
    const auto at = [&](std::size_t i) { return i < bytes.size() ? bytes[i] : '\0'; };
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 1;
        if (byte == '\\' && at(i + 1) == '\\') {
            starts.push_back(i);  // an escaped backslash: two characters that start nothing
            ++i;
        } else if (byte == '\\' && (at(i + 1) == 'U' || at(i + 1) == 'u') && at(i + 2) == '+' && hexRun(bytes, i + 3, 4)) {
            length = 7;
        } else if (byte == '\\' && (at(i + 1) == 'M' || at(i + 1) == 'm') && at(i + 2) == '+' && at(i + 3) >= '1' &&
                   at(i + 3) <= '5' && hexRun(bytes, i + 4, 4)) {
            length = 8;
        } else if (byte == '^' && (at(i + 1) == ' ' || at(i + 1) == 'J' || at(i + 1) == 'I' || at(i + 1) == 'M')) {
            length = 2;
        } else if (byte >= 0x80) {
            if (!utf8) return {};
            length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
            if (length == 0 || i + length > bytes.size()) return {};
            for (std::size_t k = 1; k < length; ++k)
                if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return {};
        }
        starts.push_back(i);
        if (length == 4 && byte >= 0xF0) starts.push_back(i);  // its second unit
        i += length;
    }
    starts.push_back(bytes.size());
    return starts;
}

class Splitter {
public:
    Splitter(std::string_view bytes, const QString& was, const DxfTextDecoder& decoder)
        : bytes_(bytes), was_(was), decoder_(decoder), places_(splitPlaces(bytes, decoder.isUtf8())) {}

    // The bytes before `at` read as the start of the text and those after as the rest: `chars`
    // gets how many characters stand before.
    bool splitsCleanly(std::size_t at, qsizetype& chars) const {
        const QString before = decoder_.decode(bytes_.substr(0, at));
        if (!was_.startsWith(before)) return false;
        if (decoder_.decode(bytes_.substr(at)) != QStringView(was_).mid(before.size())) return false;
        chars = before.size();
        return true;
    }

    // The most bytes that read as a start of at most `chars` characters, split cleanly.
    std::size_t keptStart(qsizetype chars, qsizetype& kept) const {
        // The places read as ever more characters: the last one within the count.
        std::size_t low = 0, high = places_.size() - 1;
        while (low < high) {
            const std::size_t mid = low + (high - low + 1) / 2;
            if (decoder_.decode(bytes_.substr(0, places_[mid])).size() <= chars)
                low = mid;
            else
                high = mid - 1;
        }
        for (int step = 0; step < kStepsToCleanSplit; ++step, --low) {
            if (splitsCleanly(places_[low], kept)) return places_[low];
            if (low == 0) break;
        }
        kept = 0;
        return 0;
    }

    // Where the fewest bytes that read as an end of at most `chars` characters start, no
    // earlier than `from`, split cleanly.
    std::size_t keptEnd(qsizetype chars, std::size_t from, qsizetype& kept) const {
        std::size_t low = static_cast<std::size_t>(std::lower_bound(places_.begin(), places_.end(), from) - places_.begin());
        std::size_t high = places_.size() - 1;
        while (low < high) {
            const std::size_t mid = low + (high - low) / 2;
            if (decoder_.decode(bytes_.substr(places_[mid])).size() <= chars)
                high = mid;
            else
                low = mid + 1;
        }
        qsizetype before = 0;
        for (int step = 0; step < kStepsToCleanSplit && low < places_.size(); ++step, ++low)
            if (splitsCleanly(places_[low], before)) {
                kept = was_.size() - before;
                return places_[low];
            }
        kept = 0;
        return bytes_.size();
    }

private:
    std::string_view bytes_;
    const QString& was_;
    const DxfTextDecoder& decoder_;
    std::vector<std::size_t> places_;
};

SplicedText encodedWhole(const QString& now, const DxfTextEncoder& encoder, std::size_t maxPiece) {
    SplicedText whole;
    for (const std::string& piece : encoder.encodePieces(now, maxPiece)) {
        if (!whole.bytes.empty()) whole.soft.push_back(whole.bytes.size());
        whole.bytes += piece;
    }
    return whole;
}

}  // namespace

SplicedText spliceText(std::string_view bytes, const std::vector<std::size_t>& fileCuts, const QString& now,
                       const DxfTextDecoder& decoder, const DxfTextEncoder& encoder, std::size_t maxPiece,
                       const QString* decoded, bool wellFormed) {
    bool formed = decoded && wellFormed;
    const QString was = decoded ? *decoded : decoder.decode(bytes, &formed);
    if (was == now) return {std::string(bytes), fileCuts, {}};
    const qsizetype shorter = std::min(was.size(), now.size());
    // Text put before or after the whole is common; a whole compare finds it at once.
    qsizetype start = 0;
    if (QStringView(now).startsWith(was))
        start = shorter;
    else
        while (start < shorter && was[start] == now[start]) ++start;
    qsizetype end = 0;
    if (start == 0 && QStringView(now).endsWith(was))
        end = shorter;
    else
        while (end < shorter - start && was[was.size() - 1 - end] == now[now.size() - 1 - end]) ++end;
    // Never between the two halves of a character outside the basic plane.
    if (start > 0 && was[start - 1].isHighSurrogate()) --start;
    if (end > 0 && was[was.size() - end].isLowSurrogate()) --end;

    qsizetype keptStart = start, keptEnd = end;
    std::size_t head = 0, tail = bytes.size();
    std::vector<std::size_t> starts;
    if (start == was.size() || end == was.size()) {
        // Text added at the end or at the start: all of the file's bytes stay, whatever they
        // spell, and nothing is searched.
        head = tail = start == was.size() ? bytes.size() : 0;
        keptStart = start == was.size() ? start : 0;
        keptEnd = start == was.size() ? 0 : end;
    } else if (starts = characterStarts(bytes, decoder.isUtf8());
               !starts.empty() && static_cast<qsizetype>(starts.size()) == was.size() + 1) {
        head = starts[static_cast<std::size_t>(start)];
        tail = starts[static_cast<std::size_t>(was.size() - end)];
    } else {
        const Splitter splitter(bytes, was, decoder);
        head = splitter.keptStart(start, keptStart);
        tail = splitter.keptEnd(end, head, keptEnd);
    }
    const QString middle = now.mid(keptStart, now.size() - keptStart - keptEnd);
    // Text put before or after all of the file's bytes.
    const bool atAnEnd = head == tail && (head == 0 || head == bytes.size());

    SplicedText spliced;
    spliced.bytes.assign(bytes.substr(0, head));
    for (const std::size_t cut : fileCuts)
        if (cut > 0 && cut < head) spliced.firm.push_back(cut);
    if (head > 0) spliced.soft.push_back(head);
    if (!middle.isEmpty()) {
        for (const std::string& piece : encoder.encodePieces(middle, maxPiece)) {
            spliced.bytes += piece;
            spliced.soft.push_back(spliced.bytes.size());
        }
    }
    const std::size_t shift = spliced.bytes.size();
    spliced.bytes.append(bytes.substr(tail));
    // Where the new bytes only meet the file's at one end, and nothing read there reaches
    // across, the whole reads as its two parts: the new part alone is read back.
    bool readBack = false;
    if (atAnEnd) {
        const std::string_view whole(spliced.bytes);
        const std::string_view added = head == 0 ? whole.substr(0, shift) : whole.substr(head);
        readBack = (head == 0 ? decoder.readsAsParts(added, bytes, false, formed)
                              : decoder.readsAsParts(bytes, added, formed, false)) &&
                   decoder.decode(added) == middle;
    }
    for (const std::size_t cut : fileCuts)
        if (cut > tail && cut < bytes.size()) spliced.firm.push_back(cut - tail + shift);
    // A cut at either end cuts nothing.
    std::erase_if(spliced.soft, [&](std::size_t cut) { return cut == 0 || cut >= spliced.bytes.size(); });
    if (!readBack && decoder.decode(spliced.bytes) != now) return encodedWhole(now, encoder, maxPiece);
    return spliced;
}

std::vector<std::string> piecesOf(const SplicedText& text, std::size_t maxPiece) {
    std::vector<std::pair<std::size_t, bool>> cuts;  // place, firm
    for (const std::size_t cut : text.firm) cuts.emplace_back(cut, true);
    for (const std::size_t cut : text.soft) cuts.emplace_back(cut, false);
    std::sort(cuts.begin(), cuts.end());
    cuts.emplace_back(text.bytes.size(), true);
    std::vector<std::string> pieces;
    std::size_t begin = 0, last = 0;  // the open piece's start, and its last cut so far
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const auto [at, firm] = cuts[i];
        if (at <= last && at != text.bytes.size()) continue;
        // A piece reaches across soft cuts as long as it stays within the size.
        if (at - begin > maxPiece && last > begin) {
            pieces.emplace_back(text.bytes.substr(begin, last - begin));
            begin = last;
        }
        last = at;
        if (firm || at == text.bytes.size()) {
            if (at > begin || pieces.empty()) pieces.emplace_back(text.bytes.substr(begin, at - begin));
            begin = at;
        }
    }
    return pieces;
}

}  // namespace cad::dxf
