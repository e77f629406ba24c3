#pragma once

#include "platform/cad/memory/HostState.h"

#include <cstdint>
#include <vector>

namespace cad::view {

// The host's own window reads its drawing through the automation members, also while a
// request waits for the user (when every outside caller is told the host is busy). For the
// lifetime of this guard the window's reads pass the busy check and leave the faults a test
// injected for the tools untouched, and do not count as calls that may have changed the drawing;
// what the window changes meanwhile (a drawing it opens) is not reported as a tool's change.
class HostReads {
public:
    explicit HostReads(memory::HostState& state);
    ~HostReads();
    HostReads(const HostReads&) = delete;
    HostReads& operator=(const HostReads&) = delete;

private:
    memory::HostState& state_;
    int waiting_;
    std::uint64_t revision_;
    std::vector<memory::HostState::Fault> faults_;
};

}  // namespace cad::view
