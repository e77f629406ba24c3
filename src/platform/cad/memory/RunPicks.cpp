#include "platform/cad/memory/RunPicks.h"

#include "platform/cad/memory/HostState.h"

#include <algorithm>

namespace cad::memory {

namespace {
// While a request waits for the user the run goes on: it is looked at again this often.
constexpr int kPicksWaitingRetryMilliseconds = 100;
}  // namespace

RunPicks::RunPicks(HostState& host) : host_(host), clearAfterRun_([this] { look(); }) {}

RunPicks::~RunPicks() = default;

void RunPicks::add(const std::vector<EntityPtr>& entities) {
    if (entities.empty()) return;
    for (const EntityPtr& e : entities) picks_.push_back(e);
    // The window draws again.
    ++host_.revision;
}

void RunPicks::remove(const std::vector<EntityPtr>& entities) {
    if (entities.empty() || picks_.empty()) return;
    std::erase_if(picks_, [&](const std::weak_ptr<Entity>& w) {
        const EntityPtr e = w.lock();
        return !e || std::find(entities.begin(), entities.end(), e) != entities.end();
    });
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
    for (const auto& w : picks_)
        if (EntityPtr e = w.lock(); e && !e->isErased()) live.push_back(e);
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
