#include "platform/cad/memory/SharedHandles.h"

#include "platform/cad/memory/dxf/DxfRecord.h"

#include <algorithm>

namespace cad::memory {

namespace {

// The number of a handle in the plain spelling, or 0 for any other: more than 16 digits, a
// leading zero, lower-case letters, spaces.
std::uint64_t plainValue(const QString& handle) {
    if (handle.isEmpty() || handle.front() == u'0') return 0;
    return dxf::hexDigitsValue(handle, false).value_or(0);
}

template <class T>
std::size_t repeatsIn(std::vector<T>& values) {
    std::sort(values.begin(), values.end());
    std::size_t repeats = 0;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] == values[i - 1]) ++repeats;
    return repeats;
}

}  // namespace

void SharedHandles::add(const QString& handle) {
    if (handle.isEmpty()) return;
    if (const std::uint64_t value = plainValue(handle))
        plain_.push_back(value);
    else
        spelt_.push_back(handle);
}

std::size_t SharedHandles::repeated() { return repeatsIn(plain_) + repeatsIn(spelt_); }

}  // namespace cad::memory
