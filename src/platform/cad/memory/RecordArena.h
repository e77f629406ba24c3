#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace cad::memory {

// Bytes of file records kept for later, packed into large blocks: many small records cost
// neither an allocation each nor the copies of one growing buffer.
class RecordArena {
public:
    struct Span {
        std::uint32_t block = 0;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    // `bytes` must be shorter than 4 GiB.
    Span add(std::string_view bytes) {
        if (blocks_.empty() || blockSize_ - used_ < bytes.size()) {
            blockSize_ = std::max(kBlockSize, bytes.size());
            blocks_.push_back(std::make_unique<char[]>(blockSize_));
            used_ = 0;
        }
        const Span span{static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(used_),
                        static_cast<std::uint32_t>(bytes.size())};
        std::copy(bytes.begin(), bytes.end(), blocks_.back().get() + used_);
        used_ += bytes.size();
        return span;
    }

    std::string_view at(const Span& span) const { return {blocks_[span.block].get() + span.offset, span.length}; }

private:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockSize_ = 0;
    std::size_t used_ = 0;
};

}  // namespace cad::memory
