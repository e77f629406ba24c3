#include "platform/cad/memory/DxfKeptSave.h"

#include "platform/cad/Block.h"
#include "platform/desktop/WholeFileWrite.h"
#include "platform/cad/Layers.h"
#include "platform/cad/TextStyles.h"
#include "platform/cad/entities/Attribute.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/memory/DimensionBlocks.h"
#include "platform/cad/memory/DxfOrigin.h"
#include "platform/cad/memory/DxfEntityMapping.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/KeptRecordMerge.h"
#include "platform/cad/memory/KeptSurvey.h"
#include "platform/cad/memory/KeptOutput.h"
#include "platform/cad/memory/KeptTextParts.h"
#include "platform/cad/memory/MemoryBlocks.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryLayers.h"
#include "platform/cad/memory/MemoryTextStyles.h"
#include "platform/cad/memory/ObjectSnapModes.h"
#include "platform/cad/memory/RecordMotion.h"
#include "platform/cad/memory/SystemVariables.h"
#include "platform/cad/memory/dxf/DxfEntityWriter.h"
#include "platform/cad/memory/dxf/DxfError.h"
#include "platform/cad/memory/dxf/DxfKeptFile.h"
#include "platform/cad/memory/dxf/DxfRecord.h"
#include "platform/cad/memory/dxf/DxfTextCodec.h"
#include "platform/cad/memory/dxf/DxfThumbnail.h"

#include <QHash>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <map>
#include <set>

namespace cad::memory {

namespace {

using namespace cad::dxf;

// The records of an entity in the file: its own and those it owns.
struct RecordSpan {
    const KeptRecordsView* records = nullptr;
    std::size_t first = 0;
    std::size_t count = 0;
    int container = 0;  // ENTITIES (0), or the block it stands in (KeptWriter::containerOf)
    // Their bytes as the file holds them, one run.
    std::string_view bytes() const { return records->rawRun(first, first + count); }
    KeptKind kind() const { return records->kindAt(first); }
    // Its type as the file spells it.
    std::string_view kindName() const { return kindOf(records->rawAt(first)); }
    // Copies with their groups read, for a save to change.
    std::vector<KeptRecord> copy() const {
        std::vector<KeptRecord> out;
        for (std::size_t i = first; i < first + count; ++i) out.push_back((*records)[i].parsed());
        return out;
    }
};

// A record's type as the file spells it against an entity's DXF type, without regard to case.
bool sameKind(std::string_view kind, const QString& type) {
    if (kind.size() != static_cast<std::size_t>(type.size())) return false;
    for (std::size_t i = 0; i < kind.size(); ++i) {
        const char16_t c = type[static_cast<qsizetype>(i)].unicode();
        if (c > 0x7F || upperAscii(kind[i]) != upperAscii(static_cast<char>(c))) return false;
    }
    return true;
}

// The same for the head record of a span: a type the index knows needs no look at the file.
bool sameKind(const RecordSpan& span, const QString& type) {
    const KeptKind kind = span.kind();
    if (kind == KeptKind::Other) return sameKind(span.kindName(), type);
    return sameKind(keptKindName(kind), type);
}

// The entity as a block reference, if it is one (a final class: the type says it).
const BlockReference* referenceOf(const Entity& entity) {
    return typeid(entity) == typeid(BlockReference) ? static_cast<const BlockReference*>(&entity) : nullptr;
}

QString numberText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

// A block written anew: one the host added, or the graphics of a dimension it added.
struct NewBlock {
    QString name;
    int flags = 0;
    Point3 base;
    std::uint64_t record = 0;  // BLOCK_RECORD
    std::uint64_t begin = 0;   // BLOCK
    std::uint64_t end = 0;     // ENDBLK
    KeptChunks content;
};

class KeptWriter {
public:
    static constexpr std::size_t kAhead = 8;  // entities asked for ahead of a walk
    KeptWriter(const MemoryDocument& from, const DxfOrigin& origin, std::string_view data, const KeptFileIndex& index)
        : from_(from), origin_(origin), data_(data), index_(index), file_(data, index), decoder_(version(), origin.header.codePage),
          codePage_(storesUtf8(version()) ? QStringLiteral("UTF-8") : origin.header.codePage), encoder_(codePage_),
          rereader_(origin.header) {}

    // Writes the file into `sink`; returns what the user should know of the save.
    std::vector<QString> run(const QByteArray& thumbnail, KeptSink& sink) {
        release12_ = version().compare(QLatin1String("AC1009"), Qt::CaseInsensitive) <= 0;
        index();
        if (!layoutsKnown()) refuse(QStringLiteral("it has a layout that the file does not hold"));
        planTables();
        noteGone();
        renderContainers();
        planTableEntries();
        // A release 12 file has no preview.
        writeFile(sink, release12_ ? QByteArray() : thumbnail);
        strayBytes_ += encoder_.escapedStrayBytes();
        std::vector<QString> notices;
        if (strayBytes_ > 0)
            notices.push_back(
                QStringLiteral("%1 byte(s) of text that the drawing's code page cannot read were written as \\U+DCxx "
                               "escapes, so that they do not join the characters after them.")
                    .arg(strayBytes_));
        return notices;
    }

private:
    QString version() const { return origin_.header.acadVersion; }

    // The drawing holds what the file's form cannot: nothing is written, and the user is told.
    [[noreturn]] void refuse(const QString& why) const {
        throw DxfError(QString(), QStringLiteral("the drawing cannot be saved as the file it was read from (%1 %2); "
                                                 "nothing was written")
                                      .arg(version(), why));
    }

    QString text(const QString& kept) const { return decoder_.decode(bytesOf(kept)).trimmed(); }
    // The upper-case name a record gives in `code` ("" for none): a name of plain letters
    // needs no decoder.
    QString upperName(const KeptRecord& record, int code) const { return memory::upperName(record, code, decoder_); }
    QString encoded(const QString& value) const { return keptBytes(encoder_.encode(value)); }

    // ------------------------------------------------------------------ what the file holds

    void index() {
        if (!origin_.survey && origin_.fileIndex.get() == &index_)
            origin_.survey = std::make_shared<const KeptSurvey>(surveyKeptFile(file_, decoder_));
        const KeptSurvey& survey = origin_.survey ? *origin_.survey : ownSurvey_.emplace(surveyKeptFile(file_, decoder_));
        survey_ = &survey;
        named_ = &survey.named;
        for (const auto& [key, span] : survey.unnamed) unnamed_[key].push_back(recordSpan(span));
        // What the save adds to, it takes a copy of.
        tableHandles_ = survey.tableHandles;
        blockRecords_ = survey.blockRecords;
        layers_ = survey.layers;
        styles_ = survey.styles;
        std::uint64_t highest = survey.highest;
        // The entities the host holds, in one walk: which of the file's are still drawn, the
        // highest handle of any, which new records go above, and the dimensions that moved,
        // whose own blocks' content goes with them (known before the blocks are written).
        alive_.assign(named_->size(), false);
        // It also notes which entities the host left as their records say, so that writing
        // them needs no second look at each.
        forEachContainer([&](const EntityContainer& container) {
            const std::vector<EntityPtr>& entities = container.liveEntities();
            plainAt_.emplace_back(&container, plain_.size());
            plain_.resize(plain_.size() + entities.size());
            std::uint32_t* const plain = plain_.data() + plainAt_.back().second;
            for (std::size_t i = 0; i < entities.size(); ++i) {
                // Entities lie anywhere in memory: those some turns ahead are asked for now.
                if (i + kAhead < entities.size()) entities[i + kAhead]->askAhead();
                const Entity& e = *entities[i];
                const std::size_t at = namedAt(e.handleNumber());
                std::optional<RecordSpan> span;
                if (at < named_->size()) {
                    alive_[at] = true;
                    if (const RecordSpan found = spanAt(at); sameKind(found, e.dxfType())) span = found;
                }
                // Where the entity is of its record's type, the type says whether it is a block
                // reference (one is always an INSERT).
                const BlockReference* reference =
                    !span || span->kind() == KeptKind::Insert ? referenceOf(e) : nullptr;
                highest = std::max(highest, handleOf(e, reference));
                noteDimensionMotion(e);
                if (reference)
                    for (const auto& attribute : reference->attributes()) markAlive(attribute->handleNumber());
                plain[i] = span && leftAlone(e, reference, *span) ? static_cast<std::uint32_t>(at) : kNotPlain;
            }
        });
        std::sort(plainAt_.begin(), plainAt_.end());
        // The seed names the first free handle; a save that adds nothing leaves it as it was.
        if (highest == std::numeric_limits<std::uint64_t>::max()) {
            next_ = lowestFreeHandle();
        } else {
            next_ = std::max<std::uint64_t>(highest + 1, origin_.header.handleSeed);
        }
        seed_ = std::max(origin_.header.handleSeed, next_);
    }

