#include "platform/cad/memory/dxf/DxfReader.h"

#include "platform/cad/memory/dxf/DxfDrawOrder.h"
#include "platform/cad/memory/dxf/DxfEntityDecoder.h"
#include "platform/cad/memory/dxf/DxfError.h"
#include "platform/cad/memory/dxf/DxfLayouts.h"
#include "platform/cad/memory/dxf/DxfRecord.h"
#include "platform/cad/memory/dxf/DxfScanner.h"
#include "platform/cad/memory/dxf/DxfTextCodec.h"
#include "platform/cad/memory/dxf/DxfUnits.h"

#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>
#include <new>

namespace cad::dxf {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

bool isTableKeptAsRead(std::string_view table) {
    return table == "VPORT" || table == "VIEW" || table == "UCS" || table == "APPID" || table == "DIMSTYLE";
}

// Groups between "102 {NAME" and "102 }" belong to other objects (reactors, dictionaries).
class ReactorSkip {
public:
    bool skip(const DxfRawGroup& group) {
        if (group.code == 102) {
            inside_ = !group.value.empty() && group.value.front() == '{';
            return true;
        }
        return inside_;
    }

private:
    bool inside_ = false;
};

// Records from the scanner, one "0" group ahead.
class RecordReader : public DxfRecordStream {
public:
    explicit RecordReader(DxfScanner& scanner) : scanner_(scanner) {}

    std::optional<std::string_view> peekType() override {
        if (!fill()) return std::nullopt;
        return trimmed(pending_.value);
    }

    bool read(DxfRecord& record) override {
        if (!fill()) return false;
        record.type = trimmed(pending_.value);
        record.line = pending_.line;
        lastOffset_ = pending_.offset;
        record.groups.clear();
        hasPending_ = false;
        if (record.type == "EOF") {
            // What follows the end marker (text, the DOS end-of-file byte) is not the drawing's.
            ended_ = true;
            return true;
        }
        DxfRawGroup group;
        while (scanner_.next(group)) {
            if (group.code == 0) {
                pending_ = group;
                hasPending_ = true;
                return true;
            }
            record.groups.push_back(group);
        }
        ended_ = true;
        return true;
    }

    const QString& fileName() const override { return scanner_.fileName(); }

    // Where the next record begins in the data (its end when there is none).
    std::size_t nextOffset() { return fill() ? pending_.offset : scanner_.size(); }
    // Where the record read last began.
    std::size_t lastOffset() const { return lastOffset_; }

    // The first group of a DXF file opens a section.
    void checkStart() {
        if (!fill() || pending_.code != 0 || trimmed(pending_.value) != "SECTION")
            throw DxfError(scanner_.fileName(), QStringLiteral("not a DXF file (it does not begin with a section)"));
    }

private:
    bool fill() {
        if (!hasPending_ && !ended_) {
            hasPending_ = scanner_.next(pending_);
            ended_ = !hasPending_;
        }
        return hasPending_;
    }

    DxfScanner& scanner_;
    DxfRawGroup pending_;
    bool hasPending_ = false;
    bool ended_ = false;
    std::size_t lastOffset_ = 0;
};

class Parser {
public:
    Parser(std::string_view data, const QString& fileName, DxfEntitySink* sink)
        : data_(data), scanner_(data, fileName), records_(scanner_), fileName_(fileName), sink_(sink) {}

    DxfDrawing parse() {
        records_.checkStart();
        DxfRecord record;
        while (records_.read(record)) {
            if (record.type == "EOF") {
                finish();
                return std::move(drawing_);
            }
            if (record.type != "SECTION")
                throw DxfError(fileName_,
                               QStringLiteral("a section was expected, found '%1'").arg(shownInMessage(record.type)),
                               record.line);
            const std::string_view name =
                record.groups.empty() ? std::string_view() : trimmed(record.groups.front().value);
            if (name == "HEADER") {
                readHeader(record);
                expectSectionEnd(name);
            } else {
                ensureDecoder();
                if (name == "TABLES")
                    readTables();
                else if (name == "BLOCKS")
                    readBlocks();
                else if (name == "ENTITIES" && sink_)
                    handOnEntities();
                else if (name == "ENTITIES")
                    readEntities(drawing_.entities, name);
                else if (name == "OBJECTS")
                    readObjects();
                else if (name == "CLASSES")
                    readClasses();
                else
                    skipSection(name);
            }
        }
        throw DxfError(fileName_, QStringLiteral("the file ends before its end marker (it is cut short)"),
                       scanner_.line());
    }

private:
    [[noreturn]] void cutShort(std::string_view section) const {
        throw DxfError(fileName_,
                       QStringLiteral("the file ends inside the %1 section (it is cut short)").arg(latin1(section)),
                       scanner_.line());
    }

