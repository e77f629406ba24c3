#include "platform/cad/memory/RunPicks.h"

#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/HostState.h"

namespace cad::memory {

namespace {
// While a request waits for the user the run goes on: it is looked at again this often.
constexpr int kPicksWaitingRetryMilliseconds = 100;
}  // namespace

RunPicks::RunPicks(HostState& host, std::shared_ptr<const EntityContainer> modelSpace)
    : host_(host), modelSpace_(std::move(modelSpace)), clearAfterRun_([this] { look(); }) {}

RunPicks::~RunPicks() = default;

void RunPicks::add(const std::vector<std::uint32_t>& orders) {
    if (orders.empty()) return;
    picks_.insert(picks_.end(), orders.begin(), orders.end());
    // The window draws again.
    ++host_.revision;
}

void RunPicks::clear() {
    clearAfterRun_.stop();
    if (picks_.empty()) return;
    picks_.clear();
    ++host_.revision;
}

std::vector<EntityPtr> RunPicks::entities() const {
    std::vector<EntityPtr> live;
    for (const std::uint32_t order : picks_)
        if (const EntityPtr& e = modelSpace_->at(order); !e->isErased()) live.push_back(e);
    return live;
}

void RunPicks::selectionEnded() {
    if (picks_.empty()) return;
    // Without an event loop the picks wait for clear().
    clearAfterRun_.start();
}

void RunPicks::look() {
    if (host_.waiting > 0) {
        clearAfterRun_.start(kPicksWaitingRetryMilliseconds);
        return;
    }
    clear();
}

}  // namespace cad::memory
