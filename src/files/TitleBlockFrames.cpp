/*
 * Collects the block-reference inserts of a selection as x, y and handle, skips any other object,
 * and orders them with the adjacent-exchange variant of host::OrderByPosition; the caller resolves
 * the handles again.
 */
#include "files/TitleBlockFrames.h"

#include "platform/cad/entities/BlockReference.h"

namespace files {

std::vector<host::OrderedHandle> FramesInOrder(cad::SelectionSet& set, host::OrderDirection direction) {
    std::vector<host::PositionedHandle> frames;
    const int count = set.Count();
    for (int i = 0; i < count; ++i) {
        auto insert = std::dynamic_pointer_cast<cad::BlockReference>(set.Item(i));
        if (!insert) continue;
        const cad::Point3 p = insert->InsertionPoint();
        frames.push_back({p.x, p.y, insert->Handle()});
    }
    return host::OrderByPosition(frames, direction, host::OrderVariant::AdjacentExchange);
}

}  // namespace files