    void expectSectionEnd(std::string_view section) {
        DxfRecord record;
        if (!records_.read(record)) cutShort(section);
        if (record.type != "ENDSEC")
            throw DxfError(fileName_,
                           QStringLiteral("the %1 section does not end where it should").arg(latin1(section)),
                           record.line);
    }

    // Record fields are views of the file's data, so `section` outlives the record it came from.
    void skipSection(std::string_view section) {
        DxfRecord record;
        for (;;) {
            if (!records_.read(record)) cutShort(section);
            if (record.type == "ENDSEC") return;
        }
    }

    static bool isHeldVariable(std::string_view name) {
        for (const char* held :
             {"$ACADVER", "$DWGCODEPAGE", "$TEXTSTYLE", "$CLAYER", "$DIMSCALE", "$INSUNITS", "$HANDSEED"})
            if (name == held) return true;
        return false;
    }

    void readHeader(const DxfRecord& record) {
        std::string_view variable;
        for (std::size_t i = 1; i < record.groups.size(); ++i) {
            const DxfRawGroup& group = record.groups[i];
            if (group.code == 9) {
                variable = trimmed(group.value);
                if (!isHeldVariable(variable)) otherVariables_.push_back({variable, {}});
                continue;
            }
            if (!isHeldVariable(variable)) {
                if (!otherVariables_.empty() && !isReferenceCode(group.code))
                    otherVariables_.back().second.push_back(group);
                continue;
            }
            if (variable == "$ACADVER" && group.code == 1)
                acadVersion_ = group.value;
            else if (variable == "$DWGCODEPAGE" && group.code == 3)
                codePage_ = group.value;
            else if (variable == "$TEXTSTYLE" && group.code == 7)
                textStyle_ = group.value;
            else if (variable == "$CLAYER" && group.code == 8)
                currentLayer_ = group.value;
            else if (variable == "$DIMSCALE" && group.code == 40)
                drawing_.header.dimScale = toNumber(group, fileName_);
            else if (variable == "$INSUNITS" && group.code == 70)
                drawing_.header.insUnits = toInteger(group, fileName_);
            else if (variable == "$HANDSEED" && group.code == 5)
                drawing_.header.handleSeed = handleValue(normalizedHandle(group.value)).value_or(0);
        }
    }

    void ensureDecoder() {
        if (decoder_) return;
        const QString version = latin1(trimmed(acadVersion_)).toUpper();
        QString codePage = latin1(trimmed(codePage_));
        if (codePage.isEmpty() && !storesUtf8(version)) {
            codePage = assumedCodePage(data_);
            drawing_.header.codePageAssumed = true;
        }
        text_ = std::make_unique<DxfTextDecoder>(version, codePage);
        decoder_ = std::make_unique<DxfEntityDecoder>(*text_, fileName_);
        if (!version.isEmpty()) drawing_.header.acadVersion = version;
        if (!codePage.isEmpty()) drawing_.header.codePage = codePage;
        if (!textStyle_.empty()) drawing_.header.textStyle = text_->decode(textStyle_);
        if (!currentLayer_.empty()) drawing_.header.currentLayer = text_->decode(currentLayer_);
        for (const auto& [name, groups] : otherVariables_) {
            if (groups.empty()) continue;
            DxfHeader::Variable variable{latin1(name), {}};
            for (const auto& group : groups) variable.groups.push_back({group.code, decoder_->text(group)});
            drawing_.header.others.push_back(std::move(variable));
        }
    }

