#include "platform/cad/memory/dxf/DxfLayouts.h"

#include "platform/cad/memory/dxf/DxfRecord.h"

#include <algorithm>
#include <set>

namespace cad::dxf {

namespace {

struct DictionaryEntry {
    QString dictionary;  // handle of the dictionary holding the entry
    QString name;
};

// Objects that a save makes anew rather than keeps.
bool isRemade(const QString& type) {
    return type == QLatin1String("DICTIONARY") || type == QLatin1String("ACDBDICTIONARYWDFLT") ||
           type == QLatin1String("LAYOUT") || type == QLatin1String("IMAGEDEF_REACTOR");
}

std::map<QString, DictionaryEntry> dictionaryEntries(const std::vector<DxfRawObject>& objects) {
    std::map<QString, DictionaryEntry> entries;
    for (const auto& object : objects) {
        if (object.type != QLatin1String("DICTIONARY") && object.type != QLatin1String("ACDBDICTIONARYWDFLT")) continue;
        QString name;
        for (const auto& group : object.groups) {
            if (group.code == 3) name = group.value;
            if ((group.code == 350 || group.code == 360) && !name.isEmpty())
                entries[normalizedHandle(group.value.toStdString())] = {object.handle, name};
        }
    }
    return entries;
}

DxfLayout layoutOf(const DxfRawObject& object, const std::map<QString, QString>& blockRecords) {
    DxfLayout layout;
    bool inLayout = false;
    for (const auto& group : object.groups) {
        if (group.code == 100) inLayout = group.value == QLatin1String("AcDbLayout");
        if (inLayout && group.code == 1) layout.name = group.value;
        if (inLayout && group.code == 71) layout.tabOrder = group.value.trimmed().toInt();
        if (inLayout && group.code == 330) {
            const auto found = blockRecords.find(normalizedHandle(group.value.toStdString()));
            if (found != blockRecords.end()) layout.blockName = found->second;
        }
        if (!isReferenceCode(group.code)) layout.settings.push_back(group);
    }
    return layout;
}

void collectReferences(const std::vector<DxfEntity>& entities, std::set<QString>& handles) {
    for (const auto& entity : entities) collectObjectReferences(entity, handles);
}

}  // namespace

void collectObjectReferences(const DxfEntity& entity, std::set<QString>& handles) {
    if (const auto* unknown = std::get_if<DxfUnknown>(&entity.geometry))
        for (const auto& group : unknown->groups)
            if (group.code >= 340 && group.code <= 349) handles.insert(normalizedHandle(group.value.toStdString()));
}

bool isModelSpaceName(const QString& name) {
    return name.compare(QLatin1String("*Model_Space"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("$MODEL_SPACE"), Qt::CaseInsensitive) == 0;
}

bool isActivePaperSpaceName(const QString& name) {
    return name.compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("$PAPER_SPACE"), Qt::CaseInsensitive) == 0;
}

bool isLayoutBlockName(const QString& name) {
    return isModelSpaceName(name) || isActivePaperSpaceName(name) ||
           name.left(12).compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0;
}

void settleLayouts(std::vector<DxfBlock>& layoutBlocks, const std::vector<DxfRawObject>& objects,
                   const std::map<QString, QString>& blockRecords, DxfDrawing& drawing,
                   const std::set<QString>& handedOnReferences) {
    for (const auto& object : objects)
        if (object.type == QLatin1String("LAYOUT")) drawing.layouts.push_back(layoutOf(object, blockRecords));
    std::stable_sort(drawing.layouts.begin(), drawing.layouts.end(),
                     [](const DxfLayout& a, const DxfLayout& b) { return a.tabOrder < b.tabOrder; });
    // Release 12 has one paper space: its *Paper_Space0, *Paper_Space1 ... (a later drawing's
    // other layouts, saved in release 12) are plain blocks. So is such a block that none of a
    // later file's LAYOUT objects names. Only a later file without any LAYOUT objects (written
    // by a program that leaves them out) has its layouts known by their blocks alone.
    const QString& version = drawing.header.acadVersion;
    const bool release12 = version.startsWith(QLatin1String("AC10")) && version.compare(QLatin1String("AC1009")) <= 0;
    const bool layoutsNamed = !drawing.layouts.empty();

    for (auto& block : layoutBlocks) {
        const bool model = isModelSpaceName(block.name);
        if (model || isActivePaperSpaceName(block.name)) {
            // Some writers put a space's entities in its block rather than in ENTITIES.
            for (auto& entity : block.entities) {
                entity.common.paperSpace = !model;
                drawing.entities.push_back(std::move(entity));
            }
            continue;
        }
        auto layout = std::find_if(drawing.layouts.begin(), drawing.layouts.end(), [&](const DxfLayout& l) {
            return l.blockName.compare(block.name, Qt::CaseInsensitive) == 0;
        });
        if (layout == drawing.layouts.end() && (release12 || layoutsNamed)) {
            drawing.blocks.push_back(std::move(block));
            continue;
        }
        if (layout == drawing.layouts.end()) {
            DxfLayout named;
            named.name = block.name.mid(1);
            named.blockName = block.name;
            named.tabOrder = drawing.layouts.empty() ? 1 : drawing.layouts.back().tabOrder + 1;
            drawing.layouts.push_back(std::move(named));
            layout = drawing.layouts.end() - 1;
        }
        for (auto& entity : block.entities) entity.common.paperSpace = true;
        layout->entities = std::move(block.entities);
    }
    // A layout whose block the file does not name has nothing on it; model space is known by
    // its name.
    for (auto& layout : drawing.layouts)
        if (layout.blockName.isEmpty() && layout.name.compare(QLatin1String("Model"), Qt::CaseInsensitive) == 0)
            layout.blockName = QStringLiteral("*Model_Space");

    std::set<QString> referenced = handedOnReferences;
    collectReferences(drawing.entities, referenced);
    for (const auto& block : drawing.blocks) collectReferences(block.entities, referenced);
    for (const auto& layout : drawing.layouts) collectReferences(layout.entities, referenced);

    const auto entries = dictionaryEntries(objects);
    auto entryOf = [&](const QString& handle) {
        const auto found = entries.find(handle);
        return found == entries.end() ? DictionaryEntry{} : found->second;
    };
    std::map<QString, int> dropped;
    for (const auto& object : objects) {
        if (!object.handle.isEmpty() && referenced.count(object.handle)) {
            DxfObject kept;
            kept.handle = object.handle;
            kept.type = object.type;
            const DictionaryEntry entry = entryOf(object.handle);
            kept.entryName = entry.name;
            kept.dictionary = entryOf(entry.dictionary).name;
            for (const auto& group : object.groups)
                if (!isReferenceCode(group.code)) kept.groups.push_back(group);
            drawing.objects.push_back(std::move(kept));
        } else if (!isRemade(object.type)) {
            ++dropped[object.type];
        }
    }
    for (const auto& [type, count] : dropped)
        drawing.notKept.push_back(QStringLiteral("%1 %2 object%3").arg(count).arg(type).arg(count == 1 ? "" : "s"));
}

}  // namespace cad::dxf
