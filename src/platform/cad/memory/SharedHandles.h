#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cad::memory {

// Counts the handles of a file that repeat one given before (by their text, as the file gave
// them): the objects that shared a handle with another. A drawing gives one handle to each of
// its objects, so this is asked of every handle of every drawing opened. Handles spelt as
// files write them, upper-case hexadecimal digits without leading zeros, are kept as their
// numbers, which sort in a fraction of the time their texts take; every other spelling is kept
// as text, and no such text equals one of those.
class SharedHandles {
public:
    void add(const QString& handle);
    // How many of the handles added repeat an earlier one; empty handles count for nothing.
    std::size_t repeated();

private:
    std::vector<std::uint64_t> plain_;
    std::vector<QString> spelt_;
};

}  // namespace cad::memory