    void readTables() {
        DxfRecord record;
        std::string_view table;
        for (;;) {
            if (!records_.read(record)) cutShort("TABLES");
            if (record.type == "ENDSEC") {
                nameTableReferences();
                return;
            }
            if (record.type == "TABLE") {
                table = record.groups.empty() ? std::string_view() : trimmed(record.groups.front().value);
            } else if (record.type == "ENDTAB") {
                table = {};
            } else if (table == "LAYER" && record.type == "LAYER") {
                noteHandle(record, layerNames_);
                drawing_.layers.push_back(readLayer(record));
            } else if (table == "STYLE" && record.type == "STYLE") {
                drawing_.textStyles.push_back(readTextStyle(record));
            } else if (table == "LTYPE" && record.type == "LTYPE") {
                DxfLinetype linetype = readLinetype(record);
                const QString folded = linetype.name.toCaseFolded();
                if (folded != QLatin1String("bylayer") && folded != QLatin1String("byblock"))
                    drawing_.linetypes.push_back(std::move(linetype));
            } else if (table == "BLOCK_RECORD" && record.type == "BLOCK_RECORD") {
                readBlockRecord(record);
            } else if (isTableKeptAsRead(table) && record.type == table) {
                if (drawing_.tables.empty() || drawing_.tables.back().type != latin1(table))
                    drawing_.tables.push_back({latin1(table), {}});
                drawing_.tables.back().entries.push_back(readTableEntry(record));
            }
        }
    }

    // What a handle in a record points at: "STYLE" or "BLOCK_RECORD" entries by name.
    void noteHandle(const DxfRecord& record, std::map<QString, QString>& names) {
        QString handle, name;
        for (const auto& group : record.groups) {
            if (group.code == 5 || group.code == 105) handle = normalizedHandle(group.value);
            if (group.code == 2 && name.isEmpty()) name = decoder_->text(group);
        }
        if (!handle.isEmpty()) names[handle] = name;
    }

    void readBlockRecord(const DxfRecord& record) { noteHandle(record, blockRecordNames_); }

    // Entries the host does not model keep their values; the arrow blocks and text style
    // a dimension style points at are kept by name.
    DxfTableEntry readTableEntry(const DxfRecord& record) {
        DxfTableEntry entry;
        ReactorSkip reactors;
        for (const auto& group : record.groups) {
            if (reactors.skip(group)) continue;
            if (group.code == 2)
                entry.name = decoder_->text(group);
            else if (group.code == 70)
                entry.flags = toInteger(group, fileName_);
            else if (group.code >= 340 && group.code <= 344 && record.type == "DIMSTYLE")
                entry.groups.push_back({group.code, normalizedHandle(group.value)});
            else if (group.code != 100 && !isReferenceCode(group.code))
                entry.groups.push_back({group.code, decoder_->text(group)});
        }
        return entry;
    }

    // Handles in linetypes and dimension styles become the names of what they point at, once
    // every table has been read.
    void nameTableReferences() {
        for (auto& linetype : drawing_.linetypes) {
            std::vector<DxfGroup> kept;
            for (auto& group : linetype.elements) {
                if (group.code == 340) {
                    const auto found = styleNames_.find(group.value);
                    if (found == styleNames_.end()) continue;
                    group.value = found->second;
                }
                kept.push_back(std::move(group));
            }
            linetype.elements = std::move(kept);
        }
        for (auto& table : drawing_.tables) {
            if (table.type != QLatin1String("DIMSTYLE")) continue;
            for (auto& entry : table.entries) {
                std::vector<DxfGroup> kept;
                for (auto& group : entry.groups) {
                    if (group.code >= 340 && group.code <= 344) {
                        const auto& names = group.code == 340 ? styleNames_ : blockRecordNames_;
                        const auto found = names.find(group.value);
                        if (found == names.end() || found->second.isEmpty()) continue;
                        group.value = found->second;
                    }
                    kept.push_back(std::move(group));
                }
                entry.groups = std::move(kept);
            }
        }
    }

    // Groups of a table entry beyond what the host models, without handles and markers.
    void keepExtra(const DxfRawGroup& group, std::vector<DxfGroup>& extra) {
        if (group.code != 100 && group.code != 102 && !isReferenceCode(group.code))
            extra.push_back({group.code, decoder_->text(group)});
    }

    DxfLayer readLayer(const DxfRecord& record) {
        DxfLayer layer;
        ReactorSkip reactors;
        for (const auto& group : record.groups) {
            if (reactors.skip(group)) continue;
            switch (group.code) {
            case 2: layer.name = decoder_->text(group); break;
            case 6: layer.linetype = decoder_->name(group); break;
            case 62: {
                const int color = toInteger(group, fileName_);
                layer.on = color >= 0;
                layer.color = color < 0 ? -color : color;
                break;
            }
            case 70: {
                const int flags = toInteger(group, fileName_);
                layer.frozen = (flags & 1) != 0;
                layer.locked = (flags & 4) != 0;
                break;
            }
            default: keepExtra(group, layer.extra); break;
            }
        }
        // A name of blanks is a name: other readers keep it, and so does the host.
        if (layer.name.isEmpty()) throw DxfError(fileName_, QStringLiteral("a layer has no name"), record.line);
        return layer;
    }

