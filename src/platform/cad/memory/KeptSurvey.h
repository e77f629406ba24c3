#pragma once

// What a save needs to know of the records of the file a drawing was read from: where each
// entity's records stand (by handle, or by kind and order for those without one), the file's
// blocks, tables and objects, and its highest handle. The file does not change while the
// drawing is open, so this is found once, by its first save, for every save of it.

#include "platform/cad/memory/dxf/DxfKeptFile.h"
#include "platform/cad/memory/dxf/DxfTextCodec.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace cad::memory {

struct KeptSurvey {
    // The records of an entity: its own and those it owns, in a section of the file.
    struct Span {
        std::uint32_t section = 0;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        int container = 0;  // ENTITIES (0), or the place of its block among the file's, plus one
    };
    // Entity records by handle, in its order: the first record of each handle, the one its
    // entity was read from.
    std::vector<std::pair<std::uint64_t, Span>> named;
    // Those without a handle, or whose handle an earlier record holds (an entity given another
    // at open), by unnamedKey, in file order.
    std::vector<std::pair<QString, Span>> unnamed;
    QHash<QString, int> blockAt;   // the file's blocks by upper-case name: the first place of each
    std::vector<int> firstOfName;  // for each of its blocks in order, the first place of its name
    std::map<QString, std::uint64_t> objects;       // by handle text: they keep their handles
    std::map<QString, std::uint64_t> tableHandles;  // by table name
    std::map<QString, std::uint64_t> blockRecords;  // by upper-case block name
    std::map<QString, std::uint64_t> layers;        // by upper-case name
    std::set<QString> styles;                       // upper-case names
    bool fileHandles = false;  // its records have handles (a careless writer's may have none)
    std::uint64_t highest = 0;  // of its records' handles
};

// The spans' sections are those of `file` (and of the index it was made from).
KeptSurvey surveyKeptFile(const dxf::KeptFileView& file, const dxf::DxfTextDecoder& decoder);

// Upper case in ASCII alone, as record types and names compare; no locale to consult.
constexpr char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

// Whether the record is of the type `name` (upper case), without making a text of its type.
bool recordIs(const dxf::KeptRecord& record, std::string_view name);
// The upper-case name a record gives in `code` ("" for none): a name of plain letters needs no
// decoder.
QString upperName(const dxf::KeptRecord& record, int code, const dxf::DxfTextDecoder& decoder);
// Records without a handle are the entities read from them in file order, kind by kind: model
// space and the active layout in ENTITIES, each block in BLOCKS.
QString unnamedKey(const QString& block, bool paper, const QString& type);

}  // namespace cad::memory
