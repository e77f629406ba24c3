#include "platform/cad/memory/DxfKeptSave.h"

#include "platform/cad/Block.h"
#include "platform/cad/Layers.h"
#include "platform/cad/TextStyles.h"
#include "platform/cad/entities/Attribute.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/memory/DimensionBlocks.h"
#include "platform/cad/memory/DxfOrigin.h"
#include "platform/cad/memory/DxfEntityMapping.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/KeptRecordMerge.h"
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

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace cad::memory {

namespace {

using namespace cad::dxf;

// The records of an entity in the file: its own and those it owns.
struct RecordSpan {
    const std::vector<KeptRecord>* records = nullptr;
    std::size_t first = 0;
    std::size_t count = 0;
    std::vector<KeptRecord> copy() const {
        return {records->begin() + static_cast<std::ptrdiff_t>(first),
                records->begin() + static_cast<std::ptrdiff_t>(first + count)};
    }
};

bool isBlockBracket(const QString& type) { return type == QLatin1String("BLOCK") || type == QLatin1String("ENDBLK"); }

QString numberText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

// A block written anew: one the host added, or the graphics of a dimension it added.
struct NewBlock {
    QString name;
    int flags = 0;
    Point3 base;
    std::uint64_t record = 0;  // BLOCK_RECORD
    std::uint64_t begin = 0;   // BLOCK
    std::uint64_t end = 0;     // ENDBLK
    std::string content;
};

class KeptWriter {
public:
    KeptWriter(const MemoryDocument& from, const DxfOrigin& origin, KeptFile file)
        : from_(from), origin_(origin), file_(std::move(file)), decoder_(version(), origin.header.codePage),
          codePage_(storesUtf8(version()) ? QString() : origin.header.codePage), encoder_(codePage_),
          dimensionBlocks_(from.blockTable()), rereader_(origin.header) {}

    std::optional<KeptSave> run(const QByteArray& thumbnail) {
        release12_ = version().compare(QLatin1String("AC1009"), Qt::CaseInsensitive) <= 0;
        // A file of entities alone (no tables, no handles) is written whole in the host's form.
        if (!file_.section(QStringLiteral("TABLES")) || !file_.section(QStringLiteral("ENTITIES"))) return std::nullopt;
        index();
        if (!layoutsKnown()) return std::nullopt;
        planTables();
        renderContainers();
        if (impossible_) return std::nullopt;
        KeptSave save;
        writeFile(save.data, thumbnail);
        if (impossible_) return std::nullopt;
        strayBytes_ += encoder_.escapedStrayBytes();
        if (strayBytes_ > 0)
            save.notices.push_back(
                QStringLiteral("%1 byte(s) of text that the drawing's code page cannot read were written as \\U+DCxx "
                               "escapes, so that they do not join the characters after them.")
                    .arg(strayBytes_));
        return save;
    }

private:
    QString version() const { return origin_.header.acadVersion; }
    QString text(const QString& kept) const { return decoder_.decode(bytesOf(kept)).trimmed(); }
    QString encoded(const QString& value) const { return keptBytes(encoder_.encode(value)); }
    std::uint64_t take() { return next_++; }

    // ------------------------------------------------------------------ what the file holds

    void index() {
        std::uint64_t highest = origin_.header.handleSeed;
        for (const KeptSection& section : file_.sections) {
            const bool entities = section.name == QLatin1String("ENTITIES") || section.name == QLatin1String("BLOCKS");
            const auto& records = section.records;
            for (std::size_t i = 0; i < records.size(); ++i) {
                const QString handle = records[i].handle();
                if (const auto value = handleValue(handle)) highest = std::max(highest, *value);
                if (section.name == QLatin1String("OBJECTS") && !handle.isEmpty())
                    objects_[handle] = handleValue(handle).value_or(0);
                if (!entities) continue;
                const QString type = records[i].type();
                if (type == QLatin1String("BLOCK")) fileBlocks_.insert(text(records[i].value(2)).toUpper());
                if (isBlockBracket(type) || isOwnedRecordType(type)) continue;
                std::size_t count = 1;
                while (i + count < records.size() && isOwnedRecordType(records[i + count].type())) {
                    const bool end = records[i + count].type() == QLatin1String("SEQEND");
                    ++count;
                    if (end) break;
                }
                if (!handle.isEmpty()) spans_.emplace(handle, RecordSpan{&records, i, count});
            }
            if (section.name != QLatin1String("TABLES")) continue;
            QString table;
            for (const KeptRecord& record : records) {
                const QString type = record.type();
                if (type == QLatin1String("TABLE")) {
                    table = text(record.value(2)).toUpper();
                    tableHandles_[table] = handleValue(record.handle()).value_or(0);
                } else if (type == QLatin1String("BLOCK_RECORD")) {
                    blockRecords_[text(record.value(2)).toUpper()] = handleValue(record.handle()).value_or(0);
                } else if (type == QLatin1String("LAYER")) {
                    layers_[text(record.value(2)).toUpper()] = handleValue(record.handle()).value_or(0);
                } else if (type == QLatin1String("STYLE")) {
                    styles_.insert(text(record.value(2)).toUpper());
                }
            }
        }
        for (const auto& layout : from_.layouts())
            for (const EntityPtr& e : layout.space->entities()) highest = std::max(highest, handleOf(*e));
        MemoryBlocks& blocks = from_.blockTable();
        for (int i = 0; i < blocks.Count(); ++i)
            if (EntityContainer* block = blocks.find(blocks.Item(i)->Name()))
                for (const EntityPtr& e : block->entities()) highest = std::max(highest, handleOf(*e));
        next_ = highest + 1;
    }

    static std::uint64_t handleOf(const Entity& entity) {
        std::uint64_t highest = handleValue(entity.handleText()).value_or(0);
        if (const auto* reference = dynamic_cast<const BlockReference*>(&entity))
            for (const auto& attribute : reference->attributes())
                highest = std::max(highest, handleValue(attribute->handleText()).value_or(0));
        return highest;
    }

    // The paper-space layouts beyond the active one, by the name of their block in the file.
    bool layoutsKnown() {
        std::map<std::uint64_t, QString> layoutOfRecord;  // block record handle -> layout name
        if (const KeptSection* objects = file_.section(QStringLiteral("OBJECTS")))
            for (const KeptRecord& record : objects->records)
                if (const auto pointers = ownerPointers(record);
                    record.type() == QLatin1String("LAYOUT") && pointers.size() > 1)
                    layoutOfRecord[handleValue(pointers.back()).value_or(0)] = text(record.value(1)).toUpper();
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

    // ------------------------------------------------------------------ tables

    void planTables() {
        MemoryLayers& layers = from_.layerTable();
        for (int i = 0; i < layers.Count(); ++i) {
            auto layer = layers.Item(i);
            const QString name = layer->Name().toUpper();
            if (!layers_.count(name)) {
                newLayers_.push_back({layerToDxf(*layer), take()});
                layers_[name] = newLayers_.back().second;
            }
        }
        MemoryTextStyles& styles = from_.styleTable();
        for (int i = 0; i < styles.Count(); ++i) {
            auto style = styles.Item(i);
            if (!styles_.count(style->Name().toUpper())) {
                newStyles_.push_back({styleToDxf(*style), take()});
                styles_.insert(style->Name().toUpper());
            }
        }
        MemoryBlocks& blocks = from_.blockTable();
        for (int i = 0; i < blocks.Count(); ++i) {
            auto block = blocks.Item(i);
            if (block->IsLayout() || fileBlocks_.count(block->Name().toUpper())) continue;
            NewBlock made;
            made.name = block->Name();
            made.base = block->Origin();
            made.flags = made.name.startsWith(QLatin1Char('*')) ? 1 : 0;
            addBlock(std::move(made));
        }
        if (release12_ && !newBlocks_.empty()) impossible_ = true;
        if ((!newLayers_.empty() && !tableHandles_.count(QStringLiteral("LAYER"))) ||
            (!newStyles_.empty() && !tableHandles_.count(QStringLiteral("STYLE"))) ||
            (!newBlocks_.empty() && !tableHandles_.count(QStringLiteral("BLOCK_RECORD"))))
            impossible_ = true;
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

    // ------------------------------------------------------------------ entities

    void renderContainers() {
        const auto& layouts = from_.layouts();
        // Dimensions that moved take their own blocks' content with them: that is known before
        // the blocks are written.
        for (const auto& layout : layouts) noteDimensionMotions(*layout.space);
        MemoryBlocks& blocks = from_.blockTable();
        for (int i = 0; i < blocks.Count(); ++i)
            if (EntityContainer* block = blocks.find(blocks.Item(i)->Name()); block && !block->layout())
                noteDimensionMotions(*block);

        const std::uint64_t model = blockRecordOf(QStringLiteral("*Model_Space"));
        const std::uint64_t paper = blockRecordOf(QStringLiteral("*Paper_Space"));
        render(*layouts[0].space, model, false, entitiesSection_);
        if (layouts.size() > 1) render(*layouts[1].space, paper, true, entitiesSection_);
        for (const auto& [name, space] : layoutBlocks_) render(*space, blockRecordOf(name), false, blockContent_[name]);
        for (int i = 0; i < blocks.Count(); ++i) {
            EntityContainer* block = blocks.find(blocks.Item(i)->Name());
            if (!block || block->layout()) continue;
            const QString name = block->name().toUpper();
            const auto made = std::find_if(newBlocks_.begin(), newBlocks_.end(),
                                           [&](const NewBlock& b) { return b.name.toUpper() == name; });
            if (made != newBlocks_.end()) {
                // By its place: rendering may add blocks (a dimension's graphics) and move it.
                const auto at = static_cast<std::size_t>(made - newBlocks_.begin());
                std::string content;
                render(*block, made->record, false, content);
                newBlocks_[at].content = std::move(content);
            } else {
                std::string content;
                render(*block, blockRecordOf(name), false, content);
                blockContent_[name] = std::move(content);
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
            for (const DxfEntity& entity : graphics_[i].entities) writeFresh(entity, block.record, block.content);
        }
    }

    void noteDimensionMotions(const EntityContainer& container) {
        for (const EntityPtr& e : container.entities()) {
            const geometry::Motion* motion = e->motion();
            if (!motion || motion->identity()) continue;
            const RecordSpan* span = spanOf(*e);
            if (!span) continue;
            const KeptRecord& record = (*span->records)[span->first];
            const QString type = record.type();
            if (type != QLatin1String("DIMENSION") && type != QLatin1String("ARC_DIMENSION") &&
                type != QLatin1String("LARGE_RADIAL_DIMENSION"))
                continue;
            const QString block = text(record.value(2)).toUpper();
            if (!block.isEmpty()) blockMotions_[block].push_back(*motion);
        }
    }

    const RecordSpan* spanOf(const Entity& entity) const {
        const auto found = spans_.find(entity.handleText());
        if (found == spans_.end()) return nullptr;
        const KeptRecord& record = (*found->second.records)[found->second.first];
        return record.type() == entity.dxfType().toUpper() ? &found->second : nullptr;
    }

    void render(const EntityContainer& container, std::uint64_t owner, bool paper, std::string& out) {
        // Every entity of a dimension's own block moves with the dimension, once.
        const geometry::Motion* blockMotion = nullptr;
        const auto moved = blockMotions_.find(container.name().toUpper());
        if (moved != blockMotions_.end() && moved->second.size() == 1) blockMotion = &moved->second.front();
        for (const EntityPtr& e : container.entities()) {
            if (e->isErased()) continue;
            if (const RecordSpan* span = spanOf(*e))
                writeKept(*e, *span, blockMotion, owner, paper, out);
            else
                writeHostForm(*e, owner, paper, out);
        }
    }

    void writeKept(const Entity& entity, const RecordSpan& span, const geometry::Motion* blockMotion,
                   std::uint64_t owner, bool paper, std::string& out) {
        const geometry::Motion* motion = entity.motion();
        geometry::Motion both = blockMotion ? *blockMotion : geometry::Motion{};
        if (motion) {
            // The block's move first, then the entity's own.
            both.angle += motion->angle;
            both.shift = motion->place(both.shift);
        }
        const auto* reference = dynamic_cast<const BlockReference*>(&entity);
        bool reshaped = entity.reshaped();
        if (reference)
            for (const auto& attribute : reference->attributes()) reshaped = reshaped || attribute->reshaped();
        const KeptRecord& head = (*span.records)[span.first];
        if (!reshaped && both.identity() && !restyled(entity, head, reference, span) && !lacksGraphics(head)) {
            for (std::size_t i = 0; i < span.count; ++i) {
                appendGroups(out, (*span.records)[span.first + i].groups);
                written_.insert((*span.records)[span.first + i].handle());
            }
            return;
        }
        std::vector<KeptRecord> records = span.copy();
        moveRecords(records, both);
        if (reshaped) {
            if (!mergeHostChanges(entity, span, records)) {
                // Its records changed in number (attributes added, vertices of a polyline): the
                // host's form, with the handle it has.
                writeHostForm(entity, owner, paper, out);
                return;
            }
        } else {
            restyle(records.front(), entity);
            if (reference)
                for (KeptRecord& record : records)
                    if (record.type() == QLatin1String("ATTRIB"))
                        for (const auto& attribute : reference->attributes())
                            if (attribute->handleText() == record.handle()) restyle(record, *attribute);
        }
        giveMissingGraphics(entity, records.front());
        for (const KeptRecord& record : records) {
            appendGroups(out, record.groups);
            written_.insert(record.handle());
        }
    }

    // A dimension that names a block its file lacks is given one with its graphics.
    void giveMissingGraphics(const Entity& entity, KeptRecord& record) {
        const QString type = record.type();
        if (type != QLatin1String("DIMENSION")) return;
        const QString block = text(record.value(2));
        if (!block.isEmpty() && fileBlocks_.count(block.toUpper())) return;
        DxfEntity form = entityToDxf(entity);
        const std::size_t before = graphics_.size();
        dimensionBlocks_.give(entity, form, graphics_);
        const auto* dimension = std::get_if<DxfDimension>(&form.geometry);
        if (!dimension || graphics_.size() == before) return;
        setGroup(record.groups, 2, encoded(dimension->blockName));
    }

    bool lacksGraphics(const KeptRecord& record) const {
        if (record.type() != QLatin1String("DIMENSION")) return false;
        const QString block = text(record.value(2));
        return block.isEmpty() || !fileBlocks_.count(block.toUpper());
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

    bool restyled(const Entity& e, const KeptRecord& record, const BlockReference* reference, const RecordSpan& span) const {
        if (commonDiffers(e, record)) return true;
        if (!reference) return false;
        for (std::size_t i = 1; i < span.count; ++i) {
            const KeptRecord& owned = (*span.records)[span.first + i];
            if (owned.type() != QLatin1String("ATTRIB")) continue;
            for (const auto& attribute : reference->attributes())
                if (attribute->handleText() == owned.handle() && commonDiffers(*attribute, owned)) return true;
        }
        return false;
    }

    // Puts the entity's common properties into its record where they differ; a new colour
    // number takes the true colour away.
    void restyle(KeptRecord& record, const Entity& e) const {
        const Common c = commonOf(record);
        auto& g = record.groups;
        if (c.layer.compare(e.layerName(), Qt::CaseInsensitive) != 0) setGroup(g, 8, encoded(e.layerName()));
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

    // Puts what the host changed of the entity into its records: the difference between the
    // host's form of the entity as read and as it stands now. False when that changes how many
    // records it has.
    bool mergeHostChanges(const Entity& entity, const RecordSpan& span, std::vector<KeptRecord>& records) {
        if (dynamic_cast<const AttributeDefinition*>(&entity)) return false;
        std::string original;
        for (std::size_t i = 0; i < span.count; ++i) appendGroups(original, (*span.records)[span.first + i].groups);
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
        for (std::size_t i = 0; i < records.size(); ++i) mergeRecordChanges(records[i], was[i], is[i], release12_);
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
    void writeHostForm(const Entity& entity, std::uint64_t owner, bool paper, std::string& out) {
        if (release12_) {
            impossible_ = true;
            return;
        }
        written_.insert(entity.handleText());
        if (const auto* definition = dynamic_cast<const AttributeDefinition*>(&entity)) {
            writeFreshDefinition(attributeDefinitionToDxf(*definition), owner, out);
            return;
        }
        DxfEntity form = entityToDxf(entity);
        form.common.handle = entity.handleText();
        if (const auto* insert = std::get_if<DxfInsert>(&form.geometry))
            for (const DxfAttribute& attribute : insert->attributes) written_.insert(attribute.common.handle);
        form.common.paperSpace = paper;
        dimensionBlocks_.give(entity, form, graphics_);
        writeFresh(form, owner, out);
    }

    void prepare(DxfEntityWriter& writer, std::uint64_t owner) const {
        writer.setOwner(owner);
        writer.setObjectHandles(&objects_);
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
        out += output.content();
    }

    void writeFresh(const DxfEntity& form, std::uint64_t owner, std::string& out) {
        writeFreshWith(owner, out, [&](DxfEntityWriter& writer) { writer.write(form); });
    }

    void writeFreshDefinition(const DxfAttributeDefinition& definition, std::uint64_t owner, std::string& out) {
        writeFreshWith(owner, out, [&](DxfEntityWriter& writer) { writer.writeAttributeDefinition(definition); });
    }

    // ------------------------------------------------------------------ the file

    void writeFile(std::string& out, const QByteArray& thumbnail) {
        bool thumbnailWritten = false;
        for (const KeptSection& section : file_.sections) {
            if (section.name == QLatin1String("THUMBNAILIMAGE")) {
                // The old preview shows the drawing as it was.
                if (!thumbnail.isEmpty()) writeThumbnail(out, thumbnail);
                thumbnailWritten = true;
                continue;
            }
            appendGroup(out, 0, QStringLiteral("SECTION"));
            appendGroup(out, 2, section.name);
            if (section.name == QLatin1String("HEADER")) {
                appendGroups(out, headerOut(section.head));
            } else {
                appendGroups(out, section.head);
            }
            if (section.name == QLatin1String("TABLES"))
                writeTables(out, section);
            else if (section.name == QLatin1String("BLOCKS"))
                writeBlocks(out, section);
            else if (section.name == QLatin1String("ENTITIES"))
                out += entitiesSection_;
            else if (section.name == QLatin1String("OBJECTS"))
                writeObjects(out, section);
            else
                for (const KeptRecord& record : section.records) appendGroups(out, record.groups);
            appendGroup(out, 0, QStringLiteral("ENDSEC"));
            if (section.name == QLatin1String("OBJECTS") && !thumbnailWritten && !thumbnail.isEmpty()) {
                writeThumbnail(out, thumbnail);
                thumbnailWritten = true;
            }
        }
        if (!thumbnailWritten && !thumbnail.isEmpty()) writeThumbnail(out, thumbnail);
        appendGroup(out, 0, QStringLiteral("EOF"));
    }

    // The file's objects, less those that belonged to entities no longer in the drawing (their
    // extension dictionaries, an image's reactor), and without pointers at such entities (a draw
    // order table's entries, a group's members, a reactor list's).
    void writeObjects(std::string& out, const KeptSection& section) const {
        std::set<QString> gone;
        for (const auto& [handle, span] : spans_)
            for (std::size_t i = 0; i < span.count; ++i)
                if (const QString h = (*span.records)[span.first + i].handle(); !written_.count(h)) gone.insert(h);
        if (gone.empty()) {
            for (const KeptRecord& record : section.records) appendGroups(out, record.groups);
            return;
        }
        // An object owned by one that is gone goes too, however deep.
        std::vector<bool> dropped(section.records.size(), false);
        for (bool more = true; more;) {
            more = false;
            for (std::size_t i = 0; i < section.records.size(); ++i)
                if (const auto owners = ownerPointers(section.records[i]);
                    !dropped[i] && !owners.empty() && gone.count(owners.front())) {
                    dropped[i] = more = true;
                    gone.insert(section.records[i].handle());
                }
        }
        for (std::size_t i = 0; i < section.records.size(); ++i) {
            if (dropped[i]) continue;
            const auto& g = section.records[i].groups;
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
            appendGroups(out, kept);
        }
    }

    // The handles a record's 330 groups name outside an application's list (its reactors): its
    // owner first, then (a layout's) its block record.
    static std::vector<QString> ownerPointers(const KeptRecord& record) {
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
        setVariable(head, QStringLiteral("$HANDSEED"), 5, QString::number(next_, 16).toUpper(), nullptr, QString());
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

    void writeTables(std::string& out, const KeptSection& section) {
        QString table;
        for (const KeptRecord& record : section.records) {
            const QString type = record.type();
            if (type == QLatin1String("TABLE")) table = text(record.value(2)).toUpper();
            if (type == QLatin1String("ENDTAB")) {
                if (table == QLatin1String("LAYER"))
                    for (const auto& [layer, handle] : newLayers_) writeLayer(out, layer, handle);
                if (table == QLatin1String("STYLE"))
                    for (const auto& [style, handle] : newStyles_) writeStyle(out, style, handle);
                if (table == QLatin1String("BLOCK_RECORD"))
                    for (const NewBlock& block : newBlocks_) writeBlockRecord(out, block);
            }
            if (type == QLatin1String("LAYER"))
                appendGroups(out, layerOut(record));
            else if (type == QLatin1String("STYLE"))
                appendGroups(out, styleOut(record));
            else
                appendGroups(out, record.groups);
        }
    }

    std::vector<DxfGroup> layerOut(const KeptRecord& record) const {
        std::vector<DxfGroup> g = record.groups;
        const QString name = text(record.value(2));
        const auto kept = origin_.layers.find(name.toUpper());
        auto layer = from_.layerTable().find(name);
        if (kept == origin_.layers.end() || !layer) return g;
        const DxfLayer now = layerToDxf(*layer);
        if (now == kept->second.second) return g;
        setGroup(g, 62, QString::number(now.on ? now.color : -now.color));
        const int flags = (record.value(70, QStringLiteral("0")).trimmed().toInt() & ~5) | (now.frozen ? 1 : 0) |
                          (now.locked ? 4 : 0);
        setGroup(g, 70, QString::number(flags));
        return g;
    }

    std::vector<DxfGroup> styleOut(const KeptRecord& record) const {
        std::vector<DxfGroup> g = record.groups;
        const QString name = text(record.value(2));
        const auto kept = origin_.styles.find(name.toUpper());
        if (kept == origin_.styles.end()) return g;
        MemoryTextStyles& styles = from_.styleTable();
        for (int i = 0; i < styles.Count(); ++i) {
            auto style = styles.Item(i);
            if (style->Name().compare(name, Qt::CaseInsensitive) != 0) continue;
            const DxfTextStyle now = styleToDxf(*style);
            const DxfTextStyle& was = kept->second.second;
            if (now == was) return g;
            if (now.fontFile != was.fontFile) setGroup(g, 3, encoded(now.fontFile));
            if (now.height != was.height) setGroup(g, 40, numberText(now.height));
            if (now.widthFactor != was.widthFactor) setGroup(g, 41, numberText(now.widthFactor));
            if (now.flags != was.flags)
                setGroup(g, 70, QString::number((record.value(70, QStringLiteral("0")).trimmed().toInt() & ~4) |
                                                (now.flags & 4)));
            return g;
        }
        return g;
    }

    std::uint64_t tableHandle(const QString& table) const {
        const auto found = tableHandles_.find(table);
        return found == tableHandles_.end() ? 0 : found->second;
    }

    void recordHead(std::string& out, const char* type, std::uint64_t handle, const char* table,
                    const char* recordClass) const {
        appendGroup(out, 0, QLatin1String(type));
        if (release12_) {
            // A release 12 table entry: no owner, no class markers.
            if (tableHandle(QLatin1String(table)) != 0) appendGroup(out, 5, handleText(handle));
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

    void writeBlocks(std::string& out, const KeptSection& section) {
        const auto& records = section.records;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].type() != QLatin1String("BLOCK")) {
                appendGroups(out, records[i].groups);
                continue;
            }
            appendGroups(out, records[i].groups);
            const QString name = text(records[i].value(2)).toUpper();
            const auto content = blockContent_.find(name);
            std::size_t end = i + 1;
            while (end < records.size() && records[end].type() != QLatin1String("ENDBLK")) ++end;
            if (content != blockContent_.end()) {
                out += content->second;
            } else {
                // Model space and the active layout hold their entities in ENTITIES; a block the
                // host does not hold keeps what the file gave it.
                for (std::size_t k = i + 1; k < end; ++k) appendGroups(out, records[k].groups);
            }
            i = end - 1;
        }
        // The bracket records of a block: its handle, its owner, layer 0, its class.
        auto bracket = [&out](const char* type, std::uint64_t handle, std::uint64_t record, const char* recordClass) {
            appendGroup(out, 0, QLatin1String(type));
            appendGroup(out, 5, handleText(handle));
            appendGroup(out, 330, handleText(record));
            appendGroup(out, 100, QStringLiteral("AcDbEntity"));
            appendGroup(out, 8, QStringLiteral("0"));
            appendGroup(out, 100, QLatin1String(recordClass));
        };
        for (const NewBlock& block : newBlocks_) {
            bracket("BLOCK", block.begin, block.record, "AcDbBlockBegin");
            appendGroup(out, 2, encoded(block.name));
            appendGroup(out, 70, QString::number(block.flags));
            appendGroup(out, 10, numberText(block.base.x));
            appendGroup(out, 20, numberText(block.base.y));
            appendGroup(out, 30, numberText(block.base.z));
            appendGroup(out, 3, encoded(block.name));
            appendGroup(out, 1, QString());
            out += block.content;
            bracket("ENDBLK", block.end, block.record, "AcDbBlockEnd");
        }
    }

    const MemoryDocument& from_;
    const DxfOrigin& origin_;
    KeptFile file_;
    DxfTextDecoder decoder_;
    QString codePage_;  // of what the host writes: "" writes \U+ escapes (files in UTF-8)
    DxfTextEncoder encoder_;
    DimensionBlocks dimensionBlocks_;
    DxfEntityRereader rereader_;
    bool release12_ = false;
    bool impossible_ = false;
    std::size_t strayBytes_ = 0;
    std::uint64_t next_ = 1;

    std::map<QString, RecordSpan> spans_;                 // entity records by handle
    std::set<QString> written_;                           // handles of the file's records written
    std::map<QString, std::uint64_t> objects_;            // the file's objects: they keep their handles
    std::map<QString, std::uint64_t> tableHandles_;       // by table name
    std::map<QString, std::uint64_t> blockRecords_;       // by upper-case block name
    std::map<QString, std::uint64_t> layers_;             // by upper-case name
    std::set<QString> styles_;                            // upper-case names the file holds
    std::set<QString> fileBlocks_;                        // upper-case names of the file's blocks
    std::map<QString, EntityContainer*> layoutBlocks_;    // other layouts, by upper-case block name
    std::vector<std::pair<DxfLayer, std::uint64_t>> newLayers_;
    std::vector<std::pair<DxfTextStyle, std::uint64_t>> newStyles_;
    std::vector<NewBlock> newBlocks_;
    std::vector<DxfBlock> graphics_;  // of dimensions the host added
    std::map<QString, std::vector<geometry::Motion>> blockMotions_;  // by upper-case block name
    std::map<QString, std::string> blockContent_;                    // by upper-case block name
    std::string entitiesSection_;
};

}  // namespace

std::optional<KeptSave> keptSaveOf(const MemoryDocument& from, const DxfOrigin& origin, const QByteArray& thumbnail) {
    if (origin.fileBytes.isEmpty()) return std::nullopt;
    const std::string_view data(origin.fileBytes.constData(), static_cast<std::size_t>(origin.fileBytes.size()));
    KeptWriter writer(from, origin, readKeptFile(data, QString()));
    return writer.run(thumbnail);
}

}  // namespace cad::memory
