/*
 * Splits the bytes of an ASCII DXF file into groups, each a code line followed by a value line.
 * The constructor rejects data that cannot be text DXF and picks the line-end character. Each call
 * to next() then reads two lines through readLine(), so the position and the line count advance
 * together. Every group carries the line number and byte offset of its code line.
 */
#include "platform/cad/memory/dxf/DxfScanner.h"

#include "platform/cad/memory/dxf/DxfError.h"

#include <charconv>
#include <cstring>

namespace cad::dxf {

namespace {

constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF", 18);
constexpr std::string_view kUtf8Bom("\xEF\xBB\xBF", 3);

std::string_view trimmedLine(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

DxfScanner::DxfScanner(std::string_view data, const QString& fileName) : data_(data), fileName_(fileName) {
    // The byte order mark is only stepped over, so a file holding nothing but the mark and line
    // ends still counts as empty.
    if (data_.substr(0, kUtf8Bom.size()) == kUtf8Bom) position_ = kUtf8Bom.size();
    if (trimmedLine(data_.substr(position_)).find_first_not_of("\r\n") == std::string_view::npos)
        throw DxfError(fileName_, QStringLiteral("the file is empty"));
    if (data_.substr(position_, kBinarySentinel.size()) == kBinarySentinel)
        throw DxfError(fileName_, QStringLiteral("this is a binary DXF file; only ASCII DXF files can be read"));
    if (std::memchr(data_.data(), '\0', data_.size()) != nullptr)
        throw DxfError(fileName_, QStringLiteral("not a DXF file (it holds binary data)"));
    // Files from old Macintosh programs end their lines with CR alone.
    if (data_.find('\n', position_) == std::string_view::npos) lineEnd_ = '\r';
}

bool DxfScanner::readLine(std::string_view& line) {
    if (position_ >= data_.size()) return false;
    // When no line end is left, the last line runs to the end of the data, and CRs before it are
    // stripped, so "8\r\n" reads as "8".
    const std::size_t end = data_.find(lineEnd_, position_);
    const std::size_t stop = end == std::string_view::npos ? data_.size() : end;
    line = data_.substr(position_, stop - position_);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    position_ = end == std::string_view::npos ? data_.size() : end + 1;
    ++line_;
    return true;
}

bool DxfScanner::next(DxfRawGroup& group) {
    for (;;) {
        std::string_view codeLine;
        std::size_t offset = 0;
        // Blank lines after the end marker are common; blank lines elsewhere are not codes.
        do {
            offset = position_;
            if (!readLine(codeLine)) return false;
        } while (trimmedLine(codeLine).empty() && position_ >= data_.size());
        const std::string_view digits = trimmedLine(codeLine);
        int code = -1;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
        // The digits must fill the whole trimmed line, so "10x" and "-1" are both refused.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || code < 0) {
            if (line_ == 1) throw DxfError(fileName_, QStringLiteral("not a DXF file"));
            throw DxfError(fileName_,
                           QStringLiteral("a group code was expected, found '%1'").arg(shownInMessage(codeLine)),
                           line_);
        }
        const long long codeLineNumber = line_;
        std::string_view value;
        if (!readLine(value))
            throw DxfError(fileName_, QStringLiteral("the file ends inside a group (it is cut short)"), codeLineNumber);
        // A comment's value line has already been consumed, so the loop goes straight on to the
        // following group.
        if (code == 999) continue;
        group.code = code;
        group.value = value;
        group.line = codeLineNumber;
        group.offset = offset;
        return true;
    }
}

}  // namespace cad::dxf
