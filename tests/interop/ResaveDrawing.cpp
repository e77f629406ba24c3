// Opens a DXF drawing in the built-in host, optionally changes every entity of model and
// paper space through the automation interface, and saves the whole drawing as the host
// window's "Save As" does. The independent-reader check runs it on every drawing the tests
// hold.
//
//   resave_drawing IN OUT [--edit]
//
// Exit status: 0 saved; 2 the host refused the drawing (its message on standard error);
// 1 anything else went wrong.

#include "platform/cad/Block.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <exception>

namespace {

// Recolours and moves each entity. One that refuses (on a locked layer, say) keeps its place:
// the check is about the file, not about which entities may change.
int editEvery(const cad::BlockPtr& space) {
    int edited = 0;
    for (int i = 0; i < space->Count(); ++i) {
        const cad::EntityPtr entity = space->Item(i);
        try {
            entity->setColor(3);
            entity->Move({0, 0, 0}, {10, 5, 0});
            ++edited;
        } catch (const cad::Error&) {
        }
    }
    return edited;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3 || arguments.size() > 4 ||
        (arguments.size() == 4 && arguments[3] != QLatin1String("--edit"))) {
        std::fprintf(stderr, "usage: resave_drawing IN OUT [--edit]\n");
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
        if (arguments.size() == 4) {
            const int edited = editEvery(document->ModelSpace()) + editEvery(document->PaperSpace());
            std::printf("edited %d entities\n", edited);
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
