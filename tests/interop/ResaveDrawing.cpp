// Opens a DXF drawing in the built-in host, optionally changes it through the automation
// interface, and saves the whole drawing as the host window's "Save As" does. The
// independent-reader check runs it on every drawing the tests hold; the edit matrix runs it
// with one edit at a time.
//
//   resave_drawing IN OUT [--edit | EDIT...]
//   Every entity of model and paper space:
//     --edit                      recolour (3) and move by (10,5,0)
//     --move DX,DY,DZ             Move from the origin to that point
//     --rotate X,Y,DEGREES        Rotate about (X,Y,0)
//     --color N                   set the colour
//     --layer NAME                set the layer (made first when the drawing lacks it)
//   One text (TEXT, ATTDEF, MTEXT) by its handle, or every text of model and paper space for *:
//     --contents HANDLE=TEXT      new contents
//     --append HANDLE=TEXT        the contents with TEXT after them
//     --replace HANDLE=OLD=NEW    every OLD in the contents replaced by NEW
//     --height HANDLE=H           the text height
//     --alignment HANDLE=N        an MTEXT's attachment point (1-9); H,V for a TEXT's justification
//     --text-rotation HANDLE=DEG  the text's rotation
//   The drawing:
//     --erase HANDLE              erase that entity
//     --add-line X1,Y1,X2,Y2      a line in model space
//     --add-layer NAME            a layer
//     --show HANDLE               print the text's contents as the host holds them after the
//                                 changes: "contents HANDLE: [JSON string]"
//
// The changes are made in the order above (layers first), as one tool run. An entity that
// refuses an edit is named on standard output ("refused HANDLE TYPE: why") and keeps its
// place. Exit status: 0 saved; 2 the host refused the drawing (its message on standard
// error); 1 anything else went wrong.

#include "platform/cad/Block.h"
#include "platform/cad/Cad.h"
#include "platform/cad/Error.h"
#include "platform/cad/Layers.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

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

// One change a tool makes to a text ("*": to every text).
struct TextEdit {
    enum Kind { Contents, Append, Replace, Height, Alignment, Rotation } kind;
    QString handle;
    QString text;  // the contents, the text appended, the text replaced, or the number(s)
    QString with;  // the replacement
};

// Changes to the drawing itself.
struct DrawingEdits {
    std::vector<Edit> every;
    std::vector<TextEdit> texts;
    QStringList erased;
    std::vector<std::pair<cad::Point3, cad::Point3>> lines;
    QStringList layers;
    QStringList shown;