    // Whether the entity, of the type of the records of `span`, stands in the file as they say:
    // it was not reshaped, moved or restyled, nor any of its attributes (a dimension without its
    // graphics block and a moved block's content are seen to when written).
    bool leftAlone(const Entity& e, const BlockReference* reference, const RecordSpan& span) const {
        const std::uint16_t look = Entity::partBit(EntityPart::Look);
        if (e.reshaped() || (e.changedParts() & look) || (e.motion() && !e.motion()->identity())) return false;
        if (reference)
            for (const auto& attribute : reference->attributes())
                if (attribute->reshaped() || (attribute->changedParts() & look)) return false;
        return !lacksGraphics(span);
    }

    // Every container of the drawing (the layouts' and the block definitions), each once.
    template <class Visit>
    void forEachContainer(Visit visit) const {
        for (const auto& block : from_.blockTable().containers()) visit(static_cast<const EntityContainer&>(*block));
    }

    DimensionBlocks& dimensionBlocks() {
        if (!dimensionBlocks_) dimensionBlocks_.emplace(from_.blockTable());
        return *dimensionBlocks_;
    }

    RecordSpan recordSpan(const KeptSurvey::Span& span) const {
        return RecordSpan{&file_.sections[span.section].records, span.first, span.count, span.container};
    }
    // The records of the `at`-th handle of the file's entities.
    RecordSpan spanAt(std::size_t at) const { return recordSpan((*named_)[at].second); }

    // The place of the records with this handle among the file's (named_); named_->size() for none. Entities
    // mostly come in the order of their handles: the one after the last found is tried first.
    std::size_t namedAt(std::uint64_t id) const {
        const std::size_t next = lastFound_ + 1;
        const auto& named = *named_;
        if (next < named.size() && named[next].first == id) return lastFound_ = next;
        const auto found = std::lower_bound(named.begin(), named.end(), id,
                                            [](const auto& entry, std::uint64_t value) { return entry.first < value; });
        if (found == named.end() || found->first != id) return named.size();
        return lastFound_ = static_cast<std::size_t>(found - named.begin());
    }
    std::optional<RecordSpan> namedSpan(std::uint64_t id) const {
        const std::size_t at = namedAt(id);
        if (at >= named_->size()) return std::nullopt;
        return spanAt(at);
    }
    void markAlive(std::uint64_t id) {
        if (const std::size_t at = namedAt(id); at < named_->size()) alive_[at] = true;
    }

    // When the file took the very last handle, new records take those above the highest of the
    // others: a run that no record holds.
    std::uint64_t lowestFreeHandle() const {
        std::uint64_t below = 0;
        for (const KeptSectionView& section : file_.sections)
            for (const KeptRecord& record : section.records)
                if (const auto value = handleValue(record.handle());
                    value && *value != std::numeric_limits<std::uint64_t>::max())
                    below = std::max(below, *value);
        return below + 1;
    }

    std::uint64_t take() { return next_++; }

    // The handle a new entity is written under: those read from the file keep the file's (or,
    // where the file gave none, are written without one).
    static std::uint64_t handleOf(const Entity& entity, const BlockReference* reference) {
        if (entity.tracksMotion()) return 0;
        std::uint64_t highest = entity.handleNumber();
        if (reference)
            for (const auto& attribute : reference->attributes()) highest = std::max(highest, attribute->handleNumber());
        return highest;
    }

    // The paper-space layouts beyond the active one, by the name of their block in the file.
    bool layoutsKnown() {
        std::map<std::uint64_t, QString> layoutOfRecord;  // block record handle -> layout name
        if (const KeptSectionView* objects = file_.section(QStringLiteral("OBJECTS")))
            for (const KeptRecord& record : objects->records)
                if (const auto pointers = ownerPointers(record);
                    record.type() == QLatin1String("LAYOUT") && pointers.size() > 1)
                    layoutOfRecord[handleValue(pointers.back()).value_or(0)] = layoutName(record).toUpper();
        std::map<QString, EntityContainer*> byName;
        const auto& layouts = from_.layouts();
        for (std::size_t i = 2; i < layouts.size(); ++i) byName[layouts[i].name.toUpper()] = layouts[i].space.get();
        for (const auto& [name, record] : blockRecords_) {
            if (!name.startsWith(QLatin1String("*PAPER_SPACE")) || name == QLatin1String("*PAPER_SPACE")) continue;
            const auto layout = layoutOfRecord.find(record);
            if (layout == layoutOfRecord.end()) continue;
            const auto space = byName.find(layout->second);
            if (space != byName.end()) {
                layoutBlocks_[name] = space->second;
                byName.erase(space);
            }
        }
        // A layout the host added has no block, record or object in the file.
        return byName.empty();
    }

    // A layout's name stands in its own subclass: the group 1 before it names its page setup.
    QString layoutName(const KeptRecord& kept) const {
        const KeptRecord record = kept.parsed();
        bool own = false;
        for (std::size_t i = 1; i < record.groups.size(); ++i) {
            const DxfGroup& g = record.groups[i];
            if (g.code == 100) own = g.value.trimmed() == QLatin1String("AcDbLayout");
            if (own && g.code == 1) return text(g.value);
        }
        return {};
    }

    // ------------------------------------------------------------------ tables

    void planTables() {
        layerTableMissing_ = !tableHandles_.count(QStringLiteral("LAYER"));
        styleTableMissing_ = !tableHandles_.count(QStringLiteral("STYLE"));
        planBlocks();
    }

    void addLayer(Layer& layer) {
        const QString name = layer.Name().toUpper();
        if (layers_.count(name)) return;
        newLayers_.push_back({layerToDxf(layer), take()});
        layers_[name] = newLayers_.back().second;
    }

    void addStyle(TextStyle& style) {
        if (styles_.count(style.Name().toUpper())) return;
        newStyles_.push_back({styleToDxf(style), take()});
        styles_.insert(style.Name().toUpper());
    }

    // The table entries the host added: layers and styles the drawing did not have once read,
    // and those that the entities it wrote or restyled name, where the file has no entry for
    // them (a file's entities may name layers its table lacks: they stay without one).
    void planTableEntries() {
        MemoryLayers& layers = from_.layerTable();
        for (int i = 0; i < layers.Count(); ++i) {
            auto layer = layers.Item(i);
            const QString name = layer->Name().toUpper();
            if (!origin_.loadedLayers.count(name) || neededLayers_.count(name)) addLayer(*layer);
        }
        MemoryTextStyles& styles = from_.styleTable();
        for (int i = 0; i < styles.Count(); ++i) {
            auto style = styles.Item(i);
            const QString name = style->Name().toUpper();
            if (!origin_.loadedStyles.count(name) || neededStyles_.count(name)) addStyle(*style);
        }
        if (layerTableMissing_ && !newLayers_.empty()) tableHandles_[QStringLiteral("LAYER")] = take();
        if (styleTableMissing_ && !newStyles_.empty()) tableHandles_[QStringLiteral("STYLE")] = take();
    }

    void planBlocks() {
        MemoryBlocks& blocks = from_.blockTable();
        for (int i = 0; i < blocks.Count(); ++i) {
            auto block = blocks.Item(i);
            if (block->IsLayout() || survey_->blockAt.contains(block->Name().toUpper())) continue;
            NewBlock made;
            made.name = block->Name();
            made.base = block->Origin();
            made.flags = made.name.startsWith(QLatin1Char('*')) ? 1 : 0;
            addBlock(std::move(made));
        }
        if (!newBlocks_.empty() && !release12_ && !tableHandles_.count(QStringLiteral("BLOCK_RECORD")))
            refuse(QStringLiteral("blocks were added to a file that has no block record table"));
    }

    void addBlock(NewBlock block) {
        block.record = take();
        block.begin = take();
        block.end = take();
        blockRecords_[block.name.toUpper()] = block.record;
        newBlocks_.push_back(std::move(block));
    }

    std::uint64_t blockRecordOf(const QString& name) const {
        const auto found = blockRecords_.find(name.toUpper());
        return found == blockRecords_.end() ? 0 : found->second;
    }

    // ------------------------------------------------------------------ erased entities

    // The file's entities that are no longer in the drawing, with the records they owned.
    void noteGone() {
        for (std::size_t at = 0; at < named_->size(); ++at) {
            if (alive_[at]) continue;
            const RecordSpan span = spanAt(at);
            for (std::size_t i = 0; i < span.count; ++i)
                if (const QString owned = (*span.records)[span.first + i].handle(); !owned.isEmpty()) gone_.insert(owned);
        }
    }

