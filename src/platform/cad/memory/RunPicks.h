#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/memory/AfterRun.h"

#include <memory>
#include <vector>

namespace cad::memory {

class HostState;

// The objects a running tool has taken by on-screen selection, filter passed, which the host's
// window draws highlighted: from the pick until the tool's run ends (the event loop is idle and
// no request waits for the user) or is cancelled. What a filter drops is never among them.
class RunPicks {
public:
    explicit RunPicks(HostState& host);
    ~RunPicks();
    RunPicks(const RunPicks&) = delete;
    RunPicks& operator=(const RunPicks&) = delete;

    void add(const std::vector<EntityPtr>& entities);
    // A cancelled selection takes back what it added.
    void remove(const std::vector<EntityPtr>& entities);
    // The selection ended: the picks go once the run that asked for them has ended.
    void selectionEnded();
    void clear();
    // The picks still in the drawing.
    std::vector<EntityPtr> entities() const;

private:
    void look();

    HostState& host_;
    std::vector<std::weak_ptr<Entity>> picks_;
    AfterRun clearAfterRun_;
};

}  // namespace cad::memory
