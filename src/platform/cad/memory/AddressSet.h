#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cad::memory {

// A set of object addresses in one flat table (open addressing): a tool touching a hundred
// thousand entities costs no allocation per entity, as a node-based set would.
class AddressSet {
public:
    // True when the address was not in the set yet.
    bool insert(const void* address) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        std::size_t at = slotOf(address);
        while (slots_[at] != nullptr) {
            if (slots_[at] == address) return false;
            at = (at + 1) & (slots_.size() - 1);
        }
        slots_[at] = address;
        ++count_;
        return true;
    }

    void clear() {
        // A large table is given back rather than kept for the next, likely small, use.
        if (slots_.size() > kKeptSlots)
            slots_ = {};
        else
            std::fill(slots_.begin(), slots_.end(), nullptr);
        count_ = 0;
    }

private:
    static constexpr std::size_t kKeptSlots = 1024;

    std::size_t slotOf(const void* address) const {
        // Objects are at least 8 bytes apart: the low bits say nothing; a multiplication spreads
        // the others over the table.
        const auto bits = reinterpret_cast<std::uintptr_t>(address) >> 3;
        return static_cast<std::size_t>(bits * 0x9E3779B97F4A7C15ull >> (64 - shift_));
    }

    void grow() {
        std::vector<const void*> old = std::move(slots_);
        const std::size_t size = old.empty() ? 64 : old.size() * 4;
        shift_ = std::countr_zero(size);
        slots_.assign(size, nullptr);
        count_ = 0;
        for (const void* address : old)
            if (address != nullptr) insert(address);
    }

    std::vector<const void*> slots_;
    std::size_t count_ = 0;
    int shift_ = 0;
};

}  // namespace cad::memory
