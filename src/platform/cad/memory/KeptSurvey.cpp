#include "platform/cad/memory/KeptSurvey.h"

#include "platform/cad/memory/dxf/DxfRecord.h"

#include <algorithm>

namespace cad::memory {

using namespace cad::dxf;

bool isKind(std::string_view kind, std::string_view name) {
    return kind.size() == name.size() &&
           std::equal(kind.begin(), kind.end(), name.begin(), [](char a, char b) { return upperAscii(a) == b; });
}

bool recordIs(const KeptRecord& record, std::string_view name) {
    return record.kind.empty() ? record.type() == QLatin1StringView(name.data(), static_cast<qsizetype>(name.size()))
                               : isKind(record.kind, name);
}

bool isOwnedKind(std::string_view kind) {
    return isKind(kind, "VERTEX") || isKind(kind, "ATTRIB") || isKind(kind, "SEQEND");
}

QString upperName(const KeptRecord& record, int code, const DxfTextDecoder& decoder) {
    auto decoded = [&](const QString& kept) { return decoder.decode(bytesOf(kept)).trimmed().toUpper(); };
    if (record.isParsed()) return decoded(record.value(code));
    const std::string_view raw = record.rawValue(code).value_or(std::string_view());
    const bool plain = std::all_of(raw.begin(), raw.end(), [](char c) {
        return c > ' ' && c < 0x7F && c != '\\' && c != '^' && c != '%';
    });
    if (!plain) return decoded(keptBytes(raw));
    QString name(static_cast<qsizetype>(raw.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < raw.size(); ++i) name[static_cast<qsizetype>(i)] = QLatin1Char(upperAscii(raw[i]));
    return name;
}

QString unnamedKey(const QString& block, bool paper, const QString& type) {
    const QString space = paper ? QStringLiteral("*ENTITIES|P|") : QStringLiteral("*ENTITIES|M|");
    return (block.isEmpty() ? space : block + QLatin1Char('|')) + type;
}

KeptSurvey surveyKeptFile(const KeptFile& file, const DxfTextDecoder& decoder) {
    KeptSurvey survey;
    struct Named {
        std::uint64_t id;
        std::size_t order;
        int block;  // in `blocks`; -1: ENTITIES
        KeptSurvey::Span span;
    };
    std::vector<Named> named;
    std::vector<QString> blocks;  // the file's blocks' names, in its order
    struct Unnamed {
        std::size_t order;
        QString key;
        KeptSurvey::Span span;
    };
    std::vector<Unnamed> unnamed;
    std::size_t order = 0;
    auto keyOf = [&](const KeptRecord& record, int block) {
        return unnamedKey(block < 0 ? QString() : blocks[static_cast<std::size_t>(block)],
                          record.value(67).trimmed() == QLatin1String("1"), record.type());
    };
    auto recordOf = [&](const KeptSurvey::Span& span) -> const KeptRecord& {
        return file.sections[span.section].records[span.first];
    };
    for (std::size_t s = 0; s < file.sections.size(); ++s) {
        const KeptSection& section = file.sections[s];
        const bool inEntities = section.name == QLatin1String("ENTITIES");
        const bool entities = inEntities || section.name == QLatin1String("BLOCKS");
        const bool objects = section.name == QLatin1String("OBJECTS");
        const auto& records = section.records;
        int block = -1;  // the block the records stand in
        int container = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const KeptRecord& record = records[i];
            survey.highest = std::max(survey.highest, record.id);
            if (record.id != 0) survey.fileHandles = true;
            if (objects && record.id != 0) survey.objects[handleText(record.id)] = record.id;
            if (!entities) continue;
            const bool begins = isKind(record.kind, "BLOCK");
            if (begins) {
                blocks.push_back(upperName(record, 2, decoder));
                block = static_cast<int>(blocks.size()) - 1;
                // A name given twice is one block: the first of them.
                const int first = static_cast<int>(survey.blockAt.size());
                const int at = survey.blockAt.contains(blocks.back()) ? survey.blockAt.value(blocks.back())
                                                                      : *survey.blockAt.insert(blocks.back(), first);
                survey.firstOfName.push_back(at);
                container = at + 1;
            }
            if (begins || isKind(record.kind, "ENDBLK") || isOwnedKind(record.kind)) continue;
            std::size_t count = 1;
            while (i + count < records.size() && isOwnedKind(records[i + count].kind)) {
                const bool end = isKind(records[i + count].kind, "SEQEND");
                ++count;
                if (end) break;
            }
            const KeptSurvey::Span span{static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(i),
                                        static_cast<std::uint32_t>(count), container};
            const int standsIn = inEntities ? -1 : block;
            if (record.id != 0)
                named.push_back({record.id, order++, standsIn, span});
            else
                unnamed.push_back({order++, keyOf(record, standsIn), span});
        }
        if (section.name != QLatin1String("TABLES")) continue;
        QString table;
        for (const KeptRecord& record : records) {
            if (recordIs(record, "TABLE")) {
                table = upperName(record, 2, decoder);
                survey.tableHandles[table] = handleValue(record.handle()).value_or(0);
            } else if (recordIs(record, "BLOCK_RECORD")) {
                survey.blockRecords[upperName(record, 2, decoder)] = handleValue(record.handle()).value_or(0);
            } else if (recordIs(record, "LAYER")) {
                survey.layers[upperName(record, 2, decoder)] = handleValue(record.handle()).value_or(0);
            } else if (recordIs(record, "STYLE")) {
                survey.styles.insert(upperName(record, 2, decoder));
            }
        }
    }
    // A handle an earlier record took went to another entity at open: the records of that one
    // are found as those without a handle are.
    const auto byHandle = [](const Named& a, const Named& b) { return a.id != b.id ? a.id < b.id : a.order < b.order; };
    if (!std::is_sorted(named.begin(), named.end(), byHandle)) std::sort(named.begin(), named.end(), byHandle);
    survey.named.reserve(named.size());
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (i > 0 && named[i].id == named[i - 1].id) {
            const Named& again = named[i];
            unnamed.push_back({again.order, keyOf(recordOf(again.span), again.block), again.span});
            continue;
        }
        survey.named.emplace_back(named[i].id, named[i].span);
    }
    std::sort(unnamed.begin(), unnamed.end(), [](const Unnamed& a, const Unnamed& b) { return a.order < b.order; });
    survey.unnamed.reserve(unnamed.size());
    for (Unnamed& u : unnamed) survey.unnamed.emplace_back(std::move(u.key), u.span);
    return survey;
}

}  // namespace cad::memory
