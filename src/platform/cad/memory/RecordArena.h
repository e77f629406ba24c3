#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace cad::memory {

// Records of a file kept for later, as places in the file's bytes: the drawing keeps those
// bytes for its save all the same, so a record kept costs no copy, only its place.
class RecordArena {
public:
    // Which stretch of 4 GiB of the bytes, where in it, how long.
    struct Span {
        std::uint32_t block = 0;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    RecordArena() = default;
    // Shares `bytes` (no copy is made).
    explicit RecordArena(QByteArray bytes) : bytes_(std::move(bytes)) {}

    // The record of `length` bytes at `offset` in the bytes; `length` must be under 4 GiB.
    static Span span(std::size_t offset, std::size_t length) {
        return {static_cast<std::uint32_t>(std::uint64_t{offset} >> 32), static_cast<std::uint32_t>(offset),
                static_cast<std::uint32_t>(length)};
    }

    std::string_view at(const Span& span) const {
        const std::size_t start = static_cast<std::size_t>((std::uint64_t{span.block} << 32) | span.offset);
        return {bytes_.constData() + start, span.length};
    }

private:
    QByteArray bytes_;
};

}  // namespace cad::memory
