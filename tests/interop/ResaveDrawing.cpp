// Opens a DXF drawing in the built-in host, optionally changes every entity of model and
// paper space through the automation interface, and saves the whole drawing as the host
// window's "Save As" does. The independent-reader check runs it on every drawing the tests
// hold; the edit matrix runs it with one edit at a time.
//
//   resave_drawing IN OUT [--edit | EDIT...]
//     --edit                recolour (3) and move by (10,5,0)
//     --move DX,DY,DZ       Move from the origin to that point
//     --rotate X,Y,DEGREES  Rotate about (X,Y,0)
//     --color N             set the colour
//     --layer NAME          set the layer (made first when the drawing lacks it)
//
// An entity that refuses an edit is named on standard output ("refused HANDLE TYPE: why") and
// keeps its place. Exit status: 0 saved; 2 the host refused the drawing (its message on
// standard error); 1 anything else went wrong.

#include "platform/cad/Block.h"
#include "platform/cad/Cad.h"
#include "platform/cad/Error.h"
#include "platform/cad/Layers.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <exception>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// One change made to every entity.
struct Edit {
    enum Kind { Move, Rotate, Color, Layer } kind;
    cad::Point3 point;
    double degrees = 0.0;
    int color = 0;
    QString layer;
};

std::optional<cad::Point3> pointArgument(const QString& text, int parts) {
    const QStringList values = text.split(QLatin1Char(','));
    if (values.size() != parts) return std::nullopt;
    double v[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < parts; ++i) {
        bool ok = false;
        v[i] = values[i].toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    return cad::Point3{v[0], v[1], v[2]};
}

std::optional<std::vector<Edit>> editsOf(const QStringList& arguments) {
    std::vector<Edit> edits;
    for (int i = 3; i < arguments.size(); ++i) {
        const QString& flag = arguments[i];
        if (flag == QLatin1String("--edit")) {
            edits.push_back({Edit::Color, {}, 0.0, 3, {}});
            edits.push_back({Edit::Move, {10, 5, 0}, 0.0, 0, {}});
            continue;
        }
        if (i + 1 >= arguments.size()) return std::nullopt;
        const QString value = arguments[++i];
        if (flag == QLatin1String("--move")) {
            const auto delta = pointArgument(value, 3);
            if (!delta) return std::nullopt;
            edits.push_back({Edit::Move, *delta, 0.0, 0, {}});
        } else if (flag == QLatin1String("--rotate")) {
            const QStringList parts = value.split(QLatin1Char(','));
            const auto base = parts.size() == 3 ? pointArgument(parts[0] + QLatin1Char(',') + parts[1], 2) : std::nullopt;
            bool ok = false;
            const double degrees = parts.size() == 3 ? parts[2].toDouble(&ok) : 0.0;
            if (!base || !ok) return std::nullopt;
            edits.push_back({Edit::Rotate, *base, degrees, 0, {}});
        } else if (flag == QLatin1String("--color")) {
            bool ok = false;
            const int color = value.toInt(&ok);
            if (!ok) return std::nullopt;
            edits.push_back({Edit::Color, {}, 0.0, color, {}});
        } else if (flag == QLatin1String("--layer")) {
            edits.push_back({Edit::Layer, {}, 0.0, 0, value});
        } else {
            return std::nullopt;
        }
    }
    return edits;
}

void apply(const Edit& edit, cad::Entity& entity) {
    switch (edit.kind) {
    case Edit::Move: entity.Move({0, 0, 0}, edit.point); break;
    case Edit::Rotate: entity.Rotate(edit.point, edit.degrees * std::numbers::pi / 180.0); break;
    case Edit::Color: entity.setColor(static_cast<std::int16_t>(edit.color)); break;
    case Edit::Layer: entity.setLayer(edit.layer); break;
    }
}

// Makes each edit on each entity. One that refuses (on a locked layer, of a kind that cannot
// be turned ...) keeps its place: the check is about the file, not about which entities may
// change.
int editEvery(const cad::BlockPtr& space, const std::vector<Edit>& edits) {
    int edited = 0;
    for (int i = 0; i < space->Count(); ++i) {
        const cad::EntityPtr entity = space->Item(i);
        try {
            for (const Edit& edit : edits) apply(edit, *entity);
            ++edited;
        } catch (const cad::Error& e) {
            std::printf("refused %s %s: %s\n", entity->handleText().toLocal8Bit().constData(),
                        entity->dxfType().toLocal8Bit().constData(), e.description().toLocal8Bit().constData());
        }
    }
    return edited;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const auto edits = arguments.size() >= 3 ? editsOf(arguments) : std::nullopt;
    if (!edits) {
        std::fprintf(stderr, "usage: resave_drawing IN OUT [--edit | --move DX,DY,DZ | --rotate X,Y,DEGREES | "
                             "--color N | --layer NAME]...\n");
        return 1;
    }
    try {
        auto host = cad::memory::MemoryHost::create("15.0");
        auto files = std::make_shared<cad::memory::DxfDrawingFiles>();
        // Every saved drawing carries a preview; what it shows is not what this check is about,
        // so a plain picture stands in for the drawn one.
        files->setThumbnailMaker([](const cad::memory::MemoryDocument&, const std::vector<cad::EntityPtr>&) {
            QImage preview(16, 12, QImage::Format_RGB32);
            preview.fill(Qt::white);
            return preview;
        });
        host->setDrawingFiles(files);
        std::shared_ptr<cad::memory::MemoryDocument> document;
        try {
            document = std::dynamic_pointer_cast<cad::memory::MemoryDocument>(host->Documents()->Open(arguments[1]));
        } catch (const cad::Error& e) {
            std::fprintf(stderr, "%s\n", e.description().toLocal8Bit().constData());
            return 2;
        }
        if (!document) return 1;
        if (!edits->empty()) {
            for (const Edit& edit : *edits)
                if (edit.kind == Edit::Layer) document->Layers()->Add(edit.layer);
            const int edited = editEvery(document->ModelSpace(), *edits) + editEvery(document->PaperSpace(), *edits);
            std::printf("edited %d entities\n", edited);
            // No event loop runs here to settle the calls: the batch tells the host that its pass
            // has ended, so that the edits are one undo step with its summary, as a tool's run.
            host->runEnded();
        }
        const auto lost = files->saveDrawing(arguments[2], *document);
        for (const QString& part : lost) std::printf("not saved: %s\n", part.toLocal8Bit().constData());
        return 0;
    } catch (const cad::Error& e) {
        std::fprintf(stderr, "%s\n", e.description().toLocal8Bit().constData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
