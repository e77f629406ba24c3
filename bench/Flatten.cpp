// Flattening 100,000 entities of ten kinds, every point at Z 7, onto Z 0 through the host
// interface the way the flatten tool walks them: each member of a selection set in turn, its
// class name read, its members tried in order. Target: under one second on the built-in host.
//
// Baseline beside the figure: BM_ReadCoordinates100k walks the same selection once and reads
// each entity's class name and points through its typed members, which any flattening has to
// do at the least. BM_Flatten100k is the figure: the flattening alone, without making the
// drawing or tearing it down.

#include "geometry/Flatten.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kEntities = 100'000;
constexpr int kKinds = 10;

std::shared_ptr<cad::memory::MemoryHost> MixedDrawing() {
    auto host = cad::memory::MemoryHost::create("15.0");
    auto doc = host->document(0);
    doc->Blocks()->Add({0, 0, 0}, QStringLiteral("MARK"))->AddCircle({0, 0, 0}, 1);
    auto ms = doc->ModelSpace();
    for (int i = 0; i < kEntities / kKinds; ++i) {
        const double x = i;
        ms->AddLine({x, 0, 7}, {x, 10, 7});
        ms->AddCircle({x, 20, 7}, 2);
        ms->AddArc({x, 30, 7}, 2, 0, 1);
        ms->AddText(QStringLiteral("T"), {x, 40, 7}, 2.5);
        ms->AddMText({x, 50, 7}, 0, QStringLiteral("M"));
        ms->AddPoint({x, 60, 7});
        ms->AddLightWeightPolyline({x, 70, x + 1, 71})->setElevation(7);
        ms->AddEntity(cad::Polyline::create({x, 80, 7, x + 1, 81, 7, x + 2, 80, 7}, cad::Polyline::Kind::Space3d));
        ms->AddSolid({x, 90, 7}, {x + 1, 90, 7}, {x, 91, 7}, {x + 1, 91, 7});
        ms->InsertBlock({x, 100, 7}, QStringLiteral("MARK"), 1, 1, 1, 0);
    }
    return host;
}

cad::SelectionSetPtr SelectAll(const std::shared_ptr<cad::memory::MemoryHost>& host) {
    auto set = host->document(0)->SelectionSets()->Add(QStringLiteral("TEMP"));
    set->Select(cad::SelectAll, {}, {}, {}, {});
    return set;
}

// Sums what it reads so that nothing is left out by the optimiser.
double ReadCoordinates(const cad::EntityPtr& e) {
    if (auto line = cad::entityAs<cad::Line>(e)) return line->StartPoint().z + line->EndPoint().z;
    if (auto arc = cad::entityAs<cad::Arc>(e)) return arc->Center().z;
    if (auto circle = cad::entityAs<cad::Circle>(e)) return circle->Center().z;
    if (auto text = cad::entityAs<cad::Text>(e)) return text->InsertionPoint().z;
    if (auto mtext = cad::entityAs<cad::MText>(e)) return mtext->InsertionPoint().z;
    if (auto point = cad::entityAs<cad::Point>(e)) return point->Coordinates().z;
    if (auto light = cad::entityAs<cad::LWPolyline>(e)) return light->Elevation();
    if (auto heavy = cad::entityAs<cad::Polyline>(e)) return heavy->Coordinates().back();
    if (auto solid = cad::entityAs<cad::Solid>(e)) return solid->Coordinates().back();
    if (auto block = cad::entityAs<cad::BlockReference>(e)) return block->InsertionPoint().z;
    return 0;
}

void BM_ReadCoordinates100k(benchmark::State& state) {
    const auto host = MixedDrawing();
    const auto all = SelectAll(host);
    double sum = 0;
    for (auto _ : state) {
        sum = 0;
        const int count = all->Count();
        for (int i = 0; i < count; ++i) {
            const cad::EntityPtr entity = all->Item(i);
            benchmark::DoNotOptimize(entity->ObjectName());
            sum += ReadCoordinates(entity);
        }
    }
    state.counters["entities"] = all->Count();
    state.counters["sumZ"] = sum;
}

void BM_Flatten100k(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto host = MixedDrawing();
        auto all = SelectAll(host);
        state.ResumeTiming();
        const int count = all->Count();
        for (int i = 0; i < count; ++i) {
            const cad::EntityPtr entity = all->Item(i);
            geometry::FlattenToZeroZ(entity, entity->ObjectName());
        }
        state.PauseTiming();
        double left = 0;
        for (int i = 0; i < count; ++i) left += std::abs(ReadCoordinates(all->Item(i)));
        if (left != 0) state.SkipWithError("an entity kept a Z other than 0");
        state.counters["entities"] = count;
        // Tearing the drawing down is no part of flattening it.
        all.reset();
        host.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ReadCoordinates100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Flatten100k)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
