#include "platform/cad/memory/dxf/DxfOutput.h"

#include "platform/cad/memory/dxf/DxfTextCodec.h"
#include "platform/desktop/WholeFileWrite.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace cad::dxf {

namespace {

constexpr std::uint64_t kFirstCountedHandle = 0x30;
// Text gathers up to about this size before it goes on to the device.
constexpr std::size_t kSendBytes = std::size_t{1} << 18;

}  // namespace

// The base class's own file stream is given no name and stays closed: everything goes to
// `out_`.
DxfOutput::DxfOutput(std::uint64_t base, std::uint64_t firstHandle, const QString& codePage)
    : DL_WriterA("", DL_Codes::AC1015), base_(base), encoder_(codePage) {
    m_handle = std::max(firstHandle, base + kFirstCountedHandle);
}

bool DxfOutput::send(bool all) {
    if (!device_ || !failure_.isEmpty()) return failure_.isEmpty();
    if (out_.empty() || (!all && out_.size() < kSendBytes)) return true;
    const auto size = static_cast<qint64>(out_.size());
    failure_ = desktop::WriteWhole(*device_, QByteArrayView(out_.data(), size));
    out_.clear();
    return failure_.isEmpty();
}

void DxfOutput::code(int gc) const {
    if (gc < 10)
        out_ += "  ";
    else if (gc < 100)
        out_ += ' ';
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, gc);
    out_.append(digits, result.ptr);
    out_ += '\n';
}

void DxfOutput::dxfReal(int gc, double value) const {
    if (!std::isfinite(value)) {
        nonFinite_ = true;
        value = 0.0;
    }
    code(gc);
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    std::string_view number(digits, static_cast<std::size_t>(result.ptr - digits));
    // Readers expect a decimal point in a real: "1" becomes "1.0", "1e-20" becomes "1.0E-20".
    const std::size_t exponent = number.find('e');
    const std::string_view mantissa = number.substr(0, exponent);
    out_.append(mantissa);
    if (mantissa.find('.') == std::string_view::npos) out_ += ".0";
    if (exponent != std::string_view::npos) {
        out_ += 'E';
        out_.append(number.substr(exponent + 1));
    }
    out_ += '\n';
}

void DxfOutput::dxfInt(int gc, int value) const {
    code(gc);
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out_.append(digits, result.ptr);
    out_ += '\n';
}

void DxfOutput::dxfHex(int gc, int value) const {
    std::uint64_t handle = static_cast<std::uint32_t>(value);
    if (handle != 0 && handle < kFirstCountedHandle) handle += base_;
    handleValue(gc, handle);
}

void DxfOutput::handleValue(int gc, std::uint64_t handle) const {
    code(gc);
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, handle, 16);
    for (char* c = digits; c != result.ptr; ++c)
        out_ += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    out_ += '\n';
}

void DxfOutput::dxfString(int gc, const char* value) const {
    code(gc);
    out_ += value;
    out_ += '\n';
}

void DxfOutput::dxfString(int gc, const std::string& value) const {
    code(gc);
    out_ += value;
    out_ += '\n';
}

void DxfOutput::text(int gc, const QString& value) const { dxfString(gc, encoder_.encode(value)); }

void DxfOutput::point(int gc, const Point3& point) const {
    dxfReal(gc, point.x);
    dxfReal(gc + 10, point.y);
    dxfReal(gc + 20, point.z);
}

}  // namespace cad::dxf
