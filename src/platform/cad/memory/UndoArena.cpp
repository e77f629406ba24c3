#include "platform/cad/memory/UndoArena.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace cad::memory {

namespace {

// The block an arena ended last left for the next. Arenas end on whichever thread closes their
// drawing, so the block changes hands by exchange.
constinit std::atomic<std::byte*> blockHandedOn{nullptr};

}  // namespace

void UndoArena::Free::operator()(std::byte* p) const { std::free(p); }

UndoArena::~UndoArena() {
    Block last;
    if (!spare_.empty()) {
        last = std::move(spare_.back());
        spare_.pop_back();
    } else if (!blocks_.empty()) {
        last = std::move(blocks_.front());
        blocks_.pop_front();
    }
    if (!last) return;
    const Block replaced(blockHandedOn.exchange(last.release()));
}

void* UndoArena::allocate(std::size_t size) {
    size = rounded(size);
    if (size > kBlock) throw std::bad_alloc();
    if (blocks_.empty() || used_ + size > kBlock) addBlock();
    void* at = blocks_.back().get() + used_;
    used_ += size;
    return at;
}

void UndoArena::releaseBefore(std::size_t position) {
    while (!blocks_.empty() && (first_ + 1) * kBlock <= position) {
        keep(std::move(blocks_.front()));
        blocks_.pop_front();
        ++first_;
    }
}

void UndoArena::rewindTo(std::size_t position) {
    const std::size_t block = position / kBlock;
    while (!blocks_.empty() && first_ + blocks_.size() - 1 > block) {
        keep(std::move(blocks_.back()));
        blocks_.pop_back();
    }
    if (!blocks_.empty() && first_ + blocks_.size() - 1 == block) used_ = position % kBlock;
}

UndoArena::Block UndoArena::freshBlock() {
    // Aligned to its own size, the system can back a block with one huge page, which costs far
    // less to fill than as many small pages.
    Block block(static_cast<std::byte*>(std::aligned_alloc(kBlock, kBlock)));
    if (!block) throw std::bad_alloc();
#ifdef __linux__
    (void)madvise(block.get(), kBlock, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    // Where no huge page is free the system backs the block with small pages, each taken on the
    // first write to it: a run over many texts would stop at every 4 KB of its records. Asked
    // for all at once, they cost one call. A system without this leaves them to come.
    (void)madvise(block.get(), kBlock, MADV_POPULATE_WRITE);
#endif
#endif
    return block;
}

void UndoArena::addBlock() {
    Block block;
    if (!spare_.empty()) {
        block = std::move(spare_.back());
        spare_.pop_back();
    } else if (std::byte* handed = blockHandedOn.exchange(nullptr)) {
        block.reset(handed);
    } else {
        block = freshBlock();
    }
    if (blocks_.empty()) first_ = position() / kBlock;
    blocks_.push_back(std::move(block));
    used_ = 0;
}

void UndoArena::prepare(std::size_t count) {
    count = std::min(count, kSpareBlocks);
    while (spare_.size() < count) spare_.push_back(freshBlock());
}

void UndoArena::warm(std::size_t bytes) {
    if (!blocks_.empty()) bytes -= warmPages(blocks_.back().get(), used_, bytes);
    // addBlock takes the last spare first.
    for (auto spare = spare_.rbegin(); spare != spare_.rend() && bytes > 0; ++spare)
        bytes -= warmPages(spare->get(), 0, bytes);
}

std::size_t UndoArena::warmPages(std::byte* block, std::size_t from, std::size_t bytes) {
    // The smallest page a system has; on one with larger pages some writes are spare.
    constexpr std::size_t kPage = 4096;
    const std::size_t end = from + std::min(bytes, kBlock - from);
    // Blocks are aligned to their size: pages begin at multiples of kPage from the block's start.
    for (std::size_t at = from; at < end; at = (at / kPage + 1) * kPage)
        *static_cast<volatile std::byte*>(block + at) = std::byte{0};
    return end - from;
}

void UndoArena::keep(Block block) {
    if (spare_.size() < kSpareBlocks) spare_.push_back(std::move(block));
}

}  // namespace cad::memory
