#include "platform/cad/memory/dxf/DxfTextCodec.h"

#include <cerrno>
#include <iconv.h>
#include <optional>
#include <unordered_map>

namespace cad::dxf {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
// U+DC80 to U+DCFF: a byte (0x80 to 0xFF) of a file that its code page does not read.
constexpr char16_t kByteOfItsOwn = 0xDC00;
bool isByteOfItsOwn(char16_t u) { return u >= kByteOfItsOwn + 0x80 && u <= kByteOfItsOwn + 0xFF; }

bool isAscii(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Reads well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF), each
// UTF-16 unit to `put`; false at anything else. Texts are read by the thousand when a drawing
// is read or saved: one pass, without a converter object for each.
template <class Put>
bool readUtf8(std::string_view bytes, Put put) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    // A byte order mark at the start is no character, as the library's reader has it.
    if (bytes.substr(0, 3) == std::string_view("\xEF\xBB\xBF", 3)) p += 3;
    auto continuation = [&](int n) {
        if (end - p <= n) return false;
        for (int i = 1; i <= n; ++i)
            if ((p[i] & 0xC0) != 0x80) return false;
        return true;
    };
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            put(static_cast<char16_t>(c));
            ++p;
        } else if (c >= 0xC2 && c <= 0xDF && continuation(1)) {
            put(static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3F)));
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF && continuation(2)) {
            const unsigned u = ((c & 0x0F) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3F);
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF)) return false;
            put(static_cast<char16_t>(u));
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4 && continuation(3)) {
            const unsigned u = ((c & 0x07) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3F);
            if (u < 0x10000 || u > 0x10FFFF) return false;
            put(static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10)));
            put(static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF)));
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