    DxfTextStyle readTextStyle(const DxfRecord& record) {
        noteHandle(record, styleNames_);
        DxfTextStyle style;
        ReactorSkip reactors;
        for (const auto& group : record.groups) {
            if (reactors.skip(group)) continue;
            switch (group.code) {
            case 2: style.name = decoder_->text(group); break;
            case 3: style.fontFile = decoder_->text(group); break;
            case 4: style.bigFontFile = decoder_->text(group); break;
            case 40: style.height = toNumber(group, fileName_); break;
            case 41: style.widthFactor = toNumber(group, fileName_); break;
            case 50: style.obliqueAngle = radiansFromDegrees(toNumber(group, fileName_)); break;
            case 70: style.flags = toInteger(group, fileName_); break;
            case 71: style.generationFlags = toInteger(group, fileName_); break;
            case 42: break;  // the last height used: the writer puts its own
            default: keepExtra(group, style.extra); break;
            }
        }
        return style;
    }

    DxfLinetype readLinetype(const DxfRecord& record) {
        DxfLinetype linetype;
        bool inPattern = false;
        bool complex = false;
        for (const auto& group : record.groups) {
            if (group.code == 49) {
                inPattern = true;
                linetype.pattern.push_back(toNumber(group, fileName_));
            }
            if (inPattern) {
                if (group.code == 340) {
                    // The text style of a text in the line: named once the STYLE table is read.
                    linetype.elements.push_back({340, normalizedHandle(group.value)});
                } else if (!isReferenceCode(group.code)) {
                    complex = complex || (group.code != 49 && group.code != 74);
                    if (group.code == 74) complex = complex || toInteger(group, fileName_) != 0;
                    linetype.elements.push_back({group.code, decoder_->text(group)});
                }
                continue;
            }
            switch (group.code) {
            case 2: linetype.name = decoder_->text(group); break;
            case 3: linetype.description = decoder_->text(group); break;
            default: break;
            }
        }
        if (!complex) linetype.elements.clear();
        return linetype;
    }

    void readBlocks() {
        DxfRecord record;
        for (;;) {
            if (!records_.read(record)) cutShort("BLOCKS");
            if (record.type == "ENDSEC") return;
            if (record.type != "BLOCK")
                throw DxfError(fileName_,
                               QStringLiteral("a BLOCK was expected, found '%1'").arg(shownInMessage(record.type)),
                               record.line);
            DxfBlock block;
            bool layout = false;
            for (const auto& group : record.groups) {
                if (takePoint(group, 10, block.basePoint, fileName_)) continue;
                if (group.code == 2) {
                    block.name = decoder_->text(group);
                    layout = isLayoutBlockName(latin1(trimmed(group.value)));
                } else if (group.code == 70) {
                    block.flags = toInteger(group, fileName_);
                }
            }
            if (block.name.trimmed().isEmpty())
                throw DxfError(fileName_, QStringLiteral("a block has no name"), record.line);
            // A layout's block is settled with the layouts, once the objects are read.
            readBlockContents(block, layout ? nullptr : sink_);
            if (layout)
                layoutBlocks_.push_back(std::move(block));
            else
                drawing_.blocks.push_back(std::move(block));
        }
    }

    // The block's entities go to `sink` when one is given; its attribute definitions stay.
    void readBlockContents(DxfBlock& block, DxfEntitySink* sink) {
        DxfRecord record;
        for (;;) {
            if (!records_.read(record)) cutShort("BLOCKS");
            if (record.type == "ENDBLK") break;
            if (record.type == "ENDSEC" || record.type == "BLOCK")
                throw DxfError(fileName_, QStringLiteral("the block '%1' has no end").arg(block.name), record.line);
            if (record.type == "ATTDEF")
                block.attributeDefinitions.push_back(decoder_->decodeAttributeDefinition(record));
            else if (record.type == "SEQEND")
                continue;
            else if (sink)
                handOn(record, handedOnInBlocks_, [&](DxfEntity&& entity, std::size_t offset, std::size_t length) {
                    sink->takeInBlock(drawing_.blocks.size(), std::move(entity), offset, length, drawing_.header);
                });
            else
                block.entities.push_back(withTableNames(decoder_->decode(record, records_)));
        }
        // The names a block's entities use come before those of its attribute definitions.
        if (sink)
            for (const DxfAttributeDefinition& definition : block.attributeDefinitions)
                handedOnInBlocks_.add(definition);
    }

