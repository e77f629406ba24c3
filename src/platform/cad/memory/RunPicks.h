#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/memory/AfterRun.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cad::memory {

class EntityContainer;
class HostState;

// The objects a running tool has taken by on-screen selection, filter passed, which the host's
// window draws highlighted: from the pick until the tool's run ends (the event loop is idle and
// no request waits for the user) or is cancelled. What a filter drops is never among them.
// Every pick is of model space: the picks are kept as its drawing orders (see
// EntityContainer::at), which cost a window of a hundred thousand texts no shared pointer each.
class RunPicks {
public:
    RunPicks(HostState& host, std::shared_ptr<const EntityContainer> modelSpace);
    ~RunPicks();
    RunPicks(const RunPicks&) = delete;
    RunPicks& operator=(const RunPicks&) = delete;

    void add(const std::vector<std::uint32_t>& orders);
    // The selection ended: the picks go once the run that asked for them has ended.
    void selectionEnded();
    void clear();
    // The picks still in the drawing.
    std::vector<EntityPtr> entities() const;

private:
    void look();

    HostState& host_;
    std::shared_ptr<const EntityContainer> modelSpace_;
    std::vector<std::uint32_t> picks_;
    AfterRun clearAfterRun_;
};

}  // namespace cad::memory
