#include "platform/cad/view/HatchArea.h"

#include "platform/cad/entities/Hatch.h"

namespace cad::view {

std::shared_ptr<const HatchArea> hatchAreaOf(const Hatch& hatch) {
    std::vector<geometry::PointLoop> loops;
    loops.reserve(hatch.loops().size());
    for (const auto& loop : hatch.loops()) loops.push_back(loop.points);
    auto area = std::make_shared<HatchArea>();
    area->loops = geometry::loopsForStyle(loops, hatch.HatchStyle());
    if (area->loops.empty()) return nullptr;
    for (const auto& loop : area->loops)
        for (const auto& p : loop) area->box.add(p.x, p.y);
    area->solid = hatch.PatternName().compare(QLatin1String("SOLID"), Qt::CaseInsensitive) == 0;
    if (!area->solid) area->families = hatch.lineFamilies();
    return area;
}

}  // namespace cad::view