    bool isGone(const QString& value) const { return gone_.count(normalizedHandle(bytesOf(value))) != 0; }

    // Takes out of a record the links to erased entities that a CAD program takes out: the
    // entries of its reactor lists, a leader's note, a hatch's boundaries (the hatch is no
    // longer associative). True when anything was taken out.
    bool unlinkGone(KeptRecord& record) const {
        if (gone_.empty()) return false;
        auto& g = record.groups;
        const QString type = record.type();
        const bool hatch = type == QLatin1String("HATCH"), leader = type == QLatin1String("LEADER");
        bool changed = false, inReactors = false, boundaryGone = false;
        int links = 0;  // boundary links still to come after a path's 97
        std::vector<DxfGroup> kept;
        kept.reserve(g.size());
        for (const DxfGroup& group : g) {
            if (group.code == 102)
                inReactors = group.value.trimmed().compare(QLatin1String("{ACAD_REACTORS"), Qt::CaseInsensitive) == 0;
            if (hatch && group.code == 97) links = group.value.trimmed().toInt();
            const bool link = hatch && !inReactors && group.code == 330 && links > 0;
            if (link) {
                --links;
                boundaryGone = boundaryGone || isGone(group.value);
            }
            if (((inReactors && group.code == 330) || (leader && group.code == 340)) && isGone(group.value)) {
                changed = true;
                continue;
            }
            kept.push_back(group);
        }
        if (boundaryGone) {
            // Its boundaries are no longer all there: the hatch stands on its own edges.
            std::vector<DxfGroup> plain;
            bool own = false;
            links = 0;
            for (const DxfGroup& group : kept) {
                if (group.code == 100) own = group.value.trimmed() == QLatin1String("AcDbHatch");
                if (group.code == 97) {
                    links = group.value.trimmed().toInt();
                    plain.push_back({97, QStringLiteral("0")});
                    continue;
                }
                if (group.code == 330 && links > 0) {
                    --links;
                    continue;
                }
                if (own && group.code == 71) {
                    plain.push_back({71, QStringLiteral("0")});
                    own = false;
                    continue;
                }
                plain.push_back(group);
            }
            kept = std::move(plain);
            changed = true;
        }
        // A reactor list left empty goes.
        for (std::size_t i = 0; i + 1 < kept.size(); ++i)
            if (kept[i].code == 102 && kept[i + 1].code == 102 &&
                kept[i].value.trimmed().compare(QLatin1String("{ACAD_REACTORS"), Qt::CaseInsensitive) == 0) {
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i), kept.begin() + static_cast<std::ptrdiff_t>(i + 2));
                break;
            }
        if (changed) g = std::move(kept);
        return changed;
    }

    // A record of the file as it stands, unless it links to an erased entity.
    template <class Out>
    void writeUnlinked(Out& out, const KeptRecordsView& records, std::size_t from, std::size_t to) const {
        if (gone_.empty()) return out.raw(records.rawRun(from, to));
        for (std::size_t i = from; i < to; ++i) writeUnlinked(out, records[i]);
    }
    template <class Out>
    void writeUnlinked(Out& out, const KeptRecord& record) const {
        if (!gone_.empty()) {
            KeptRecord copy = record.parsed();
            if (unlinkGone(copy)) return appendGroups(textOf(out), copy.groups);
        }
        if (record.isParsed())
            appendGroups(textOf(out), record.groups);
        else
            rawTo(out, record.raw);
    }
    static std::string& textOf(KeptChunks& out) { return out.text(); }
    static std::string& textOf(KeptSink& out) { return out.text(); }
    template <class Out>
    static void rawTo(Out& out, std::string_view bytes) { out.raw(bytes); }

    // ------------------------------------------------------------------ entities

    void renderContainers() {
        const auto& layouts = from_.layouts();

        const std::uint64_t model = blockRecordOf(QStringLiteral("*Model_Space"));
        const std::uint64_t paper = blockRecordOf(QStringLiteral("*Paper_Space"));
        render(*layouts[0].space, QString(), 0, model, false, entitiesSection_);
        if (layouts.size() > 1) render(*layouts[1].space, QString(), 0, paper, true, entitiesSection_);
        blockContent_.resize(survey_->blockAt.size());
        for (const auto& [name, space] : layoutBlocks_) renderFileBlock(*space, name);
        for (const auto& shared : from_.blockTable().containers()) {
            const EntityContainer* block = shared.get();
            if (block->layout()) continue;
            const QString name = block->name().toUpper();
            const auto made = std::find_if(newBlocks_.begin(), newBlocks_.end(),
                                           [&](const NewBlock& b) { return b.name.toUpper() == name; });
            if (made != newBlocks_.end()) {
                // By its place: rendering may add blocks (a dimension's graphics) and move it.
                const auto at = static_cast<std::size_t>(made - newBlocks_.begin());
                KeptChunks content;
                render(*block, name, containerOf(name), made->record, false, content);
                newBlocks_[at].content = std::move(content);
            } else {
                renderFileBlock(*block, name);
            }
        }
        // The graphics blocks of dimensions the host added.
        for (std::size_t i = 0; i < graphics_.size(); ++i) {
            NewBlock made;
            made.name = graphics_[i].name;
            made.flags = graphics_[i].flags;
            made.base = graphics_[i].basePoint;
            addBlock(std::move(made));
            NewBlock& block = newBlocks_.back();
            for (const DxfEntity& entity : graphics_[i].entities) writeFresh(entity, block.record, block.content.text());
        }
    }

    void noteDimensionMotion(const Entity& e) {
        const geometry::Motion* motion = e.motion();
        if (!motion || motion->identity()) return;
        const std::optional<RecordSpan> span = spanOf(e);
        if (!span) return;
        const KeptKind kind = span->kind();
        if (kind != KeptKind::Dimension && kind != KeptKind::ArcDimension && kind != KeptKind::LargeRadialDimension)
            return;
        const KeptRecord record = (*span->records)[span->first];
        const QString block = upperName(record, 2);
        if (!block.isEmpty()) blockMotions_[block].push_back(*motion);
    }

    std::optional<RecordSpan> unnamedSpanOf(const Entity& entity, const QString& block, bool paper) {
        if (!entity.tracksMotion()) return std::nullopt;
        auto found = unnamed_.find(unnamedKey(block, paper, entity.dxfType().toUpper()));
        if (found == unnamed_.end() || found->second.empty()) return std::nullopt;
        const RecordSpan span = found->second.front();
        found->second.pop_front();
        return span;
    }

    // The records with the entity's handle, of its kind, in the container it stands in
    // (kAnyContainer: wherever they stand).
    static constexpr int kAnyContainer = -1;
    std::optional<RecordSpan> spanOf(const Entity& entity, int container = kAnyContainer) const {
        const std::optional<RecordSpan> span = namedSpan(entity.handleNumber());
        if (!span || (container != kAnyContainer && span->container != container)) return std::nullopt;
        if (!sameKind(*span, entity.dxfType())) return std::nullopt;
        return span;
    }

    // ENTITIES is container 0; each block of the file the number after its place among them
    // (by upper-case name); kNoFileBlock for a block the file lacks.
    static constexpr int kNoFileBlock = -2;
    int containerOf(const QString& block) const {
        if (block.isEmpty()) return 0;
        const auto found = survey_->blockAt.constFind(block);
        return found == survey_->blockAt.constEnd() ? kNoFileBlock : *found + 1;
    }

    // The entities of a block the host holds, made ready for the file's block of that name. A
    // block the file does not hold is written nowhere, but what its entities need is known.
    void renderFileBlock(const EntityContainer& block, const QString& name) {
        const auto found = survey_->blockAt.constFind(name);
        if (found == survey_->blockAt.constEnd()) {
            KeptChunks nowhere;
            render(block, name, kNoFileBlock, blockRecordOf(name), false, nowhere);
            return;
        }
        std::optional<KeptChunks>& content = blockContent_[static_cast<std::size_t>(*found)];
        if (!content) content.emplace();
        const int id = *found + 1;
        // A block whose entities all stand as the file has them writes no record of its own: its
        // record's handle is not looked for (a drawing may hold a block for each dimension).
        render(block, name, id, writtenAsInFile(block, id) ? 0 : blockRecordOf(name), false, *content);
    }

    // Where walk of the entities noted those of `container` left alone; null if it did not.
    const std::uint32_t* plainOf(const EntityContainer& container) const {
        const auto found = std::lower_bound(plainAt_.begin(), plainAt_.end(), &container,
                                            [](const auto& entry, const EntityContainer* c) { return entry.first < c; });
        return found == plainAt_.end() || found->first != &container ? nullptr : plain_.data() + found->second;
    }

