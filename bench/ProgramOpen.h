#pragma once

// A drawing file opened into the built-in host as the program opens it: the host set as the
// program sets it, its drawing files drawing the preview that every save carries, the file
// opened through Documents.Open, up to the first selection (the spatial index built).

#include "platform/cad/Documents.h"
#include "platform/cad/geometry/Shape.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/Thumbnail.h"

#include <QString>

#include <memory>
#include <vector>

namespace bench {

inline std::shared_ptr<cad::memory::DxfDrawingFiles> programDrawingFiles() {
    auto files = std::make_shared<cad::memory::DxfDrawingFiles>();
    files->setThumbnailMaker([](const cad::memory::MemoryDocument& from, const std::vector<cad::EntityPtr>& entities) {
        return cad::view::RenderThumbnail(from, entities);
    });
    return files;
}

inline std::shared_ptr<cad::memory::MemoryHost> openAsProgram(const std::shared_ptr<cad::memory::DxfDrawingFiles>& files,
                                                             const QString& path) {
    cad::memory::HostSettings settings;
    settings.documentCount = 0;
    settings.recordCalls = false;
    auto host = cad::memory::MemoryHost::create(settings);
    host->setDrawingFiles(files);
    host->Documents()->Open(path);
    // The first selection needs the index: part of opening the drawing.
    (void)host->document(0)->modelSpace().inArea(cad::geometry::Box::of({0, 0, 0}, {1, 1, 0}),
                                                 cad::memory::EntityContainer::AreaRule::BoxOverlaps);
    return host;
}

}  // namespace bench
