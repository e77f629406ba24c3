#include "platform/cad/memory/KeptRecordMerge.h"

#include "platform/cad/memory/dxf/DxfRecord.h"

#include <algorithm>
#include <map>
#include <set>

namespace cad::memory {

namespace {

using dxf::DxfGroup;

// A record's groups in parts: what stands before the first subclass marker, each subclass
// (by its marker and the how-manyth of that name), the copy of a multi-line text after 101,
// the extended data.
struct Part {
    QString key;
    std::vector<DxfGroup> groups;
};

std::vector<Part> partsOf(const std::vector<DxfGroup>& groups, bool flat) {
    std::vector<Part> parts{{QStringLiteral("head"), {}}};
    std::map<QString, int> seen;
    bool extended = false, embedded = false;
    for (const DxfGroup& g : groups) {
        if (g.code == 1001 && !extended) {
            extended = true;
            parts.push_back({QStringLiteral("xdata"), {}});
        } else if (g.code == 101 && !extended && !embedded) {
            embedded = true;
            parts.push_back({QStringLiteral("embedded"), {}});
        } else if (g.code == 100 && !extended && !embedded && !flat) {
            const QString name = g.value.trimmed();
            parts.push_back({name + QLatin1Char('#') + QString::number(seen[name]++), {}});
        }
        if (flat && !extended && (g.code == 100 || (dxf::isReferenceCode(g.code) && g.code != 5))) continue;
        parts.back().groups.push_back(g);
    }
    return parts;
}

template <class Parts>
auto partNamed(Parts& parts, const QString& key) -> decltype(&parts.front()) {
    for (auto& p : parts)
        if (p.key == key) return &p;
    return nullptr;
}

bool sameCodes(const std::vector<DxfGroup>& a, const std::vector<DxfGroup>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const DxfGroup& x, const DxfGroup& y) { return x.code == y.code; });
}

// The file's groups of a part with the host's changes between `was` and `is` put in.
void mergePart(std::vector<DxfGroup>& file, const std::vector<DxfGroup>& was, const std::vector<DxfGroup>& is) {
    if (sameCodes(was, is)) {
        std::map<int, int> occurrence;
        for (std::size_t i = 0; i < is.size(); ++i) {
            const int code = is[i].code;
            const int nth = occurrence[code]++;
            if (was[i].value == is[i].value || dxf::isReferenceCode(code) || code == 0) continue;
            int seen = 0;
            auto at = std::find_if(file.begin(), file.end(), [&](const DxfGroup& g) {
                return g.code == code && seen++ == nth;
            });
            if (at != file.end())
                at->value = is[i].value;
            else
                file.push_back(is[i]);
        }
        return;
    }
    // The host changed what the part holds (a value added or left out, vertices): its groups
    // of the codes it writes, and the file's groups of every other code where they stood.
    std::set<int> written;
    for (const DxfGroup& g : was) written.insert(g.code);
    for (const DxfGroup& g : is) written.insert(g.code);
    std::vector<DxfGroup> merged;
    bool placed = false;
    auto placeHost = [&] {
        if (placed) return;
        for (const DxfGroup& g : is)
            if (!dxf::isReferenceCode(g.code) && g.code != 0) merged.push_back(g);
        placed = true;
    };
    for (const DxfGroup& g : file) {
        if (g.code == 0 || dxf::isReferenceCode(g.code) || !written.count(g.code)) {
            merged.push_back(g);
        } else {
            placeHost();
        }
    }
    placeHost();
    file = std::move(merged);
}

// A paragraph's contents, which writers cut into pieces each their own way, are left to the
// caller: the merge compares the pieces, not what they say.
std::vector<DxfGroup> withoutParagraphPieces(const dxf::KeptRecord& record) {
    std::vector<DxfGroup> groups;
    bool own = true;
    for (std::size_t i = 0; i < record.groups.size(); ++i) {
        const int code = record.groups[i].code;
        if (code == 101 || code == 1001) own = false;
        if (!(own && i > 0 && (code == 1 || code == 3))) groups.push_back(record.groups[i]);
    }
    return groups;
}

void mergeGroups(dxf::KeptRecord& file, const dxf::KeptRecord& was, const dxf::KeptRecord& is, bool flat) {
    std::vector<Part> fileParts = partsOf(file.groups, false);
    if (flat) {
        // The file's record is one part before its extended data, as the writer's are made.
        std::vector<Part> joined{{QStringLiteral("head"), {}}};
        for (Part& p : fileParts) {
            if (p.key == QLatin1String("xdata") || p.key == QLatin1String("embedded"))
                joined.push_back(std::move(p));
            else
                joined.front().groups.insert(joined.front().groups.end(), p.groups.begin(), p.groups.end());
        }
        fileParts = std::move(joined);
    }
    const std::vector<Part> wasParts = partsOf(was.groups, flat), isParts = partsOf(is.groups, flat);
    std::vector<DxfGroup> none;
    for (const Part& now : isParts) {
        const Part* before = nullptr;
        for (const Part& p : wasParts)
            if (p.key == now.key) before = &p;
        Part* kept = partNamed(fileParts, now.key);
        if (!kept) {
            // A part the host's form has and the file's record lacks: before the extended data.
            auto at = std::find_if(fileParts.begin(), fileParts.end(), [](const Part& p) {
                return p.key == QLatin1String("xdata") || p.key == QLatin1String("embedded");
            });
            kept = &*fileParts.insert(at, Part{now.key, {}});
        }
        if (now.key == QLatin1String("xdata")) {
            if (!before || before->groups != now.groups) kept->groups = now.groups;
            continue;
        }
        mergePart(kept->groups, before ? before->groups : none, now.groups);
    }
    // Parts the host's form no longer has lose the groups it wrote in them.
    for (const Part& before : wasParts)
        if (!partNamed(isParts, before.key))
            if (Part* kept = partNamed(fileParts, before.key)) mergePart(kept->groups, before.groups, none);
    file.groups.clear();
    for (const Part& p : fileParts) file.groups.insert(file.groups.end(), p.groups.begin(), p.groups.end());
}

}  // namespace

void mergeRecordChanges(dxf::KeptRecord& file, const dxf::KeptRecord& was, const dxf::KeptRecord& is, bool flat) {
    if (file.type() == QLatin1String("MTEXT")) {
        dxf::KeptRecord wasOwn, isOwn;
        wasOwn.groups = withoutParagraphPieces(was);
        isOwn.groups = withoutParagraphPieces(is);
        mergeGroups(file, wasOwn, isOwn, flat);
        return;
    }
    mergeGroups(file, was, is, flat);
}

}  // namespace cad::memory