    // Whether every entity of the container, block `id` of the file, goes in as the file's bytes.
    bool writtenAsInFile(const EntityContainer& container, int id) const {
        const std::uint32_t* plain = plainOf(container);
        if (!plain || !blockMotions_.empty()) return false;
        for (std::size_t i = 0, n = container.liveEntities().size(); i < n; ++i)
            if (plain[i] == kNotPlain || (*named_)[plain[i]].second.container != id) return false;
        return true;
    }

    // `block`: the upper-case name of the file's block the entities stand in ("" for ENTITIES),
    // `id` its place (containerOf).
    void render(const EntityContainer& container, const QString& block, int id, std::uint64_t owner, bool paper,
                KeptChunks& out) {
        // Every entity of a dimension's own block moves with the dimension, once.
        const geometry::Motion* blockMotion = nullptr;
        if (!blockMotions_.empty()) {
            const auto moved = blockMotions_.find(container.name().toUpper());
            if (moved != blockMotions_.end() && moved->second.size() == 1) blockMotion = &moved->second.front();
        }
        const std::vector<EntityPtr>& entities = container.liveEntities();
        const std::uint32_t* plain = blockMotion ? nullptr : plainOf(container);
        for (std::size_t i = 0; i < entities.size(); ++i) {
            if (plain && plain[i] != kNotPlain) {
                // Left alone where the file has it: its bytes, without a look at the entity.
                const RecordSpan span = spanAt(plain[i]);
                if (span.container == id) {
                    writeUnlinked(out, *span.records, span.first, span.first + span.count);
                    continue;
                }
            }
            const EntityPtr& e = entities[i];
            std::optional<RecordSpan> span = spanOf(*e, id);
            if (!span && !namedSpan(e->handleNumber())) span = unnamedSpanOf(*e, block, paper);
            if (span)
                writeKept(*e, *span, blockMotion, owner, paper, out);
            else
                writeHostForm(*e, owner, paper, out);
        }
    }

    void writeKept(const Entity& entity, const RecordSpan& span, const geometry::Motion* blockMotion,
                   std::uint64_t owner, bool paper, KeptChunks& out) {
        const geometry::Motion* motion = entity.motion();
        geometry::Motion both = blockMotion ? *blockMotion : geometry::Motion{};
        if (motion) {
            // The block's move first, then the entity's own.
            both.angle += motion->angle;
            both.shift = motion->place(both.shift);
        }
        const BlockReference* reference = referenceOf(entity);
        bool reshaped = entity.reshaped();
        if (reference)
            for (const auto& attribute : reference->attributes()) reshaped = reshaped || attribute->reshaped();
        const std::uint64_t headId = span.records->idAt(span.first);
        // A record whose handle an earlier one holds goes under the handle its entity got.
        const bool rehandled = headId != 0 && headId != entity.handleNumber();
        // Left alone: the file's bytes as they stand.
        if (!reshaped && !rehandled && both.identity() && !restyled(entity, reference, span) && !lacksGraphics(span)) {
            return writeUnlinked(out, *span.records, span.first, span.first + span.count);
        }
        const KeptRecord head = (*span.records)[span.first];
        if (!reference && !rehandled && both.identity() && gone_.empty() && span.count == 1 &&
            (entity.changedParts() & ~Entity::partBit(EntityPart::Contents)) == 0)
            if (contentsOnly(entity, head, out.text())) return;
        std::vector<KeptRecord> records = span.copy();
        moveRecords(records, both);
        // What a setter wrote of a text goes in part by part; any other change is found by
        // comparing the host's forms of the entity as read and as it stands.
        if (reshaped && !putTypedParts(entity, reference, records) && !mergeHostChanges(entity, span, records)) {
            // Its records changed in number (attributes added, vertices of a polyline): the
            // host's form, with the handle it has.
            writeHostForm(entity, owner, paper, out);
            return;
        }
        // Only an entity given a colour, layer or linetype can differ from its records in them.
        const std::uint16_t look = Entity::partBit(EntityPart::Look);
        if (entity.changedParts() & look) restyle(records.front(), entity);
        if (rehandled)
            for (DxfGroup& group : records.front().groups)
                if (group.code == 5) {
                    group.value = entity.handleText();
                    break;
                }
        if (reference)
            for (KeptRecord& record : records)
                if (recordIs(record, "ATTRIB"))
                    for (const auto& attribute : reference->attributes())
                        if ((attribute->changedParts() & look) && attribute->handleText() == record.handle())
                            restyle(record, *attribute);
        giveMissingGraphics(entity, records.front());
        for (KeptRecord& record : records) {
            unlinkGone(record);
            appendGroups(out.text(), record.groups);
        }
    }

    // A text or paragraph whose contents alone changed, as bytes into `out`: false when its
    // record must be read into groups for them.
    bool contentsOnly(const Entity& entity, const KeptRecord& record, std::string& out) const {
        const bool paragraph = recordIs(record, "MTEXT");
        if (record.isParsed() || (!paragraph && !recordIs(record, "TEXT"))) return false;
        // What the host's DXF form gives as the contents.
        QString contents;
        if (const auto* text = dynamic_cast<const Text*>(&entity); text && !paragraph)
            contents = text->TextString();
        else if (const auto* note = dynamic_cast<const MText*>(&entity); note && paragraph)
            contents = note->TextString();
        else
            return false;
        return withContents(record.raw, paragraph, contents, KeptTextCodec{decoder_, encoder_}, out);
    }

    // A dimension that names a block its file lacks is given one with its graphics.
    void giveMissingGraphics(const Entity& entity, KeptRecord& record) {
        const QString type = record.type();
        if (type != QLatin1String("DIMENSION")) return;
        const QString block = text(record.value(2));
        if (!block.isEmpty() && survey_->blockAt.contains(block.toUpper())) return;
        DxfEntity form = entityToDxf(entity);
        const std::size_t before = graphics_.size();
        dimensionBlocks().give(entity, form, graphics_);
        const auto* dimension = std::get_if<DxfDimension>(&form.geometry);
        if (!dimension || graphics_.size() == before) return;
        setGroup(record.groups, 2, encoded(dimension->blockName));
    }

    bool lacksGraphics(const RecordSpan& span) const {
        if (span.kind() != KeptKind::Dimension) return false;
        const QString block = upperName((*span.records)[span.first], 2);
        return block.isEmpty() || !survey_->blockAt.contains(block);
    }

    // ---- the common properties: layer, colour, linetype, its scale, lineweight

    struct Common {
        QString layer;
        int color = 256;
        bool trueColor = false;
        QString linetype = QStringLiteral("BYLAYER");
        double linetypeScale = 1.0;
        int lineweight = -1;
    };

    Common commonOf(const KeptRecord& record) const {
        Common c;
        for (std::size_t i = 1; i < record.groups.size(); ++i) {
            const DxfGroup& g = record.groups[i];
            if (g.code == 1001) break;
            switch (g.code) {
            case 8: c.layer = text(g.value); break;
            case 62: c.color = std::abs(g.value.trimmed().toInt()); break;
            case 420: c.trueColor = true; break;
            case 6: c.linetype = text(g.value); break;
            case 48: c.linetypeScale = g.value.trimmed().toDouble(); break;
            case 370: c.lineweight = g.value.trimmed().toInt(); break;
            default: break;
            }
        }
        return c;
    }

    bool commonDiffers(const Entity& e, const KeptRecord& record) const {
        const Common c = commonOf(record);
        return c.layer.compare(e.layerName(), Qt::CaseInsensitive) != 0 || c.color != e.colorNumber() ||
               (c.trueColor && e.trueColor() == 0) ||
               c.linetype.compare(e.linetypeName(), Qt::CaseInsensitive) != 0 ||
               c.linetypeScale != e.linetypeScaleFactor() || c.lineweight != e.lineweight();
    }

    // Whether a new colour or layer differs from what the records say: only an entity (or an
    // attribute) given one is read.
    bool restyled(const Entity& e, const BlockReference* reference, const RecordSpan& span) const {
        const std::uint16_t look = Entity::partBit(EntityPart::Look);
        bool given = (e.changedParts() & look) != 0;
        if (reference)
            for (const auto& attribute : reference->attributes()) given = given || (attribute->changedParts() & look);
        if (!given) return false;
        if (commonDiffers(e, (*span.records)[span.first].parsed())) return true;
        if (!reference) return false;
        for (std::size_t i = 1; i < span.count; ++i) {
            const KeptRecord owned = (*span.records)[span.first + i].parsed();
            if (owned.type() != QLatin1String("ATTRIB")) continue;
            for (const auto& attribute : reference->attributes())
                if (attribute->handleText() == owned.handle() && commonDiffers(*attribute, owned)) return true;
        }
        return false;
    }