    void readEntities(std::vector<DxfEntity>& entities, std::string_view section) {
        DxfRecord record;
        for (;;) {
            if (!records_.read(record)) cutShort(section);
            if (record.type == "ENDSEC") return;
            if (record.type != "SEQEND") entities.push_back(withTableNames(decoder_->decode(record, records_)));
        }
    }

    // The layers a viewport freezes (group 331) are named by handle, and so may be a table's
    // block (342, where its name, group 2, is missing); the host knows both by name.
    DxfEntity withTableNames(DxfEntity entity) {
        auto* unknown = std::get_if<DxfUnknown>(&entity.geometry);
        if (!unknown) return entity;
        const bool viewport = unknown->type.compare(QLatin1String("VIEWPORT"), Qt::CaseInsensitive) == 0;
        const bool table = unknown->type.compare(QLatin1String("ACAD_TABLE"), Qt::CaseInsensitive) == 0;
        if (!viewport && !table) return entity;
        bool named = false;
        QString block;
        for (auto& group : unknown->groups) {
            named = named || group.code == 2;
            const int code = viewport ? 331 : 342;
            if (group.code != code || (table && (named || !block.isEmpty()))) continue;
            const auto& names = viewport ? layerNames_ : blockRecordNames_;
            const auto found = names.find(normalizedHandle(group.value.toStdString()));
            if (found == names.end()) continue;
            if (viewport) group.value = found->second;
            if (table) block = found->second;
        }
        if (table && !named && !block.isEmpty()) unknown->groups.push_back({2, block});
        return entity;
    }

    // Decodes the entity that `record` begins and hands it to `give` with the place of its
    // records in the data, noting the names and objects it uses.
    template <class Give>
    void handOn(const DxfRecord& record, DxfNamesUsed& names, Give give) {
        const std::size_t start = records_.lastOffset();
        DxfEntity entity = withTableNames(decoder_->decode(record, records_));
        names.add(entity);
        collectObjectReferences(entity, handedOnReferences_);
        give(std::move(entity), start, records_.nextOffset() - start);
    }

    void handOnEntities() {
        DxfRecord record;
        for (;;) {
            if (!records_.read(record)) cutShort("ENTITIES");
            if (record.type == "ENDSEC") return;
            if (record.type == "SEQEND") continue;
            handOn(record, handedOnNames_, [&](DxfEntity&& entity, std::size_t offset, std::size_t length) {
                sink_->take(std::move(entity), offset, length, drawing_.header);
            });
        }
    }

    void readClasses() {
        DxfRecord record;
        for (;;) {
            if (!records_.read(record)) cutShort("CLASSES");
            if (record.type == "ENDSEC") return;
            std::vector<DxfGroup> groups;
            for (const auto& group : record.groups) groups.push_back({group.code, decoder_->text(group)});
            drawing_.classes.push_back(std::move(groups));
        }
    }

    void readObjects() {
        DxfRecord record;
        for (;;) {
            if (!records_.read(record)) cutShort("OBJECTS");
            if (record.type == "ENDSEC") return;
            DxfRawObject object;
            object.type = decoder_->text(DxfRawGroup{0, record.type, record.line});
            ReactorSkip reactors;
            for (const auto& group : record.groups) {
                if (group.code == 5 && object.handle.isEmpty()) {
                    object.handle = normalizedHandle(group.value);
                    continue;
                }
                if (reactors.skip(group)) continue;
                if (group.code == 330 && object.owner.isEmpty() && object.groups.empty()) {
                    object.owner = normalizedHandle(group.value);
                    continue;
                }
                object.groups.push_back({group.code, decoder_->text(group)});
            }
            objects_.push_back(std::move(object));
        }
    }

