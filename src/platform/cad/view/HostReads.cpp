#include "platform/cad/view/HostReads.h"

namespace cad::view {

HostReads::HostReads(memory::HostState& state) : state_(state), waiting_(state.waiting), revision_(state.revision) {
    faults_.swap(state_.faults);
    state_.waiting = 0;
    ++state_.ownWork;
}

HostReads::~HostReads() {
    --state_.ownWork;
    state_.waiting = waiting_;
    state_.revision = revision_;
    // Faults injected meanwhile (none should be) come after the ones set aside.
    faults_.insert(faults_.end(), state_.faults.begin(), state_.faults.end());
    state_.faults.swap(faults_);
}

}  // namespace cad::view