    // Puts the entity's common properties into its record where they differ; a new colour
    // number takes the true colour away.
    void restyle(KeptRecord& record, const Entity& e) {
        const Common c = commonOf(record);
        auto& g = record.groups;
        if (c.layer.compare(e.layerName(), Qt::CaseInsensitive) != 0) {
            setGroup(g, 8, encoded(e.layerName()));
            neededLayers_.insert(e.layerName().toUpper());
        }
        if (c.color != e.colorNumber() || (c.trueColor && e.trueColor() == 0)) {
            setGroup(g, 62, QString::number(e.colorNumber()));
            if (e.trueColor() == 0) removeGroups(g, {420, 430});
        }
        if (c.linetype.compare(e.linetypeName(), Qt::CaseInsensitive) != 0) setGroup(g, 6, encoded(e.linetypeName()));
        if (c.linetypeScale != e.linetypeScaleFactor()) setGroup(g, 48, numberText(e.linetypeScaleFactor()));
        if (c.lineweight != e.lineweight() && !release12_) setGroup(g, 370, QString::number(e.lineweight()));
    }

    // Sets the first group of `code` before the extended data, or adds one after the layer.
    static void setGroup(std::vector<DxfGroup>& g, int code, const QString& value) {
        std::size_t layer = 0;
        for (std::size_t i = 1; i < g.size() && g[i].code != 1001; ++i) {
            if (g[i].code == code) {
                g[i].value = value;
                return;
            }
            if (g[i].code == 8 && layer == 0) layer = i;
        }
        g.insert(g.begin() + static_cast<std::ptrdiff_t>(layer == 0 ? g.size() : layer + 1), {code, value});
    }

    static void removeGroups(std::vector<DxfGroup>& g, std::initializer_list<int> codes) {
        std::size_t end = g.size();
        for (std::size_t i = 1; i < g.size(); ++i)
            if (g[i].code == 1001) {
                end = i;
                break;
            }
        std::vector<DxfGroup> kept;
        for (std::size_t i = 0; i < g.size(); ++i)
            if (i >= end || std::find(codes.begin(), codes.end(), g[i].code) == codes.end()) kept.push_back(g[i]);
        g = std::move(kept);
    }

    // ---- changes beyond a move and the common properties

    // The parts a setter wrote of a text, or of a reference's attributes, put into the groups
    // the file holds them in. False when anything else of the entity changed.
    bool putTypedParts(const Entity& entity, const BlockReference* reference, std::vector<KeptRecord>& records) {
        const std::uint16_t alone = textPartBits() | Entity::partBit(EntityPart::Motion) |
                                    Entity::partBit(EntityPart::Look) | Entity::partBit(EntityPart::Erasure);
        auto typedOnly = [&](const Entity& e) { return (e.changedParts() & ~alone) == 0; };
        if (!typedOnly(entity)) return false;
        const KeptTextCodec codec{decoder_, encoder_};
        KeptRecord& record = records.front();
        const QString type = record.type();
        if (reference) {
            if ((entity.changedParts() & textPartBits()) != 0) return false;
            const DxfEntity form = entityToDxf(entity);
            const auto* insert = std::get_if<DxfInsert>(&form.geometry);
            const auto& attributes = reference->attributes();
            if (!insert || insert->attributes.size() != attributes.size()) return false;
            for (const auto& attribute : attributes)
                if (!typedOnly(*attribute)) return false;
            for (std::size_t i = 0; i < attributes.size(); ++i) {
                const std::uint16_t parts = attributes[i]->changedParts() & textPartBits();
                if (parts == 0) continue;
                const auto kept = std::find_if(records.begin(), records.end(), [&](const KeptRecord& r) {
                    return r.type() == QLatin1String("ATTRIB") && r.handle() == attributes[i]->handleText();
                });
                if (kept == records.end()) return false;
                putSingleLineParts(*kept, parts, insert->attributes[i], insert->attributes[i].text, codec);
            }
            return true;
        }
        const std::uint16_t parts = entity.changedParts() & textPartBits();
        if (const auto* definition = dynamic_cast<const AttributeDefinition*>(&entity)) {
            if (type != QLatin1String("ATTDEF")) return false;
            const DxfAttributeDefinition form = attributeDefinitionToDxf(*definition);
            putSingleLineParts(record, parts, form, form.defaultValue, codec);
            return true;
        }
        const DxfEntity form = entityToDxf(entity);
        if (const auto* text = std::get_if<DxfText>(&form.geometry); text && type == QLatin1String("TEXT")) {
            putSingleLineParts(record, parts, *text, text->text, codec);
            return true;
        }
        if (const auto* mtext = std::get_if<DxfMText>(&form.geometry); mtext && type == QLatin1String("MTEXT")) {
            putParagraphParts(record, parts, *mtext, form.common.normal, codec);
            return true;
        }
        return false;
    }


    // Puts what the host changed of the entity into its records: the difference between the
    // host's form of the entity as read and as it stands now. False when that changes how many
    // records it has.
    bool mergeHostChanges(const Entity& entity, const RecordSpan& span, std::vector<KeptRecord>& records) {
        if (dynamic_cast<const AttributeDefinition*>(&entity)) return false;
        std::string original;
        for (std::size_t i = 0; i < span.count; ++i) appendRecord(original, (*span.records)[span.first + i]);
        DxfEntity base = origin_.asRead(rereader_.read(original));
        DxfEntity now = entityToDxf(entity);
        for (DxfEntity* form : {&base, &now}) {
            form->common.handle = entity.handleText();
            form->common.paperSpace = false;
        }
        if (const auto* reference = dynamic_cast<const BlockReference*>(&entity)) {
            auto* a = std::get_if<DxfInsert>(&base.geometry);
            auto* b = std::get_if<DxfInsert>(&now.geometry);
            if (!a || !b || a->attributes.size() != b->attributes.size() ||
                b->attributes.size() != reference->attributes().size())
                return false;
            for (std::size_t i = 0; i < b->attributes.size(); ++i)
                a->attributes[i].common.handle = b->attributes[i].common.handle =
                    reference->attributes()[i]->handleText();
        }
        std::size_t escapedBefore = 0, escapedNow = 0;
        const std::vector<KeptRecord> was = written(base, escapedBefore), is = written(now, escapedNow);
        // Values the host left as they were keep the file's bytes: only what its own values add
        // is written escaped.
        strayBytes_ += escapedNow > escapedBefore ? escapedNow - escapedBefore : 0;
        if (was.size() != is.size() || is.size() != records.size()) return false;
        for (std::size_t i = 0; i < records.size(); ++i)
            mergeRecordChanges(records[i], was[i], is[i], !records[i].hasSubclassMarkers());
        // A paragraph's contents are one value, however either writer cut them into pieces.
        if (const auto* mtext = std::get_if<DxfMText>(&now.geometry))
            putParagraphParts(records.front(), Entity::partBit(EntityPart::Contents), *mtext, now.common.normal,
                              {decoder_, encoder_});
        return true;
    }

    // The records the writer makes of an entity, as the file would hold them.
    std::vector<KeptRecord> written(const DxfEntity& form, std::size_t& escaped) const {
        DxfOutput out(0, 1, codePage_);
        DxfEntityWriter writer(out, true, 1);
        writer.write(form);
        requireFinite(out);
        escaped = out.encoder().escapedStrayBytes();
        return readKeptRecords(out.content());
    }

    static void requireFinite(const DxfOutput& out) {
        if (out.hadNonFiniteValue())
            throw DxfError(QString(), QStringLiteral("the drawing holds a coordinate or size that is not a finite number"));
    }

    // An entity the file did not hold (or holds in another number of records), in the host's
    // own form.
    void writeHostForm(const Entity& entity, std::uint64_t owner, bool paper, KeptChunks& chunks) {
        std::string& out = chunks.text();
        neededLayers_.insert(entity.layerName().toUpper());
        neededStyles_.insert(entity.filterStyleName().toUpper());
        if (const auto* definition = dynamic_cast<const AttributeDefinition*>(&entity)) {
            writeFreshDefinition(attributeDefinitionToDxf(*definition), owner, out);
            return;
        }
        DxfEntity form = entityToDxf(entity);
        // One read from the file whose record is not its own any more (its handle given to
        // another, or none) takes a handle no record holds.
        form.common.handle = entity.tracksMotion() && !spanOf(entity) ? handleText(take()) : entity.handleText();
        form.common.paperSpace = paper;
        dimensionBlocks().give(entity, form, graphics_);
        writeFresh(form, owner, out);
    }

