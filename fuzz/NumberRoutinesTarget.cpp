#include "FuzzTargets.h"

#include "host/NumberText.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace fuzz {

namespace {

using host::NumberError;

template <typename T>
std::optional<T> Strict(const QString& text) {
    try {
        return host::ParseNumberStrict<T>(text);
    } catch (const NumberError&) {
        return std::nullopt;
    }
}

template <typename T>
void Round(double value) {
    try {
        (void)host::RoundHalfEven<T>(value);
    } catch (const NumberError& e) {
        Require(e.kind() == NumberError::Kind::Overflow, "RoundHalfEven failed other than by overflow");
    }
}

// A finite value written in general form reads back strictly, near enough that writing it
// again gives the same text.
template <typename T>
void GeneralReadsBack(T value) {
    if (!std::isfinite(value)) return;
    const QString written = host::FormatGeneral(value);
    const std::optional<T> back = Strict<T>(written);
    Require(back.has_value(), "FormatGeneral wrote \"" + written.toStdString() + "\", which does not read back");
    // Built as one text: GCC 12 at -O3 warns (-Wrestrict) on a literal prepended to a string.
    Require(host::FormatGeneral(*back) == written,
            (QLatin1Char('"') + written + QStringLiteral("\" reads back as \"") + host::FormatGeneral(*back) +
             QLatin1Char('"'))
                .toStdString());
    const QString signedForm = host::FormatGeneralSigned(value);
    Require(signedForm == (value < 0 ? written : QLatin1Char(' ') + written) ||
                (value == 0 && signedForm == QLatin1Char(' ') + written),
            "FormatGeneralSigned differs from FormatGeneral by more than the blank");
}

}  // namespace

void NumberRoutines(std::string_view data) {
    // The whole input as a text to read.
    const QString text = QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size()));
    (void)host::ParseLeadingNumber(text);
    if (const auto value = Strict<double>(text)) {
        GeneralReadsBack(*value);
        Require(std::isfinite(*value), "ParseNumberStrict gave a value that is not finite");
    }
    if (const auto value = Strict<float>(text)) GeneralReadsBack(*value);
    (void)Strict<std::int16_t>(text);
    (void)Strict<std::int32_t>(text);

    // The first eight bytes as a value of any bit pattern (NaN, infinities, subnormals), the
    // rest as a picture pattern.
    double value = 0;
    std::memcpy(&value, data.data(), std::min(sizeof value, data.size()));
    const std::string_view rest = data.size() > sizeof value ? data.substr(sizeof value) : std::string_view{};
    const QString pattern = QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()));

    GeneralReadsBack(value);
    // A float only where the value fits one: narrowing beyond its range is the caller's fault.
    const bool fitsFloat = !std::isfinite(value) || std::abs(value) <= std::numeric_limits<float>::max();
    const float single = fitsFloat ? static_cast<float>(value) : 0.0f;
    GeneralReadsBack(single);
    if (std::isfinite(value) && std::abs(value) <= std::numeric_limits<std::int32_t>::max()) {
        const auto whole = static_cast<std::int32_t>(value);
        const QString written = host::FormatGeneral(whole);
        Require(Strict<std::int32_t>(written) == whole, "the whole number " + std::to_string(whole) + " written as \"" +
                                                            written.toStdString() + "\" reads back otherwise");
    }
    (void)host::FormatByPattern(value, pattern);
    (void)host::FormatByPattern(single, pattern);
    (void)host::FormatByPattern(text, pattern);
    (void)host::FormatByPattern(pattern, text);
    Round<std::int16_t>(value);
    Round<std::int32_t>(value);
    Round<double>(value);
}

}  // namespace fuzz
