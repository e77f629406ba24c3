/*
 * Walks every section of a kept file once and gathers what a save needs: the highest handle,
 * OBJECTS by handle text, table entries by upper-case name, the file's blocks, and the span of
 * records behind each entity in ENTITIES and BLOCKS. Entities with a handle go into named, which
 * is then sorted by handle; a later record repeating a handle moves to unnamed. Entities without a
 * handle get an unnamedKey and are put in file order. recordIs and upperName compare types and
 * names in ASCII upper case and skip the decoder when the raw bytes are plain.
 */
#include "platform/cad/memory/KeptSurvey.h"

#include "platform/cad/memory/dxf/DxfRecord.h"

#include <algorithm>

namespace cad::memory {

using namespace cad::dxf;

namespace {

// Whether a record's type as the file spells it is `name` (upper case).
bool isKind(std::string_view kind, std::string_view name) {
    // Only `kind` is upper-cased, so `name` must already be upper case: "Line" matches "LINE", but
    // "line" as `name` never matches.
    if (kind.size() != name.size()) return false;
    for (std::size_t i = 0; i < kind.size(); ++i)
        if (upperAscii(kind[i]) != name[i]) return false;
    return true;
}

}  // namespace

bool recordIs(const KeptRecord& record, std::string_view name) {
    // A record with no raw kind falls back to comparing its type text.
    return record.kind.empty() ? record.type() == QLatin1StringView(name.data(), static_cast<qsizetype>(name.size()))
                               : isKind(record.kind, name);
}

QString upperName(const KeptRecord& record, int code, const DxfTextDecoder& decoder) {
    auto decoded = [&](const QString& kept) { return decoder.decode(bytesOf(kept)).trimmed().toUpper(); };
    if (record.isParsed()) return decoded(record.value(code));
    const std::string_view raw = record.rawValue(code).value_or(std::string_view());
    // Plain means printable ASCII with no blank, backslash, caret or percent. Any other byte,
    // including surrounding blanks that need trimming, sends the name through the decoder. Empty
    // raw bytes count as plain and give "".
    const bool plain = std::all_of(raw.begin(), raw.end(), [](char c) {
        return c > ' ' && c < 0x7F && c != '\\' && c != '^' && c != '%';
    });
    if (!plain) return decoded(keptBytes(raw));
    QString name(static_cast<qsizetype>(raw.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < raw.size(); ++i) name[static_cast<qsizetype>(i)] = QLatin1Char(upperAscii(raw[i]));
    return name;
}

QString unnamedKey(const QString& block, bool paper, const QString& type) {
    // For example, block "A" and type "LINE" give "A|LINE"; no block, paper space and "LINE" give
    // "*ENTITIES|P|LINE".
    const QString space = paper ? QStringLiteral("*ENTITIES|P|") : QStringLiteral("*ENTITIES|M|");
    return (block.isEmpty() ? space : block + QLatin1Char('|')) + type;
}

KeptSurvey surveyKeptFile(const KeptFileView& file, const DxfTextDecoder& decoder) {
    KeptSurvey survey;
    std::vector<QString> blocks;  // the file's blocks' names by the first place of each
    struct Unnamed {
        std::size_t order;
        QString key;
        KeptSurvey::Span span;
    };
    std::vector<Unnamed> unnamed;
    // A span's place in the file: the place of its first record among all.
    std::vector<std::size_t> sectionStarts;  // the place of each section's first record among all
    // Sections of 5 and 8 records give starts 0 and 5, so a span's order is unique across the
    // whole file.
    for (std::size_t at = 0; const KeptSectionView& section : file.sections) {
        sectionStarts.push_back(at);
        at += section.records.size();
    }
    auto order = [&](const KeptSurvey::Span& span) { return sectionStarts[span.section] + span.first; };
    auto recordOf = [&](const KeptSurvey::Span& span) { return file.sections[span.section].records[span.first]; };
    auto keyOf = [&](const KeptRecord& record, int container) {
        // Container 0 is ENTITIES and gives an empty block name; container k names blocks[k-1].
        // Group 67 equal to "1" puts the entity in paper space.
        return unnamedKey(container <= 0 ? QString() : blocks[static_cast<std::size_t>(container - 1)],
                          record.value(67).trimmed() == QLatin1String("1"), record.type());
    };
    auto nameOf = [&](const KeptRecord& record) { return upperName(record, 2, decoder); };
    // Room for every entity record at once, rather than the copies of growing.
    std::size_t most = 0;
    for (const KeptSectionView& section : file.sections)
        if (section.name() == QLatin1String("ENTITIES") || section.name() == QLatin1String("BLOCKS"))
            for (std::size_t i = 0; i < section.records.size(); ++i) {
                const KeptKind kind = section.records.kindAt(i);
                // This counts every record that can start a span, handled or not, so it is an
                // upper bound for named.
                most += kind != KeptKind::Block && kind != KeptKind::EndBlk && !isOwnedKind(kind);
            }
    survey.named.reserve(most);
    for (std::size_t s = 0; s < file.sections.size(); ++s) {
        const KeptSectionView& section = file.sections[s];
        const KeptRecordsView& records = section.records;
        const bool inEntities = section.name() == QLatin1String("ENTITIES");
        const bool entities = inEntities || section.name() == QLatin1String("BLOCKS");
        const bool objects = section.name() == QLatin1String("OBJECTS");
        const bool tables = section.name() == QLatin1String("TABLES");
        int container = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::uint64_t id = records.idAt(i);
            survey.highest = std::max(survey.highest, id);
            if (id != 0) survey.fileHandles = true;
            if (objects && id != 0) survey.objects[handleText(id)] = id;
            // Other sections only add to the handle totals above.
            if (!entities && !tables) continue;
            const KeptKind kind = records.kindAt(i);
            if (tables) {
                if (kind == KeptKind::Table)
                    survey.tableHandles[nameOf(records[i])] = id;
                else if (kind == KeptKind::BlockRecord)
                    survey.blockRecords[nameOf(records[i])] = id;
                else if (kind == KeptKind::Layer)
                    survey.layers[nameOf(records[i])] = id;
                else if (kind == KeptKind::Style)
                    survey.styles.insert(nameOf(records[i]));
                continue;
            }
            const bool begins = kind == KeptKind::Block;
            if (begins) {
                // A name given twice is one block: the first of them.
                const QString name = nameOf(records[i]);
                const int first = static_cast<int>(survey.blockAt.size());
                // A new name is stored under the current count; a repeat reuses its first place.
                // For example, blocks A, B, A give firstOfName 0, 1, 0, and the second A's
                // entities get container 1.
                const int at = survey.blockAt.contains(name) ? survey.blockAt.value(name) : *survey.blockAt.insert(name, first);
                if (at == first) blocks.push_back(name);
                survey.firstOfName.push_back(at);
                // The place is shifted by one so that 0 keeps meaning ENTITIES.
                container = at + 1;
            }
            if (begins || kind == KeptKind::EndBlk || isOwnedKind(kind)) continue;
            std::size_t count = 1;
            // The owned records right after an entity join its span, and a SEQEND is the last one
            // taken.
            while (i + count < records.size()) {
                const KeptKind owned = records.kindAt(i + count);
                if (!isOwnedKind(owned)) break;
                ++count;
                if (owned == KeptKind::SeqEnd) break;
            }
            const KeptSurvey::Span span{static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(i),
                                        static_cast<std::uint32_t>(count), inEntities ? 0 : container};
            if (id != 0)
                survey.named.emplace_back(id, span);
            else
                unnamed.push_back({order(span), keyOf(records[i], span.container), span});
        }
    }
    // A handle an earlier record took went to another entity at open: the records of that one
    // are found as those without a handle are.
    // The list is in file order, in a few runs of rising handles (a file's sections, its blocks):
    // the runs are merged, each merge keeping the earlier of two equal handles first.
    auto& named = survey.named;
    const auto sooner = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Each drop in handle starts a new run. For example, handles 5, 9, 3, 4, 12 give run bounds
    // {0, 2, 5}.
    std::vector<std::size_t> runs{0};
    for (std::size_t i = 1; i < named.size(); ++i)
        if (named[i].first < named[i - 1].first) runs.push_back(i);
    runs.push_back(named.size());
    while (runs.size() > 2) {
        std::vector<std::size_t> merged{0};
        // Adjacent runs are merged in pairs, and an odd last run is carried over to the next pass.
        // inplace_merge is stable, so equal handles keep file order.
        for (std::size_t r = 0; r + 2 < runs.size(); r += 2) {
            std::inplace_merge(named.begin() + static_cast<std::ptrdiff_t>(runs[r]),
                               named.begin() + static_cast<std::ptrdiff_t>(runs[r + 1]),
                               named.begin() + static_cast<std::ptrdiff_t>(runs[r + 2]), sooner);
            merged.push_back(runs[r + 2]);
        }
        if (merged.back() != runs.back()) merged.push_back(runs.back());
        runs = std::move(merged);
    }
    std::size_t kept = 0;
    for (std::size_t k = 0; k < named.size(); ++k) {
        // After the stable sort, the first record with a given handle stays in named; each later
        // one is moved to unnamed with its own key.
        if (kept > 0 && named[kept - 1].first == named[k].first) {
            const KeptSurvey::Span& span = named[k].second;
            unnamed.push_back({order(span), keyOf(recordOf(span), span.container), span});
            continue;
        }
        named[kept++] = named[k];
    }
    named.resize(kept);
    // Kept as long as the drawing: without the room made for every record.
    named.shrink_to_fit();
    // unnamed was filled both during the scan and from the duplicates, so it is sorted again.
    // Spans start at distinct places, so no two orders tie.
    std::sort(unnamed.begin(), unnamed.end(), [](const Unnamed& a, const Unnamed& b) { return a.order < b.order; });
    survey.unnamed.reserve(unnamed.size());
    for (Unnamed& u : unnamed) survey.unnamed.emplace_back(std::move(u.key), u.span);
    return survey;
}

}  // namespace cad::memory
