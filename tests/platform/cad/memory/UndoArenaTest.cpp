// The undo history's memory: allocations one after the other in blocks, given back at either end
// and used again.

#include "platform/cad/memory/UndoArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

using cad::memory::UndoArena;

constexpr std::size_t kBlock = UndoArena::kBlock;

TEST(UndoArena, AllocationsFollowEachOtherAlignedAndGoOnInANewBlockWhenOneIsFull) {
    UndoArena arena;
    EXPECT_EQ(arena.position(), 0u);
    auto* a = static_cast<std::byte*>(arena.allocate(3));
    auto* b = static_cast<std::byte*>(arena.allocate(16));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % UndoArena::kAlign, 0u);
    EXPECT_EQ(b, a + UndoArena::kAlign);  // 3 bytes take a whole alignment step
    EXPECT_EQ(arena.position(), UndoArena::kAlign + 16);
    // What does not fit the block's rest starts the next block.
    arena.allocate(kBlock - arena.position() - 8);
    void* c = arena.allocate(16);
    EXPECT_EQ(arena.position(), kBlock + 16);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(c) % UndoArena::kAlign, 0u);
    EXPECT_EQ(arena.blocks(), 2u);
    EXPECT_THROW(arena.allocate(kBlock + 1), std::bad_alloc);
    arena.allocate(kBlock);  // a whole block is allowed
}

TEST(UndoArena, TheLatestAllocationGrowsWhereItStandsWithinItsBlockAndGivesBackItsEnd) {
    UndoArena arena;
    EXPECT_EQ(arena.roomLeft(), 0u);  // no block yet
    auto* a = static_cast<std::byte*>(arena.allocate(32));
    EXPECT_EQ(arena.roomLeft(), kBlock - 32);
    arena.grow(32);
    EXPECT_EQ(arena.position(), 64u);
    EXPECT_EQ(arena.allocate(8), a + 64);  // after the grown allocation
    // The rest of the block taken, what was not used goes back: the next allocation follows.
    arena.grow(arena.roomLeft());
    EXPECT_EQ(arena.position(), kBlock);
    EXPECT_EQ(arena.roomLeft(), 0u);
    arena.giveBack(kBlock - 80);
    EXPECT_EQ(arena.position(), 80u);
    EXPECT_EQ(arena.allocate(16), a + 80);
    // Taken back from a second block into the first, the first is the one in use again.
    arena.allocate(kBlock);
    EXPECT_EQ(arena.roomLeft(), 0u);
    arena.rewindTo(96);
    EXPECT_EQ(arena.roomLeft(), kBlock - 96);
    EXPECT_EQ(arena.allocate(8), a + 96);
}

TEST(UndoArena, MemoryGoesBackAtEitherEndAndIsUsedAgain) {
    UndoArena arena;
    void* first = arena.allocate(64);
    const std::size_t mark = arena.position();
    void* dropped = arena.allocate(kBlock);  // a block of its own
    arena.allocate(100);
    EXPECT_EQ(arena.blocks(), 3u);
    // The newest go: the next allocation takes the place of the first dropped.
    arena.rewindTo(mark);
    EXPECT_EQ(arena.position(), mark);
    EXPECT_EQ(arena.allocate(64), static_cast<std::byte*>(first) + 64);
    // Blocks given back are kept for what follows.
    EXPECT_EQ(arena.blocks(), 3u);
    const std::size_t second = arena.position();
    arena.allocate(kBlock);
    // The oldest go: places stay where they were, the first block is free again.
    arena.releaseBefore(kBlock);
    EXPECT_GE(arena.position(), second);
    void* next = arena.allocate(16);
    EXPECT_NE(next, nullptr);
    (void)dropped;
    // Everything goes: the arena starts again at its first block still held.
    arena.reset();
    const std::size_t restart = arena.position();
    arena.allocate(8);
    EXPECT_EQ(arena.position(), restart + 8);
}

TEST(UndoArena, AnEndedArenaLeavesABlockForTheNextArenasFirstAllocation) {
    const void* left = nullptr;
    {
        UndoArena closed;
        left = closed.allocate(64);
        closed.allocate(kBlock);  // a second block, not handed on
    }
    UndoArena next;
    EXPECT_EQ(next.allocate(16), left);
    UndoArena another;  // the block is handed to one arena only
    EXPECT_NE(another.allocate(16), left);
}

