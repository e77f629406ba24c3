#pragma once

// What the tests of drawn sheets share: a look at the pixels round a point of a picture drawn on
// a dark background, and drawings written to files and opened through the built-in host.

#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfWriter.h"
#include "platform/cad/view/EntityPainter.h"
#include "platform/cad/view/HostReads.h"
#include "platform/cad/view/ViewTransform.h"

#include <QByteArray>
#include <QFile>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace viewtest {

// Is a pixel within `radius` of `at` brighter than the dark background?
inline bool litNear(const QImage& image, const QPointF& at, int radius = 1) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(static_cast<int>(std::floor(at.x())) + dx, static_cast<int>(std::floor(at.y())) + dy);
            if (image.rect().contains(p) && qGray(image.pixel(p)) > 100) return true;
        }
    return false;
}

// Where the preview a save writes (RenderThumbnail) puts the drawing's points: the entities'
// extents and a margin of 5 per cent of the larger side, fitted into `size`.
inline QTransform previewToPixels(const std::vector<cad::EntityPtr>& entities, QSize size) {
    cad::geometry::Box extents;
    for (const cad::EntityPtr& e : entities) extents.add(e->box());
    cad::view::ViewTransform fit;
    fit.setViewSize(QSizeF(size));
    const double margin = std::max(extents.maxX - extents.minX, extents.maxY - extents.minY) * 0.05;
    fit.setWindow({extents.minX - margin, extents.minY - margin, 0}, {extents.maxX + margin, extents.maxY + margin, 0});
    return fit.worldToPixels();
}

// Model space painted in drawing order, white for colour 7, through `toPixels` onto a black
// picture of `size`, without smoothing: a line's pixels have its colour exactly.
struct Picture {
    QImage image;
    QTransform toPixels;

    Picture(cad::memory::MemoryDocument& doc, QSize size, const QTransform& transform)
        : image(size, QImage::Format_RGB32), toPixels(transform) {
        image.fill(Qt::black);
        cad::view::HostReads reads(doc.host());
        QPainter painter(&image);
        cad::view::EntityPainter entities(painter, toPixels, doc, Qt::white);
        auto space = doc.ModelSpace();
        for (int i = 0; i < space->Count(); ++i) entities.paint(*space->Item(i), false);
    }
    // The pixel the drawing's point falls on.
    QColor at(double x, double y) const {
        const QPointF p = toPixels.map(QPointF(x, y));
        return image.pixelColor(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
    }
    // Is a pixel within `radius` pixels of the drawing's point in the colour?
    bool colourNear(double x, double y, const QColor& colour, int radius = 2) const {
        const QPointF p = toPixels.map(QPointF(x, y));
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const QPoint q(static_cast<int>(std::floor(p.x())) + dx, static_cast<int>(std::floor(p.y())) + dy);
                if (image.rect().contains(q) && image.pixelColor(q) == colour) return true;
            }
        return false;
    }
};

// Writes the file; false when it cannot be written.
inline bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    return file.write(content) == content.size();
}

// Null when the file cannot be written or the host refuses it.
inline std::shared_ptr<cad::memory::MemoryDocument> openWritten(cad::memory::MemoryHost& host, const QString& path,
                                                                const QByteArray& content) {
    if (!writeFile(path, content)) return nullptr;
    return std::dynamic_pointer_cast<cad::memory::MemoryDocument>(host.Documents()->Open(path));
}

inline std::shared_ptr<cad::memory::MemoryDocument> openWritten(cad::memory::MemoryHost& host, const QString& path,
                                                                const cad::dxf::DxfDrawing& drawing) {
    return openWritten(host, path, QByteArray::fromStdString(cad::dxf::writeDxfData(drawing)));
}

// A built-in host reading and writing DXF files, and a folder for the drawings a test writes.
class DrawingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = cad::memory::MemoryHost::create("15.0");
        files = std::make_shared<cad::memory::DxfDrawingFiles>();
        host->setDrawingFiles(files);
    }
    std::shared_ptr<cad::memory::MemoryDocument> open(const QString& name, const cad::dxf::DxfDrawing& drawing) {
        auto doc = openWritten(*host, folder.filePath(name), drawing);
        EXPECT_TRUE(doc) << name.toStdString();
        return doc;
    }

    QTemporaryDir folder;
    std::shared_ptr<cad::memory::DxfDrawingFiles> files;
    std::shared_ptr<cad::memory::MemoryHost> host;
};

}  // namespace viewtest