// The UTF-16 of well-formed UTF-8; null for anything else.
std::optional<QString> strictUtf8(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    if (!readUtf8(bytes, [&out](char16_t unit) { *out++ = unit; })) return std::nullopt;
    text.truncate(out - reinterpret_cast<const char16_t*>(text.constData()));
    return text;
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

// The value of `count` hex digits at text[at], or -1.
long hexAt(const QString& text, qsizetype at, int count) {
    if (at + count > text.size()) return -1;
    long value = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = hexValue(text[at + i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// \M+n pages.
const char* multiBytePage(int n) {
    switch (n) {
    case 1: return "CP932";
    case 2: return "CP950";
    case 3: return "CP949";
    case 4: return "JOHAB";
    case 5: return "CP936";
    default: return nullptr;
    }
}

}  // namespace

// One iconv conversion to UTF-16LE.
class DxfTextDecoder::Converter {
public:
    explicit Converter(const char* from) : cd_(iconv_open("UTF-16LE", from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // A byte the code page cannot read becomes the lone surrogate U+DC80 to U+DCFF that stands
    // for it, and conversion goes on: a save writes the byte back as the file had it.
    QString convert(std::string_view bytes) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        QString result;
        result.reserve(static_cast<qsizetype>(bytes.size()));
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        char buffer[1024];
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t done = iconv(cd_, &in, &inLeft, &out, &outLeft);
            append(result, buffer, static_cast<std::size_t>(out - buffer));
            if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
                // EILSEQ or EINVAL: the byte that cannot start a character stands for itself
                result.append(QChar(static_cast<char16_t>(kByteOfItsOwn + static_cast<unsigned char>(*in))));
                ++in;
                --inLeft;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return result;
    }

private:
    static void append(QString& result, const char* utf16le, std::size_t bytes) {
        for (std::size_t i = 0; i + 1 < bytes; i += 2) {
            const auto lo = static_cast<unsigned char>(utf16le[i]);
            const auto hi = static_cast<unsigned char>(utf16le[i + 1]);
            result.append(QChar(static_cast<char16_t>(lo | (hi << 8))));
        }
    }

    iconv_t cd_;
};

bool storesUtf8(const QString& acadVersion) {
    // AC1021 = 2007; later releases count upwards (AC1024, AC1027, AC1032 ...).
    if (acadVersion.size() != 6 || !acadVersion.startsWith(QLatin1String("AC"))) return false;
    bool ok = false;
    const int number = acadVersion.mid(2).toInt(&ok);
    return ok && number >= 1021;
}

std::string iconvNameOfCodePage(const QString& codePage) {
    const QString name = codePage.trimmed().toUpper();
    if (name.isEmpty()) return {};
    // What the files of releases since 2007 hold, whatever their $DWGCODEPAGE says.
    if (name == QLatin1String("UTF-8") || name == QLatin1String("UTF8")) return "UTF-8";
    if (name == QLatin1String("ANSI_1361") || name == QLatin1String("JOHAB")) return "JOHAB";
    if (name == QLatin1String("KSC5601")) return "CP949";
    if (name == QLatin1String("BIG5") || name == QLatin1String("GB2312") || name == QLatin1String("MACINTOSH"))
        return name.toStdString();
    for (const char* prefix : {"ANSI_", "DOS"}) {
        if (name.startsWith(QLatin1String(prefix))) {
            const QString number = name.mid(static_cast<qsizetype>(std::char_traits<char>::length(prefix)));
            bool ok = false;
            number.toInt(&ok);
            return ok ? "CP" + number.toStdString() : std::string{};
        }
    }
    if (name.startsWith(QLatin1String("ISO8859-"))) return "ISO-8859-" + name.mid(8).toStdString();
    return {};
}

DxfTextDecoder::DxfTextDecoder(const QString& acadVersion, const QString& codePage)
    : utf8_(storesUtf8(acadVersion)), codePage_(iconvNameOfCodePage(codePage)) {
    if (!codePage_.empty()) {
        converter_ = std::make_unique<Converter>(codePage_.c_str());
        if (!converter_->ok()) converter_.reset();
    }
    if (!converter_) {
        codePage_ = "CP949";
        converter_ = std::make_unique<Converter>(codePage_.c_str());
        if (!converter_->ok()) converter_.reset();  // then bytes above 0x7F read as Latin-1
    }
}

DxfTextDecoder::~DxfTextDecoder() = default;

QString DxfTextDecoder::decode(std::string_view bytes, bool* wellFormed) const {
    QString text;
    if (wellFormed) *wellFormed = true;
    if (isAscii(bytes)) {
        text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } else if (utf8_) {
        // A file that says 2007 but was written in its code page all the same
        if (auto decoded = strictUtf8(bytes)) {
            text = std::move(*decoded);
        } else {
            text = decodeCodePage(bytes);
            if (wellFormed) *wellFormed = false;
        }
    } else {
        text = decodeCodePage(bytes);
    }
    // Only \U+ and \M+ escapes and caret pairs read as other characters: a text without them
    // (an MTEXT's formatting codes are backslashes too) is as it stands.
    if (!text.contains(QLatin1Char('^')) && !(text.contains(QLatin1Char('+')) && text.contains(QLatin1Char('\\')))) {
        // Read from bytes of several a character, it was given room for one each: a drawing
        // keeps its texts as long as it is open.
        if (text.capacity() - text.size() > 8) text.squeeze();
        return text;
    }
    return decodeEscapes(text);
}

bool DxfTextDecoder::readsAsParts(std::string_view before, std::string_view after, bool beforeWellFormed,
                                  bool afterWellFormed) const {
    if (before.empty() || after.empty()) return true;
    // A byte order mark starts no text but the first.
    if (after.substr(0, 3) == std::string_view("\xEF\xBB\xBF", 3)) return false;
    // The first ends a character: in a code page of one or two bytes a character ends where two
    // ASCII bytes do (an ASCII byte is never the lead of two); well-formed UTF-8 ends with one.
    const auto byteAt = [&](std::size_t fromEnd) { return static_cast<unsigned char>(before[before.size() - fromEnd]); };
    if (!utf8_ && (byteAt(1) >= 0x80 || (before.size() > 1 && byteAt(2) >= 0x80))) return false;
    // No escape or caret pair of the first reaches into the second: none is longer than eight.
    const std::string_view tail = before.substr(before.size() - std::min<std::size_t>(before.size(), 8));
    if (tail.find_first_of("\\^") != std::string_view::npos) return false;
    // A release of UTF-8 reads a text in its code page once any of it is not well-formed.
    if (utf8_) {
        const auto nothing = [](char16_t) {};
        return (beforeWellFormed || isAscii(before) || readUtf8(before, nothing)) &&
               (afterWellFormed || isAscii(after) || readUtf8(after, nothing));
    }
    return true;
}

QString assumedCodePage(std::string_view data) {
    const DxfTextDecoder korean(QStringLiteral("AC1015"), QStringLiteral("ANSI_949"));
    bool hangul = false;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos) end = data.size();
        const std::string_view line = data.substr(start, end - start);
        start = end + 1;
        if (isAscii(line)) continue;
        const QString text = korean.decode(line);
        for (const QChar c : text) {
            if (c.unicode() == kReplacement || isByteOfItsOwn(c.unicode())) return QStringLiteral("ANSI_1252");
            hangul = hangul || (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3);
        }
    }
    return hangul ? QStringLiteral("ANSI_949") : QStringLiteral("ANSI_1252");
}

QString DxfTextDecoder::decodeCodePage(std::string_view bytes) const {
    if (converter_) return converter_->convert(bytes);
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QChar DxfTextDecoder::decodeMultiByte(int page, unsigned value) const {
    auto& converter = multiByte_[page];
    if (!converter) {
        converter = std::make_unique<Converter>(multiBytePage(page));
        if (!converter->ok()) return QChar(kReplacement);
    }
    if (!converter->ok()) return QChar(kReplacement);
    const char pair[2] = {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
    const QString decoded = converter->convert(std::string_view(pair, 2));
    return decoded.size() == 1 && !isByteOfItsOwn(decoded[0].unicode()) ? decoded[0] : QChar(kReplacement);
}

QString DxfTextDecoder::decodeEscapes(const QString& text) const {
    // An escape is never shorter than what it stands for: the result fits in the text's length.
    const qsizetype n = text.size();
    QString result(n, Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') && i + 1 < n) {
            const QChar next = text[i + 1];
            if (next == QLatin1Char('\\')) {  // an escaped backslash starts nothing
                *out++ = c;
                *out++ = next;
                ++i;
                continue;
            }
            if ((next == QLatin1Char('U') || next == QLatin1Char('u')) && i + 2 < n &&
                text[i + 2] == QLatin1Char('+')) {
                const long value = hexAt(text, i + 3, 4);
                if (value >= 0) {
                    *out++ = QChar(static_cast<char16_t>(value));
                    i += 6;
                    continue;
                }
            }
            if ((next == QLatin1Char('M') || next == QLatin1Char('m')) && i + 3 < n &&
                text[i + 2] == QLatin1Char('+')) {
                const int page = text[i + 3].digitValue();
                const long value = hexAt(text, i + 4, 4);
                if (page >= 1 && page <= 5 && value >= 0) {
                    *out++ = decodeMultiByte(page, static_cast<unsigned>(value));
                    i += 7;
                    continue;
                }
            }
        } else if (c == QLatin1Char('^') && i + 1 < n) {
            const char16_t next = text[i + 1].unicode();
            const char16_t decoded = next == ' '   ? u'^'
                                     : next == 'J' ? u'\n'
                                     : next == 'I' ? u'\t'
                                     : next == 'M' ? u'\r'
                                                   : 0;
            if (decoded != 0) {
                *out++ = QChar(decoded);
                ++i;
                continue;
            }
        }
        *out++ = c;
    }
    result.truncate(out - result.constData());
    return result;
}

namespace {

// Does the text at `at` (just after a backslash) read as an escape a reader would decode?
bool startsEscape(const QString& text, qsizetype at) {
    if (at + 1 >= text.size() || text[at + 1] != QLatin1Char('+')) return false;
    const QChar kind = text[at];
    if (kind == QLatin1Char('U') || kind == QLatin1Char('u')) return hexAt(text, at + 2, 4) >= 0;
    if (kind == QLatin1Char('M') || kind == QLatin1Char('m'))
        return at + 2 < text.size() && text[at + 2].isDigit() && hexAt(text, at + 3, 4) >= 0;
    return false;
}

void appendUnitEscape(std::string& out, char16_t unit) {
    static const char digits[] = "0123456789ABCDEF";
    out += "\\U+";
    out += digits[(unit >> 12) & 0xF];
    out += digits[(unit >> 8) & 0xF];
    out += digits[(unit >> 4) & 0xF];
    out += digits[unit & 0xF];
}

}  // namespace

// One character at a time from UTF-16 to the code page, each looked up once.
class DxfTextEncoder::Converter {
public:
    explicit Converter(const char* to) : cd_(iconv_open(to, "UTF-16LE")) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The bytes of the unit in the code page; "" when the code page does not hold it.
    const std::string& bytesOf(char16_t unit) {
        const auto found = known_.find(unit);
        if (found != known_.end()) return found->second;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        char* inPointer = in;
        std::size_t inLeft = 2;
        char out[8];
        char* outPointer = out;
        std::size_t outLeft = sizeof out;
        std::string bytes;
        if (iconv(cd_, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0)
            bytes.assign(out, static_cast<std::size_t>(outPointer - out));
        return known_.emplace(unit, std::move(bytes)).first->second;
    }

private:
    iconv_t cd_;
    std::unordered_map<char16_t, std::string> known_;
};

DxfTextEncoder::DxfTextEncoder(const QString& codePage) : codePage_(codePage) {
    const std::string name = iconvNameOfCodePage(codePage);
    if (name.empty()) return;
    converter_ = std::make_unique<Converter>(name.c_str());
    if (!converter_->ok()) converter_.reset();
}

DxfTextEncoder::~DxfTextEncoder() = default;

bool DxfTextEncoder::isStrayByte(const QString& text, qsizetype i) const {
    // Half of a surrogate pair is a character's, not a byte's.
    return converter_ && isByteOfItsOwn(text[i].unicode()) && !(i > 0 && text[i - 1].isHighSurrogate());
}

void DxfTextEncoder::decideRun(const QString& text, qsizetype i, StrayRun& run) const {
    qsizetype end = i;
    while (end < text.size() && isStrayByte(text, end)) ++end;
    run.from = i;
    run.to = end;
    run.raw.assign(static_cast<std::size_t>(end - i), false);
    int following = firstByteAt(text, end, run);
    for (qsizetype k = end - 1; k >= i; --k) {
        const unsigned char byte = static_cast<unsigned char>(text[k].unicode() - kByteOfItsOwn);
        const bool raw = readsBackAlone(byte, following);
        run.raw[static_cast<std::size_t>(k - i)] = raw;
        following = raw ? byte : '\\';
    }
}

int DxfTextEncoder::firstByteAt(const QString& text, qsizetype i, StrayRun& run) const {
    if (i >= text.size()) return -1;
    if (isStrayByte(text, i)) {
        if (i < run.from || i >= run.to) decideRun(text, i, run);
        return run.raw[static_cast<std::size_t>(i - run.from)] ? text[i].unicode() - kByteOfItsOwn : '\\';
    }
    // A backslash is written as one whatever follows it; any other character looks no further
    // than the character after it.
    if (text[i] == QLatin1Char('\\')) return '\\';
    std::string bytes;
    append(text, i, bytes, run);
    return bytes.empty() ? -1 : static_cast<unsigned char>(bytes.front());
}

qsizetype DxfTextEncoder::append(const QString& text, qsizetype i, std::string& out, StrayRun& run) const {
    const qsizetype n = text.size();
    const char16_t u = text[i].unicode();
    if (u >= 0x80) {
        if (isStrayByte(text, i)) {
            // A byte the file's code page could not read goes back as it was where it reads
            // back as itself: a byte the code page reads as a character of its own, or one
            // that would pair with the byte written after it in a code page of two-byte
            // characters, is escaped instead.
            if (i < run.from || i >= run.to) decideRun(text, i, run);
            if (run.raw[static_cast<std::size_t>(i - run.from)]) {
                out += static_cast<char>(u - kByteOfItsOwn);
            } else {
                appendUnitEscape(out, u);
                ++escapedStrayBytes_;
            }
            return i;
        }
        // Surrogates have no bytes of their own in a code page: they are escaped.
        const bool surrogate = u >= 0xD800 && u <= 0xDFFF;
        const std::string* bytes = converter_ && !surrogate ? &converter_->bytesOf(u) : nullptr;
        if (bytes && !bytes->empty())
            out += *bytes;
        else
            appendUnitEscape(out, u);
    } else if (u == '\n' || u == '\t' || u == '\r') {
        out += '^';
        out += u == '\n' ? 'J' : u == '\t' ? 'I' : 'M';
    } else if (u < 0x20) {
        // Readers decode only these three caret pairs (a caret before a letter is MTEXT's
        // own), so every other control character travels as an escape.
        appendUnitEscape(out, u);
    } else if (u == '^') {
        // Only a caret that would read as a control pair needs its escape; a multi-line text's
        // stacks ("\\S1^2;") keep theirs as written, as every reader expects.
        const char16_t next = i + 1 < n ? text[i + 1].unicode() : 0;
        out += next == 'J' || next == 'I' || next == 'M' || next == ' ' ? "^ " : "^";
    } else if (u == '\\' && i + 1 < n && text[i + 1] == QLatin1Char('\\')) {
        out += "\\\\";  // kept as a pair, as the reader keeps it
        return i + 1;
    } else if (u == '\\' && (startsEscape(text, i + 1) || firstByteAt(text, i + 1, run) == '\\')) {
        // A backslash just before an escape would read as an escaped backslash and swallow it.
        appendUnitEscape(out, u);
    } else {
        out += static_cast<char>(u);
    }
    return i;
}

bool DxfTextEncoder::readsBackAlone(unsigned char byte, int following) const {
    if (!pairReader_) pairReader_ = std::make_unique<DxfTextDecoder>(QStringLiteral("AC1015"), codePage_);
    char bytes[2] = {static_cast<char>(byte), static_cast<char>(following)};
    const QString read = pairReader_->decode(std::string_view(bytes, following < 0 ? 1 : 2));
    return !read.isEmpty() && read.front().unicode() == kByteOfItsOwn + byte;
}

std::string DxfTextEncoder::encode(const QString& text) const {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    StrayRun run;
    for (qsizetype i = 0; i < text.size(); ++i) i = append(text, i, out, run);
    return out;
}

std::vector<std::string> DxfTextEncoder::encodePieces(const QString& text, std::size_t maxBytes) const {
    std::vector<std::string> pieces(1);
    std::string character;
    StrayRun run;
    for (qsizetype i = 0; i < text.size(); ++i) {
        character.clear();
        i = append(text, i, character, run);
        if (pieces.back().size() + character.size() > maxBytes && !pieces.back().empty()) pieces.emplace_back();
        pieces.back() += character;
    }
    return pieces;
}

std::string encodeDxfText(const QString& text) { return DxfTextEncoder(QString()).encode(text); }

}  // namespace cad::dxf