    void prepare(DxfEntityWriter& writer, std::uint64_t owner) const {
        writer.setOwner(owner);
        writer.setObjectHandles(&survey_->objects);
        writer.setBlockRecords([this](const QString& name) { return blockRecordOf(name); });
        writer.setLayerHandles([this](const QString& name) {
            const auto found = layers_.find(name.toUpper());
            return found == layers_.end() ? std::uint64_t(0) : found->second;
        });
    }

    // Writes what `write` hands the writer (an entity or an attribute definition) in the host's
    // form, its records numbered from the next free handle on.
    template <class Write>
    void writeFreshWith(std::uint64_t owner, std::string& out, Write write) {
        DxfOutput output(0, next_, codePage_);
        DxfEntityWriter writer(output, true, next_);
        prepare(writer, owner);
        write(writer);
        next_ = std::max(next_, writer.nextHandle());
        requireFinite(output);
        strayBytes_ += output.encoder().escapedStrayBytes();
        if (release12_)
            appendRelease12(out, output.content());
        else
            out += output.content();
    }

    // Records the writer made, in release 12's form: no subclass markers, owners, application
    // lists or properties that release lacks, and handles only where the file's records have them.
    void appendRelease12(std::string& out, const std::string& written) const {
        static const std::set<QString> kinds{
            QStringLiteral("LINE"),   QStringLiteral("POINT"),  QStringLiteral("CIRCLE"),    QStringLiteral("ARC"),
            QStringLiteral("TRACE"),  QStringLiteral("SOLID"),  QStringLiteral("TEXT"),      QStringLiteral("SHAPE"),
            QStringLiteral("INSERT"), QStringLiteral("ATTDEF"), QStringLiteral("ATTRIB"),    QStringLiteral("POLYLINE"),
            QStringLiteral("VERTEX"), QStringLiteral("SEQEND"), QStringLiteral("3DFACE"),    QStringLiteral("DIMENSION"),
            QStringLiteral("VIEWPORT")};
        for (const KeptRecord& record : readKeptRecords(written)) {
            if (!kinds.count(record.type()))
                refuse(QStringLiteral("a release 12 file cannot hold the %1 the host added").arg(record.type()));
            std::vector<DxfGroup> kept;
            bool inList = false;
            for (const DxfGroup& g : record.groups) {
                if (g.code == 102) {
                    inList = g.value.trimmed().startsWith(QLatin1Char('{'));
                    continue;
                }
                const bool later = g.code == 100 || g.code == 330 || g.code == 360 || g.code == 370 ||
                                   g.code == 390 || g.code == 420 || g.code == 430 || g.code == 440;
                if (inList || later || (g.code == 5 && !survey_->fileHandles)) continue;
                kept.push_back(g);
            }
            appendGroups(out, kept);
        }
    }

    void writeFresh(const DxfEntity& form, std::uint64_t owner, std::string& out) {
        writeFreshWith(owner, out, [&](DxfEntityWriter& writer) { writer.write(form); });
    }

    void writeFreshDefinition(const DxfAttributeDefinition& definition, std::uint64_t owner, std::string& out) {
        writeFreshWith(owner, out, [&](DxfEntityWriter& writer) { writer.writeAttributeDefinition(definition); });
    }

    // ------------------------------------------------------------------ the file

    void writeFile(KeptSink& out, const QByteArray& thumbnail) {
        const bool hasPreview = file_.section(QStringLiteral("THUMBNAILIMAGE")) != nullptr;
        const bool hasTables = file_.section(QStringLiteral("TABLES")) != nullptr;
        bool entitiesWritten = false;
        auto beginSection = [&out](const QString& name) {
            appendGroup(out.text(), 0, QStringLiteral("SECTION"));
            appendGroup(out.text(), 2, name);
        };
        auto endSection = [&out] {
            appendGroup(out.text(), 0, QStringLiteral("ENDSEC"));
            out.sendSome();
        };
        auto writeEntities = [&] {
            beginSection(QStringLiteral("ENTITIES"));
            entitiesSection_.writeTo(out);
            endSection();
            entitiesWritten = true;
        };
        for (const KeptSectionView& section : file_.sections) {
            if (section.name() == QLatin1String("THUMBNAILIMAGE")) {
                // The old preview shows the drawing as it was: the new one takes its place.
                if (!thumbnail.isEmpty()) writeThumbnail(out.text(), thumbnail);
                continue;
            }
            // A file that gives its entities twice is read as one list: written once.
            if (section.name() == QLatin1String("ENTITIES")) {
                if (!entitiesWritten) writeEntities();
                continue;
            }
            // A file of entities alone gets the tables that the entities the host added need.
            if (!hasTables && (section.name() == QLatin1String("BLOCKS") || section.name() == QLatin1String("OBJECTS")))
                writeMissingTables(out.text());
            if (section.name() == QLatin1String("OBJECTS") && !entitiesWritten) writeEntities();
            beginSection(section.name());
            appendGroups(out.text(), section.name() == QLatin1String("HEADER") ? headerOut(section.head()) : section.head());
            if (section.name() == QLatin1String("TABLES"))
                writeTables(out, section);
            else if (section.name() == QLatin1String("BLOCKS"))
                writeBlocks(out, section);
            else if (section.name() == QLatin1String("OBJECTS"))
                writeObjects(out, section);
            else
                writeUnlinked(out, section.records, 0, section.records.size());
            endSection();
            if (section.name() == QLatin1String("OBJECTS") && !hasPreview && !thumbnail.isEmpty())
                writeThumbnail(out.text(), thumbnail);
        }
        if (!hasTables) writeMissingTables(out.text());
        if (!entitiesWritten) writeEntities();
        if (!file_.section(QStringLiteral("OBJECTS")) && !hasPreview && !thumbnail.isEmpty())
            writeThumbnail(out.text(), thumbnail);
        appendGroup(out.text(), 0, QStringLiteral("EOF"));
    }

    // The tables of a file that has none, holding what the host added (once).
    // A file without tables gets a section of its own for those it needs.
    void writeMissingTables(std::string& out) {
        if (!(layerTableMissing_ && !newLayers_.empty()) && !(styleTableMissing_ && !newStyles_.empty())) return;
        appendGroup(out, 0, QStringLiteral("SECTION"));
        appendGroup(out, 2, QStringLiteral("TABLES"));
        writeMissingTableBodies(out);
        appendGroup(out, 0, QStringLiteral("ENDSEC"));
    }

    // The layer and style tables the file lacks, holding what the host added to them (once).
    void writeMissingTableBodies(std::string& out) {
        auto table = [&](const char* name, auto writeEntries) {
            appendGroup(out, 0, QStringLiteral("TABLE"));
            appendGroup(out, 2, QLatin1String(name));
            if (!release12_ && survey_->fileHandles) {
                appendGroup(out, 5, handleText(tableHandles_[QLatin1String(name)]));
                appendGroup(out, 330, QStringLiteral("0"));
                appendGroup(out, 100, QStringLiteral("AcDbSymbolTable"));
            } else if (survey_->fileHandles) {
                appendGroup(out, 5, handleText(tableHandles_[QLatin1String(name)]));
            }
            appendGroup(out, 70, QStringLiteral("0"));
            writeEntries();
            appendGroup(out, 0, QStringLiteral("ENDTAB"));
        };
        if (layerTableMissing_ && !newLayers_.empty())
            table("LAYER", [&] {
                for (const auto& [layer, handle] : newLayers_) writeLayer(out, layer, handle);
            });
        if (styleTableMissing_ && !newStyles_.empty())
            table("STYLE", [&] {
                for (const auto& [style, handle] : newStyles_) writeStyle(out, style, handle);
            });
        layerTableMissing_ = styleTableMissing_ = false;
    }

