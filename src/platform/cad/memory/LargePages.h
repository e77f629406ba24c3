#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace cad::memory {

// Asks the system to back the memory with large pages where it can (whole large pages inside
// it only; a refusal leaves it as it is, only slower). Lists of hundreds of thousands that are
// read at random places (the spatial index, a drawing's order) otherwise cost a look-up of a
// page of their own at nearly every place read.
void askLargePages(void* memory, std::size_t bytes);

// Room for `count` in `list`, grown as the list would grow itself, the new memory asked to be
// in large pages before anything is written to it.
template <class T>
void largeRoomFor(std::vector<T>& list, std::size_t count) {
    if (list.capacity() >= count) return;
    list.reserve(std::max(count, list.capacity() * 2));
    askLargePages(list.data(), list.capacity() * sizeof(T));
}

}  // namespace cad::memory