    bool empty() const { return every.empty() && texts.empty() && erased.empty() && lines.empty() && layers.empty(); }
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

// "HANDLE=REST" split at the first '='.
std::optional<std::pair<QString, QString>> handleAndValue(const QString& text) {
    const qsizetype at = text.indexOf(QLatin1Char('='));
    if (at <= 0) return std::nullopt;
    return std::pair{text.left(at), text.mid(at + 1)};
}

bool addTextEdit(const QString& flag, const QString& value, std::vector<TextEdit>& edits) {
    static const std::vector<std::pair<QLatin1String, TextEdit::Kind>> kinds = {
        {QLatin1String("--contents"), TextEdit::Contents}, {QLatin1String("--append"), TextEdit::Append},
        {QLatin1String("--replace"), TextEdit::Replace},   {QLatin1String("--height"), TextEdit::Height},
        {QLatin1String("--alignment"), TextEdit::Alignment}, {QLatin1String("--text-rotation"), TextEdit::Rotation}};
    for (const auto& [name, kind] : kinds) {
        if (flag != name) continue;
        const auto parts = handleAndValue(value);
        if (!parts) return false;
        TextEdit edit{kind, parts->first, parts->second, {}};
        if (kind == TextEdit::Replace) {
            const auto oldAndNew = handleAndValue(parts->second);
            if (!oldAndNew) return false;
            edit.text = oldAndNew->first;
            edit.with = oldAndNew->second;
        }
        edits.push_back(edit);
        return true;
    }
    return false;
}

std::optional<DrawingEdits> editsOf(const QStringList& arguments) {
    DrawingEdits edits;
    for (int i = 3; i < arguments.size(); ++i) {
        const QString& flag = arguments[i];
        if (flag == QLatin1String("--edit")) {
            edits.every.push_back({Edit::Color, {}, 0.0, 3, {}});
            edits.every.push_back({Edit::Move, {10, 5, 0}, 0.0, 0, {}});
            continue;
        }
        if (i + 1 >= arguments.size()) return std::nullopt;
        const QString value = arguments[++i];
        if (flag == QLatin1String("--move")) {
            const auto delta = pointArgument(value, 3);
            if (!delta) return std::nullopt;
            edits.every.push_back({Edit::Move, *delta, 0.0, 0, {}});
        } else if (flag == QLatin1String("--rotate")) {
            const QStringList parts = value.split(QLatin1Char(','));
            const auto base = parts.size() == 3 ? pointArgument(parts[0] + QLatin1Char(',') + parts[1], 2) : std::nullopt;
            bool ok = false;
            const double degrees = parts.size() == 3 ? parts[2].toDouble(&ok) : 0.0;
            if (!base || !ok) return std::nullopt;
            edits.every.push_back({Edit::Rotate, *base, degrees, 0, {}});
        } else if (flag == QLatin1String("--color")) {
            bool ok = false;
            const int color = value.toInt(&ok);
            if (!ok) return std::nullopt;
            edits.every.push_back({Edit::Color, {}, 0.0, color, {}});
        } else if (flag == QLatin1String("--layer")) {
            edits.every.push_back({Edit::Layer, {}, 0.0, 0, value});
        } else if (flag == QLatin1String("--erase")) {
            edits.erased.push_back(value);
        } else if (flag == QLatin1String("--add-line")) {
            const QStringList v = value.split(QLatin1Char(','));
            const auto start = v.size() == 4 ? pointArgument(v[0] + QLatin1Char(',') + v[1], 2) : std::nullopt;
            const auto end = v.size() == 4 ? pointArgument(v[2] + QLatin1Char(',') + v[3], 2) : std::nullopt;
            if (!start || !end) return std::nullopt;
            edits.lines.emplace_back(*start, *end);
        } else if (flag == QLatin1String("--add-layer")) {
            edits.layers.push_back(value);
        } else if (flag == QLatin1String("--show")) {
            edits.shown.push_back(value);
        } else if (!addTextEdit(flag, value, edits.texts)) {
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

void printRefusal(const cad::Entity& entity, const cad::Error& e) {
    std::printf("refused %s %s: %s\n", entity.handleText().toLocal8Bit().constData(),
                entity.dxfType().toLocal8Bit().constData(), e.description().toLocal8Bit().constData());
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
            printRefusal(*entity, e);
        }
    }
    return edited;
}

double numberOf(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) throw std::invalid_argument("not a number: " + text.toStdString());
    return value;
}

// The members a single-line text and an MTEXT share, written the same way on either.
template <class T>
void changeText(T& text, const TextEdit& edit) {
    switch (edit.kind) {
    case TextEdit::Contents: text.setTextString(edit.text); break;
    case TextEdit::Append: text.setTextString(text.TextString() + edit.text); break;
    case TextEdit::Replace: text.setTextString(QString(text.TextString()).replace(edit.text, edit.with)); break;
    case TextEdit::Height: text.setHeight(numberOf(edit.text)); break;
    case TextEdit::Rotation: text.setRotation(numberOf(edit.text) * std::numbers::pi / 180.0); break;
    case TextEdit::Alignment:
        if constexpr (std::is_same_v<T, cad::MText>) {
            text.setAttachmentPoint(static_cast<std::int16_t>(numberOf(edit.text)));
        } else {
            const QStringList parts = edit.text.split(QLatin1Char(','));
            if (parts.size() != 2) throw std::invalid_argument("a TEXT's justification is H,V");
            text.setHorizontalAlignment(static_cast<std::int16_t>(numberOf(parts[0])));
            text.setVerticalAlignment(static_cast<std::int16_t>(numberOf(parts[1])));
        }
        break;
    }
}

// False when the entity holds no text.
bool changeText(const cad::EntityPtr& entity, const TextEdit& edit) {
    try {
        if (const auto text = cad::entityAs<cad::Text>(entity)) {
            changeText(*text, edit);
        } else if (const auto mtext = cad::entityAs<cad::MText>(entity)) {
            changeText(*mtext, edit);
        } else {
            return false;
        }
    } catch (const cad::Error& e) {
        printRefusal(*entity, e);
    }
    return true;
}

QString contentsOf(const cad::EntityPtr& entity) {
    if (const auto text = cad::entityAs<cad::Text>(entity)) return text->TextString();
    if (const auto mtext = cad::entityAs<cad::MText>(entity)) return mtext->TextString();
    throw std::invalid_argument(entity->handleText().toStdString() + " holds no text");
}

cad::EntityPtr entityOf(cad::memory::MemoryDocument& document, const QString& handle) {
    try {
        if (cad::EntityPtr entity = document.HandleToObject(handle)) return entity;
    } catch (const cad::Error&) {
    }
    throw std::invalid_argument("the drawing holds no entity " + handle.toStdString());
}

// Makes the changes as one tool run; the count of entities changed.
int change(cad::memory::MemoryDocument& document, const DrawingEdits& edits) {
    for (const QString& layer : edits.layers) document.Layers()->Add(layer);
    for (const Edit& edit : edits.every)
        if (edit.kind == Edit::Layer) document.Layers()->Add(edit.layer);
    int changed = 0;
    if (!edits.every.empty())
        changed += editEvery(document.ModelSpace(), edits.every) + editEvery(document.PaperSpace(), edits.every);
    for (const TextEdit& edit : edits.texts) {
        if (edit.handle != QLatin1String("*")) {
            if (!changeText(entityOf(document, edit.handle), edit))
                throw std::invalid_argument(edit.handle.toStdString() + " holds no text");
            ++changed;
            continue;
        }
        for (const cad::BlockPtr& space : {document.ModelSpace(), document.PaperSpace()})
            for (int i = 0; i < space->Count(); ++i) changed += changeText(space->Item(i), edit) ? 1 : 0;
    }
    for (const QString& handle : edits.erased) {
        const cad::EntityPtr entity = entityOf(document, handle);
        try {
            entity->Erase();
            ++changed;
        } catch (const cad::Error& e) {
            printRefusal(*entity, e);
        }
    }
    for (const auto& [start, end] : edits.lines) {
        document.ModelSpace()->AddLine(start, end);
        ++changed;
    }
    return changed;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const auto edits = arguments.size() >= 3 ? editsOf(arguments) : std::nullopt;
    if (!edits) {
        std::fprintf(stderr, "usage: resave_drawing IN OUT [--edit | --move DX,DY,DZ | --rotate X,Y,DEGREES | "
                             "--color N | --layer NAME | --contents HANDLE=TEXT | --append HANDLE=TEXT | "
                             "--replace HANDLE=OLD=NEW | --height HANDLE=H | --alignment HANDLE=N | "
                             "--text-rotation HANDLE=DEG | --erase HANDLE | --add-line X1,Y1,X2,Y2 | "
                             "--add-layer NAME | --show HANDLE]...\n");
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
            std::printf("edited %d entities\n", change(*document, *edits));
            // No event loop runs here to settle the calls: the batch tells the host that its pass
            // has ended, so that the edits are one undo step with its summary, as a tool's run.
            host->runEnded();
        }
        for (const QString& handle : edits->shown) {
            const QByteArray json = QJsonDocument(QJsonArray{contentsOf(entityOf(*document, handle))}).toJson(
                QJsonDocument::Compact);
            std::printf("contents %s: %s\n", handle.toUtf8().constData(), json.constData());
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