    // The file's objects, less those that belonged to entities no longer in the drawing (their
    // extension dictionaries, an image's reactor), and without pointers at such entities (a draw
    // order table's entries, a group's members, a reactor list's).
    void writeObjects(KeptSink& out, const KeptSectionView& section) const {
        std::set<QString> gone = gone_;
        if (gone.empty()) return writeUnlinked(out, section.records, 0, section.records.size());
        // An object owned by one that is gone goes too, however deep.
        std::vector<bool> dropped(section.records.size(), false);
        std::vector<QString> ownerOf(section.records.size());
        for (std::size_t i = 0; i < section.records.size(); ++i)
            if (const auto owners = ownerPointers(section.records[i]); !owners.empty()) ownerOf[i] = owners.front();
        for (bool more = true; more;) {
            more = false;
            for (std::size_t i = 0; i < section.records.size(); ++i)
                if (!dropped[i] && !ownerOf[i].isEmpty() && gone.count(ownerOf[i])) {
                    dropped[i] = more = true;
                    gone.insert(section.records[i].handle());
                }
        }
        for (std::size_t i = 0; i < section.records.size(); ++i) {
            if (dropped[i]) continue;
            const KeptRecord record = section.records[i].parsed();
            const auto& g = record.groups;
            std::vector<DxfGroup> kept;
            for (std::size_t k = 0; k < g.size(); ++k) {
                const bool pointer = g[k].code == 330 || (g[k].code >= 331 && g[k].code <= 369);
                if (k > 0 && pointer && gone.count(normalizedHandle(bytesOf(g[k].value)))) {
                    // A draw order entry's sort handle and a dictionary entry's name go with it.
                    if (g[k].code == 331 && k + 1 < g.size() && g[k + 1].code == 5) ++k;
                    if ((g[k].code == 350 || g[k].code == 360) && !kept.empty() && kept.back().code == 3) kept.pop_back();
                    continue;
                }
                kept.push_back(g[k]);
            }
            appendGroups(out.text(), kept);
            out.sendSome();
        }
    }

    // The handles a record's 330 groups name outside an application's list (its reactors): its
    // owner first, then (a layout's) its block record.
    static std::vector<QString> ownerPointers(const KeptRecord& kept) {
        const KeptRecord record = kept.parsed();
        std::vector<QString> pointers;
        bool inList = false;
        for (std::size_t i = 1; i < record.groups.size(); ++i) {
            const DxfGroup& g = record.groups[i];
            if (g.code == 102) inList = g.value.trimmed().startsWith(QLatin1Char('{'));
            if (g.code == 330 && !inList) pointers.push_back(normalizedHandle(bytesOf(g.value)));
        }
        return pointers;
    }

    static void writeThumbnail(std::string& out, const QByteArray& dib) {
        const QByteArray section = ThumbnailSection(dib);
        out.append(section.constData(), static_cast<std::size_t>(section.size()));
    }

    // The header with the variables the host keeps put in, and a seed above every handle.
    std::vector<DxfGroup> headerOut(std::vector<DxfGroup> head) const {
        const SystemVariables& variables = from_.variables();
        auto numberSame = [](const QString& kept, const QString& now) {
            return kept.trimmed().toDouble() == now.toDouble();
        };
        auto textSame = [this](const QString& kept, const QString& now) {
            return text(kept).compare(now, Qt::CaseInsensitive) == 0;
        };
        auto switchSame = [](const QString& kept, const QString& now) {
            return (kept.trimmed().toInt() != 0) == (now.toInt() != 0);
        };
        setVariable(head, QStringLiteral("$HANDSEED"), 5, QString::number(std::max(seed_, next_), 16).toUpper(), nullptr,
                    QString());
        setVariable(head, QStringLiteral("$CLAYER"), 8, encoded(variables.get(QStringLiteral("CLAYER")).toText()),
                    textSame, QStringLiteral("0"));
        setVariable(head, QStringLiteral("$TEXTSTYLE"), 7, encoded(variables.get(QStringLiteral("TEXTSTYLE")).toText()),
                    textSame, QStringLiteral("Standard"));
        setVariable(head, QStringLiteral("$DIMSCALE"), 40,
                    numberText(variables.get(QStringLiteral("DIMSCALE")).toDouble()), numberSame, QStringLiteral("1"));
        setVariable(head, QStringLiteral("$OSMODE"), 70, QString::number(variables.get(QStringLiteral("OSMODE")).toInt()),
                    numberSame, QString::number(kDefaultOsmode));
        setVariable(head, QStringLiteral("$LWDISPLAY"), 290,
                    QString::number(variables.get(QStringLiteral("LWDISPLAY")).toInt()), switchSame, QStringLiteral("0"));
        setVariable(head, QStringLiteral("$PSLTSCALE"), 70,
                    QString::number(variables.get(QStringLiteral("PSLTSCALE")).toInt()), switchSame, QStringLiteral("1"));
        setVariable(head, QStringLiteral("$SPLFRAME"), 70,
                    QString::number(variables.get(QStringLiteral("SPLFRAME")).toInt()), switchSame, QStringLiteral("0"));
        return head;
    }

    // Puts `value` into the variable's group of `code` unless `same` says the file's value
    // means it already; a variable the header lacks is added when it differs from `absent`,
    // what a reader takes without it.
    template <class Same>
    static void setVariable(std::vector<DxfGroup>& head, const QString& name, int code, const QString& value,
                            Same same, const QString& absent) {
        for (std::size_t i = 0; i < head.size(); ++i) {
            if (head[i].code != 9 || head[i].value.trimmed().compare(name, Qt::CaseInsensitive) != 0) continue;
            for (std::size_t k = i + 1; k < head.size() && head[k].code != 9; ++k)
                if (head[k].code == code) {
                    if constexpr (std::is_same_v<Same, std::nullptr_t>)
                        head[k].value = value;
                    else if (!same(head[k].value, value))
                        head[k].value = value;
                    return;
                }
            return;
        }
        if constexpr (!std::is_same_v<Same, std::nullptr_t>)
            if (same(absent, value)) return;
        head.push_back({9, name});
        head.push_back({code, value});
    }

    void writeTables(KeptSink& sink, const KeptSectionView& section) {
        QString table;
        for (const KeptRecord& record : section.records) {
            const QString type = record.type();
            if (type == QLatin1String("TABLE")) table = text(record.value(2)).toUpper();
            if (type == QLatin1String("ENDTAB")) {
                if (table == QLatin1String("LAYER"))
                    for (const auto& [layer, handle] : newLayers_) writeLayer(sink.text(), layer, handle);
                if (table == QLatin1String("STYLE"))
                    for (const auto& [style, handle] : newStyles_) writeStyle(sink.text(), style, handle);
                if (table == QLatin1String("BLOCK_RECORD"))
                    for (const NewBlock& block : newBlocks_) writeBlockRecord(sink.text(), block);
            }
            std::optional<std::vector<DxfGroup>> changed;
            if (type == QLatin1String("LAYER")) changed = layerOut(record);
            if (type == QLatin1String("STYLE")) changed = styleOut(record);
            if (changed)
                appendGroups(sink.text(), *changed);
            else
                writeUnlinked(sink, record);
        }
        writeMissingTableBodies(sink.text());
    }

    // A table entry with what the host changed of it put in; nullopt when it changed nothing.
    std::optional<std::vector<DxfGroup>> layerOut(const KeptRecord& record) const {
        const QString name = text(record.value(2));
        const auto kept = origin_.layers.find(name.toUpper());
        auto layer = from_.layerTable().find(name);
        if (kept == origin_.layers.end() || !layer) return std::nullopt;
        const DxfLayer now = layerToDxf(*layer);
        if (now == kept->second.second) return std::nullopt;
        std::vector<DxfGroup> g = record.parsed().groups;
        setGroup(g, 62, QString::number(now.on ? now.color : -now.color));
        const int flags = (record.value(70, QStringLiteral("0")).trimmed().toInt() & ~5) | (now.frozen ? 1 : 0) |
                          (now.locked ? 4 : 0);
        setGroup(g, 70, QString::number(flags));
        return g;
    }

    std::optional<std::vector<DxfGroup>> styleOut(const KeptRecord& record) const {
        const QString name = text(record.value(2));
        const auto kept = origin_.styles.find(name.toUpper());
        if (kept == origin_.styles.end()) return std::nullopt;
        MemoryTextStyles& styles = from_.styleTable();
        for (int i = 0; i < styles.Count(); ++i) {
            auto style = styles.Item(i);
            if (style->Name().compare(name, Qt::CaseInsensitive) != 0) continue;
            const DxfTextStyle now = styleToDxf(*style);
            const DxfTextStyle& was = kept->second.second;
            if (now == was) return std::nullopt;
            std::vector<DxfGroup> g = record.parsed().groups;
            if (now.fontFile != was.fontFile) setGroup(g, 3, encoded(now.fontFile));
            if (now.height != was.height) setGroup(g, 40, numberText(now.height));
            if (now.widthFactor != was.widthFactor) setGroup(g, 41, numberText(now.widthFactor));
            if (now.flags != was.flags)
                setGroup(g, 70, QString::number((record.value(70, QStringLiteral("0")).trimmed().toInt() & ~4) |
                                                (now.flags & 4)));
            return g;
        }
        return std::nullopt;
    }

    std::uint64_t tableHandle(const QString& table) const {
        const auto found = tableHandles_.find(table);
        return found == tableHandles_.end() ? 0 : found->second;
    }

