#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace cad::memory {

// The memory of the undo history: the records of one step after the other, in blocks of one
// huge page each. Steps go oldest first (the history's bounds) or newest first (what was taken
// back, when a new run begins), so the memory is taken back at either end, and a freed block is
// kept for the next. A tool run over a hundred thousand texts keeps as many records, made in a
// moment: memory fresh from the system costs far more per small page than the run's own work,
// so blocks given back are kept for the next runs, up to kSpareBlocks of them, and the history
// has as many made ready, while the program waits for its user, as its last step took.
//
// One block outlives its arena: a drawing closed hands it to the next drawing's first change,
// which would otherwise take a fresh block from the system for its first small record.
//
// The arena hands out memory only; what is made in it is ended by its maker.
class UndoArena {
public:
    // Every allocation is aligned for a pointer, all that the records and the entity states
    // made in them need (see Entity::placeStateOf).
    static constexpr std::size_t kAlign = alignof(void*);
    // The size of a block, and the most one allocation may take.
    static constexpr std::size_t kBlock = std::size_t{2} << 20;
    // Blocks kept for later once given back: what a run over a hundred thousand texts keeps.
    static constexpr std::size_t kSpareBlocks = 8;

    UndoArena() = default;
    ~UndoArena();
    UndoArena(const UndoArena&) = delete;
    UndoArena& operator=(const UndoArena&) = delete;

    // A place in the arena: what was allocated since lies at or after it. Places only grow.
    std::size_t position() const {
        return blocks_.empty() ? first_ * kBlock : (first_ + blocks_.size() - 1) * kBlock + used_;
    }
    // `size` bytes; more than kBlock throws std::bad_alloc.
    void* allocate(std::size_t size);
    // The bytes left in the block in use: what the latest allocation can grow by.
    std::size_t roomLeft() const { return blocks_.empty() ? 0 : kBlock - used_; }
    // The latest allocation grows by `size` bytes (at most roomLeft(), a multiple of kAlign)
    // where it stands, or gives back as many of its last bytes.
    void grow(std::size_t size) { used_ += size; }
    void giveBack(std::size_t size) { used_ -= size; }
    // Nothing before `position` is needed any more.
    void releaseBefore(std::size_t position);
    // Nothing from `position` on is needed any more: the next allocation starts there.
    void rewindTo(std::size_t position);
    // Nothing is needed any more: the first block is kept for what comes next.
    void reset() { rewindTo(first_ * kBlock); }
    // Blocks held, the spare ones included.
    std::size_t blocks() const { return blocks_.size() + spare_.size(); }
    // The fresh blocks as much as was allocated from `position` on may take when allocated
    // again: none where it stayed inside one block.
    std::size_t blocksFrom(std::size_t position) const {
        const std::size_t now = this->position();
        return now / kBlock == position / kBlock ? 0 : (now - position) / kBlock + 1;
    }
    // The fresh blocks the next `bytes` of allocation take beyond the room left in the block in
    // use: a run as large as the last, which stayed in one block, may still need the next one.
    std::size_t blocksFor(std::size_t bytes) const {
        const std::size_t room = blocks_.empty() ? 0 : kBlock - used_;
        return bytes <= room ? 0 : (bytes - room + kBlock - 1) / kBlock;
    }
    // Spare blocks made ready, so that `count` of them (at most kSpareBlocks) are: taken while
    // nothing waits for them, they spare the next run the system's first filling of its memory.
    void prepare(std::size_t count);
    // Writes once to each page of the next `bytes` the arena will hand out (the rest of the
    // block in use, then the spare blocks in the order they are taken), none of it in use.
    // A page not written for a while can cost the system far more at its next first write than
    // the write itself (a virtual machine tracking what its guest writes stops at each small
    // page, some microseconds): done while nothing waits, it spares the next run that cost.
    void warm(std::size_t bytes);

private:
    struct Free {
        void operator()(std::byte* p) const;
    };
    using Block = std::unique_ptr<std::byte, Free>;

    static std::size_t rounded(std::size_t size) { return (size + kAlign - 1) / kAlign * kAlign; }
    // Writes to each page of `block` from `from` on, up to `bytes` of them; what it reached.
    static std::size_t warmPages(std::byte* block, std::size_t from, std::size_t bytes);
    static Block freshBlock();
    void addBlock();
    void keep(Block block);

    std::deque<Block> blocks_;
    std::size_t first_ = 0;  // the number of blocks_.front() since the arena began
    std::size_t used_ = 0;   // in blocks_.back()
    std::vector<Block> spare_;
};

}  // namespace cad::memory
