#include "FuzzTargets.h"

#include "platform/cad/Error.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfWriter.h"

#include <QString>

#include <optional>
#include <string>

namespace fuzz {

namespace {

using cad::dxf::DxfDrawing;

struct Counts {
    std::size_t drawn = 0;   // model space, the active layout and every other layout
    std::size_t blocks = 0;  // inside block definitions
    bool operator==(const Counts&) const = default;
};

Counts CountEntities(const DxfDrawing& drawing) {
    Counts counts;
    counts.drawn = drawing.entities.size();
    for (const auto& layout : drawing.layouts) counts.drawn += layout.entities.size();
    for (const auto& block : drawing.blocks) counts.blocks += block.entities.size();
    return counts;
}

std::string Describe(const Counts& counts) {
    return std::to_string(counts.drawn) + " drawn and " + std::to_string(counts.blocks) + " in blocks";
}

// The drawing as the built-in host holds it after loading, saved whole; nullopt when the
// host refuses the drawing (a refusal is sound, a crash or a hang is not).
std::optional<DxfDrawing> LoadAndSave(const DxfDrawing& drawing) {
    auto host = cad::memory::MemoryHost::create(QStringLiteral("15.0"));
    auto doc = host->document(0);
    cad::memory::DxfOrigin origin;
    try {
        cad::memory::loadDxfDrawing(drawing, *doc, &origin);
    } catch (const cad::Error&) {
        return std::nullopt;
    }
    try {
        return cad::memory::saveWholeDxfDrawing(*doc, &origin);
    } catch (const cad::Error& e) {
        throw Broken(std::string("a drawing that opened cannot be saved: ") + e.what());
    }
}

}  // namespace

void DxfRoundTrip(std::string_view data) {
    DxfDrawing read;
    try {
        read = cad::dxf::readDxfData(data, QStringLiteral("fuzz.dxf"));
    } catch (const cad::Error&) {
        return;
    }
    const std::optional<DxfDrawing> saved = LoadAndSave(read);
    if (!saved) return;

    // A drawing that opened can always be saved, and what was saved reads back whole.
    std::string written;
    try {
        written = cad::dxf::writeDxfData(*saved);
    } catch (const cad::Error& e) {
        throw Broken(std::string("a drawing that opened cannot be saved: ") + e.what());
    }
    DxfDrawing reread;
    try {
        reread = cad::dxf::readDxfData(written, QStringLiteral("saved.dxf"));
    } catch (const cad::Error& e) {
        throw Broken(std::string("the saved drawing does not read back: ") + e.what());
    }
    const Counts savedCounts = CountEntities(*saved);
    const Counts rereadCounts = CountEntities(reread);
    Require(rereadCounts == savedCounts, "saved " + Describe(savedCounts) + ", read back " + Describe(rereadCounts));

    // The saved file opens in the host as the first one did.
    const std::optional<DxfDrawing> again = LoadAndSave(reread);
    Require(again.has_value(), "the host refuses the drawing it saved");
    const Counts againCounts = CountEntities(*again);
    Require(againCounts == savedCounts,
            "first load holds " + Describe(savedCounts) + ", its saved file loads as " + Describe(againCounts));
}

}  // namespace fuzz
