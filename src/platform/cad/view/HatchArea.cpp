#include "platform/cad/view/HatchArea.h"

namespace cad::view {

std::shared_ptr<const HatchArea> hatchAreaOf(const Hatch& hatch) {
    auto area = std::make_shared<HatchArea>();
    area->boundary = hatch.sharedLoops();
    geometry::LoopList all;
    std::vector<int> flags;
    all.reserve(area->boundary->size());
    flags.reserve(area->boundary->size());
    for (const auto& loop : *area->boundary) {
        all.push_back(&loop.points);
        flags.push_back(loop.flags);
    }
    area->loops = geometry::loopsForStyle(all, hatch.HatchStyle(), flags);
    if (area->loops.empty()) return nullptr;
    for (const geometry::PointLoop* loop : area->loops)
        for (const auto& p : *loop) area->box.add(p.x, p.y);
    area->solid = hatch.PatternName().compare(QLatin1String("SOLID"), Qt::CaseInsensitive) == 0;
    if (!area->solid) area->families = hatch.lineFamilies();
    return area;
}

}  // namespace cad::view