// What a run took is made ready again for the next, within the spare blocks' bound: a run that
// stayed in one block asks for none.
TEST(UndoArena, BlocksAreMadeReadyForARunAsLargeAsTheLast) {
    UndoArena arena;
    const std::size_t small = arena.position();
    arena.allocate(64);
    EXPECT_EQ(arena.blocksFrom(small), 0u);
    // A block's worth, begun in one block: the next such run may straddle two.
    const std::size_t large = arena.position();
    arena.allocate(kBlock);
    EXPECT_EQ(arena.blocksFrom(large), 2u);

    const std::size_t held = arena.blocks();
    arena.prepare(arena.blocksFrom(large));
    EXPECT_EQ(arena.blocks(), held + 2);
    // Ready blocks are used before any new one is taken, and asked for again they are not doubled.
    arena.prepare(2);
    EXPECT_EQ(arena.blocks(), held + 2);
    arena.allocate(kBlock);
    EXPECT_EQ(arena.blocks(), held + 2);
    arena.prepare(UndoArena::kSpareBlocks + 5);
    EXPECT_EQ(arena.blocks(), held + 1 + UndoArena::kSpareBlocks);
}

// A run that stayed in one block but would not fit in what is left of it gets the next block
// made ready: otherwise every few runs would take a fresh one from the system as they go.
TEST(UndoArena, TheNextRunsBlocksAreCountedFromTheRoomLeft) {
    UndoArena arena;
    EXPECT_EQ(arena.blocksFor(64), 1u);  // no block in use yet
    arena.allocate(kBlock - 1000);
    const std::size_t run = arena.position();
    arena.allocate(600);
    EXPECT_EQ(arena.blocksFrom(run), 0u);
    const std::size_t taken = arena.position() - run;
    EXPECT_EQ(arena.blocksFor(taken), 1u);
    EXPECT_EQ(arena.blocksFor(400), 0u);
    EXPECT_EQ(arena.blocksFor(400 + 2 * kBlock), 2u);
    EXPECT_EQ(arena.blocksFor(401 + 2 * kBlock), 3u);
    const std::size_t held = arena.blocks();
    arena.prepare(arena.blocksFor(taken));
    EXPECT_EQ(arena.blocks(), held + 1);
}

// Warming writes only memory the arena has not handed out: what was allocated keeps every byte,
// across the block in use and the spare blocks after it, and allocation goes on where it stood.
TEST(UndoArena, WarmingTheMemoryAheadLeavesWhatWasAllocatedAsItWas) {
    UndoArena arena;
    arena.prepare(2);
    // A record ending inside a page, then one filling a block's end: the warming starts mid-page.
    auto* first = static_cast<std::byte*>(arena.allocate(5000));
    const std::size_t rest = kBlock - arena.position() - 104;
    auto* second = static_cast<std::byte*>(arena.allocate(rest));
    std::fill_n(first, 5000, std::byte{0xAB});
    std::fill_n(second, rest, std::byte{0xCD});
    const std::size_t position = arena.position();
    const std::size_t blocks = arena.blocks();

    // More than the arena holds ready: it warms what it has and stops.
    arena.warm(4 * kBlock);
    EXPECT_EQ(std::count(first, first + 5000, std::byte{0xAB}), 5000);
    EXPECT_EQ(std::count(second, second + rest, std::byte{0xCD}), static_cast<std::ptrdiff_t>(rest));
    EXPECT_EQ(arena.position(), position);
    EXPECT_EQ(arena.blocks(), blocks);
    EXPECT_EQ(static_cast<std::byte*>(arena.allocate(8)), second + rest);

    // The next allocations take the warmed memory as any other.
    auto* third = static_cast<std::byte*>(arena.allocate(kBlock));
    std::fill_n(third, kBlock, std::byte{0xEF});
    arena.warm(kBlock);
    EXPECT_EQ(std::count(third, third + kBlock, std::byte{0xEF}), static_cast<std::ptrdiff_t>(kBlock));
    EXPECT_EQ(std::count(first, first + 5000, std::byte{0xAB}), 5000);
}

}  // namespace