    void recordHead(std::string& out, const char* type, std::uint64_t handle, const char* table,
                    const char* recordClass) const {
        appendGroup(out, 0, QLatin1String(type));
        if (release12_ || !survey_->fileHandles) {
            // A release 12 table entry, or one in a file of records without handles: no
            // owner, no class markers.
            if (survey_->fileHandles) appendGroup(out, 5, handleText(handle));
            return;
        }
        appendGroup(out, 5, handleText(handle));
        appendGroup(out, 330, handleText(tableHandle(QLatin1String(table))));
        appendGroup(out, 100, QStringLiteral("AcDbSymbolTableRecord"));
        appendGroup(out, 100, QLatin1String(recordClass));
    }

    void writeLayer(std::string& out, const DxfLayer& layer, std::uint64_t handle) const {
        recordHead(out, "LAYER", handle, "LAYER", "AcDbLayerTableRecord");
        appendGroup(out, 2, encoded(layer.name));
        appendGroup(out, 70, QString::number((layer.frozen ? 1 : 0) | (layer.locked ? 4 : 0)));
        appendGroup(out, 62, QString::number(layer.on ? layer.color : -layer.color));
        appendGroup(out, 6, encoded(layer.linetype));
        if (!release12_) appendGroup(out, 370, QStringLiteral("-3"));
    }

    void writeStyle(std::string& out, const DxfTextStyle& style, std::uint64_t handle) const {
        recordHead(out, "STYLE", handle, "STYLE", "AcDbTextStyleTableRecord");
        appendGroup(out, 2, encoded(style.name));
        appendGroup(out, 70, QString::number(style.flags));
        appendGroup(out, 40, numberText(style.height));
        appendGroup(out, 41, numberText(style.widthFactor));
        appendGroup(out, 50, QStringLiteral("0"));
        appendGroup(out, 71, QString::number(style.generationFlags));
        appendGroup(out, 42, QStringLiteral("2.5"));
        appendGroup(out, 3, encoded(style.fontFile));
        appendGroup(out, 4, encoded(style.bigFontFile));
    }

    void writeBlockRecord(std::string& out, const NewBlock& block) const {
        recordHead(out, "BLOCK_RECORD", block.record, "BLOCK_RECORD", "AcDbBlockTableRecord");
        appendGroup(out, 2, encoded(block.name));
    }

    void writeBlocks(KeptSink& sink, const KeptSectionView& section) {
        const auto& records = section.records;
        std::size_t block = 0;  // of the file's blocks, in its order
        for (std::size_t i = 0; i < records.size(); ++i) {
            writeUnlinked(sink, records, i, i + 1);
            if (records.kindAt(i) != KeptKind::Block) continue;
            const std::optional<KeptChunks>* content =
                block < survey_->firstOfName.size() ? &blockContent_[static_cast<std::size_t>(survey_->firstOfName[block])] : nullptr;
            ++block;
            std::size_t end = i + 1;
            while (end < records.size() && records.kindAt(end) != KeptKind::EndBlk) ++end;
            if (content && *content) {
                (*content)->writeTo(sink);
            } else {
                // Model space and the active layout hold their entities in ENTITIES; a block the
                // host does not hold keeps what the file gave it.
                writeUnlinked(sink, records, i + 1, end);
            }
            i = end - 1;
        }
        // The bracket records of a block: its handle, its owner, layer 0, its class.
        auto bracket = [&](const char* type, std::uint64_t handle, std::uint64_t record, const char* recordClass) {
            std::string& out = sink.text();
            appendGroup(out, 0, QLatin1String(type));
            if (release12_) {
                if (survey_->fileHandles) appendGroup(out, 5, handleText(handle));
                appendGroup(out, 8, QStringLiteral("0"));
                return;
            }
            appendGroup(out, 5, handleText(handle));
            appendGroup(out, 330, handleText(record));
            appendGroup(out, 100, QStringLiteral("AcDbEntity"));
            appendGroup(out, 8, QStringLiteral("0"));
            appendGroup(out, 100, QLatin1String(recordClass));
        };
        for (const NewBlock& block : newBlocks_) {
            bracket("BLOCK", block.begin, block.record, "AcDbBlockBegin");
            std::string& out = sink.text();
            appendGroup(out, 2, encoded(block.name));
            appendGroup(out, 70, QString::number(block.flags));
            appendGroup(out, 10, numberText(block.base.x));
            appendGroup(out, 20, numberText(block.base.y));
            appendGroup(out, 30, numberText(block.base.z));
            appendGroup(out, 3, encoded(block.name));
            appendGroup(out, 1, QString());
            block.content.writeTo(sink);
            bracket("ENDBLK", block.end, block.record, "AcDbBlockEnd");
        }
    }

    const MemoryDocument& from_;
    const DxfOrigin& origin_;
    std::string_view data_;
    const KeptFileIndex& index_;
    KeptFileView file_;
    DxfTextDecoder decoder_;
    QString codePage_;  // of what the host writes: the file's own
    DxfTextEncoder encoder_;
    std::optional<DimensionBlocks> dimensionBlocks_;  // made when a dimension first needs its graphics
    DxfEntityRereader rereader_;
    bool release12_ = false;
    std::size_t strayBytes_ = 0;
    std::uint64_t next_ = 1;
    std::uint64_t seed_ = 1;  // $HANDSEED as the save writes it
    bool layerTableMissing_ = false, styleTableMissing_ = false;  // until written

    // The file's entity records by handle, in its order (the survey's).
    const KeptSurvey* survey_ = nullptr;  // what the file holds, found once for every save of it
    const std::vector<std::pair<std::uint64_t, KeptSurvey::Span>>* named_ = nullptr;
    std::vector<bool> alive_;  // of named_: an entity the host holds has that handle
    // For each container, by the place of each of its live entities: the place in named_ of
    // the records of one the host left alone (leftAlone), else kNotPlain; all in one list, each
    // container's from its place in plainAt_ (sorted by container).
    static constexpr std::uint32_t kNotPlain = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> plain_;
    std::vector<std::pair<const EntityContainer*, std::size_t>> plainAt_;
    mutable std::size_t lastFound_ = 0;  // in named_, by namedAt
    std::optional<KeptSurvey> ownSurvey_;  // when the drawing's origin has none
    std::map<QString, std::deque<RecordSpan>> unnamed_;   // those without a handle (unnamedKey)
    std::set<QString> gone_;                              // of the file's entities no longer drawn
    std::set<QString> neededLayers_, neededStyles_;  // upper-case names of what entities written or restyled use
    std::map<QString, std::uint64_t> tableHandles_;       // by table name
    std::map<QString, std::uint64_t> blockRecords_;       // by upper-case block name
    std::map<QString, std::uint64_t> layers_;             // by upper-case name
    std::set<QString> styles_;                            // upper-case names the file holds
    std::map<QString, EntityContainer*> layoutBlocks_;    // other layouts, by upper-case block name
    std::vector<std::pair<DxfLayer, std::uint64_t>> newLayers_;
    std::vector<std::pair<DxfTextStyle, std::uint64_t>> newStyles_;
    std::vector<NewBlock> newBlocks_;
    std::vector<DxfBlock> graphics_;  // of dimensions the host added
    std::map<QString, std::vector<geometry::Motion>> blockMotions_;  // by upper-case block name
    std::vector<std::optional<KeptChunks>> blockContent_;           // by the first place of a block's name
    KeptChunks entitiesSection_;
};

}  // namespace

std::vector<QString> saveKept(const MemoryDocument& from, const DxfOrigin& origin, const QByteArray& thumbnail,
                              const QString& path) {
    const std::string_view data(origin.fileBytes.constData(), static_cast<std::size_t>(origin.fileBytes.size()));
    const bool crlf = data.substr(0, data.find('\n') + 1).find('\r') != std::string_view::npos;
    std::optional<KeptFileIndex> ownIndex;
    const KeptFileIndex& index = origin.fileIndex ? *origin.fileIndex : ownIndex.emplace(indexKeptFile(data, QString()));
    KeptWriter writer(from, origin, data, index);
    QSaveFile file(path);
    // Unbuffered: the save sends in large pieces already, and a failing write gives its reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw DxfError(path, QStringLiteral("the file cannot be written (%1)").arg(file.errorString()));
    KeptSink sink(file, crlf);
    const std::vector<QString> notices = writer.run(thumbnail, sink);
    if (!sink.finish()) {
        file.cancelWriting();
        throw DxfError(path, QStringLiteral("the file cannot be written (%1)").arg(sink.failure()));
    }
    const QString reason = desktop::CommitWhole(file);
    if (!reason.isEmpty()) throw DxfError(path, QStringLiteral("the file cannot be saved (%1)").arg(reason));
    return notices;
}

}  // namespace cad::memory