    void finish() {
        ensureDecoder();
        settleLayouts(layoutBlocks_, objects_, blockRecordNames_, drawing_, handedOnReferences_);
        drawing_.drawOrders = drawOrdersOf(objects_, blockRecordNames_);
        DxfMissingEntries missing = missingTableEntries(drawing_, &handedOnNames_, &handedOnInBlocks_);
        for (auto& layer : missing.layers) drawing_.layers.push_back(std::move(layer));
        for (auto& style : missing.textStyles) drawing_.textStyles.push_back(std::move(style));
        for (auto& linetype : missing.linetypes) drawing_.linetypes.push_back(std::move(linetype));
    }

    std::string_view data_;
    DxfScanner scanner_;
    RecordReader records_;
    QString fileName_;
    std::string_view acadVersion_;
    std::string_view codePage_;
    std::string_view textStyle_;
    std::string_view currentLayer_;
    std::vector<std::pair<std::string_view, std::vector<DxfRawGroup>>> otherVariables_;
    std::unique_ptr<DxfTextDecoder> text_;
    std::unique_ptr<DxfEntityDecoder> decoder_;
    std::map<QString, QString> styleNames_;        // STYLE handle: name
    std::map<QString, QString> blockRecordNames_;  // BLOCK_RECORD handle: name
    std::map<QString, QString> layerNames_;        // LAYER handle: name
    std::vector<DxfBlock> layoutBlocks_;
    std::vector<DxfRawObject> objects_;
    DxfEntitySink* sink_;
    DxfNamesUsed handedOnNames_;     // of the ENTITIES section's entities handed on
    DxfNamesUsed handedOnInBlocks_;  // of the blocks whose entities were handed on, block by block
    std::set<QString> handedOnReferences_;  // objects the handed-on entities point at
    DxfDrawing drawing_;
};

}  // namespace

DxfDrawing readDxfData(std::string_view data, const QString& fileName) {
    try {
        return Parser(data, fileName, nullptr).parse();
    } catch (const std::bad_alloc&) {
        throw DxfError(fileName, QStringLiteral("the drawing is too large to load"));
    }
}

DxfDrawing readDxfData(std::string_view data, const QString& fileName, DxfEntitySink& sink) {
    try {
        return Parser(data, fileName, &sink).parse();
    } catch (const std::bad_alloc&) {
        throw DxfError(fileName, QStringLiteral("the drawing is too large to load"));
    }
}

QByteArray readDxfFile(const QString& path) {
    const QFileInfo info(path);
    const QString& fileName = path;
    if (!info.exists()) throw DxfError(fileName, QStringLiteral("the file does not exist"));
    if (info.isDir()) throw DxfError(fileName, QStringLiteral("this is a folder, not a file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DxfError(fileName, QStringLiteral("the file cannot be opened (%1)").arg(file.errorString()));
    QByteArray data;
    try {
        // A buffer of the file's size, read into: reading to the end would grow one by doubling,
        // and what it left over would stay with the drawing.
        const qint64 size = file.size();
        if (size > 0 && !file.isSequential()) {
            data = QByteArray(size, Qt::Uninitialized);
            qint64 got = 0;
            while (got < size) {
                const qint64 read = file.read(data.data() + got, size - got);
                if (read <= 0) break;
                got += read;
            }
            data.truncate(got);
            // The file grew since its size was asked: the rest as well.
            if (got == size && !file.atEnd()) data += file.readAll();
        } else {
            data = file.readAll();
        }
    } catch (const std::bad_alloc&) {
        throw DxfError(fileName, QStringLiteral("the file is too large to load"));
    }
    if (file.error() != QFileDevice::NoError)
        throw DxfError(fileName, QStringLiteral("the file cannot be read (%1)").arg(file.errorString()));
    return data;
}

DxfDrawing readDxf(const QString& path) {
    const QByteArray data = readDxfFile(path);
    return readDxfData(std::string_view(data.constData(), static_cast<std::size_t>(data.size())), path);
}

DxfEntityRereader::DxfEntityRereader(const DxfHeader& header)
    : text_(std::make_unique<DxfTextDecoder>(header.acadVersion, header.codePage)),
      decoder_(std::make_unique<DxfEntityDecoder>(*text_, fileName_)) {}

DxfEntityRereader::~DxfEntityRereader() = default;

DxfEntity DxfEntityRereader::read(std::string_view records) {
    DxfScanner scanner(records, fileName_);
    RecordReader stream(scanner);
    DxfRecord record;
    if (!stream.read(record)) throw DxfError(fileName_, QStringLiteral("an entity record is missing"));
    return decoder_->decode(record, stream);
}

}  // namespace cad::dxf
