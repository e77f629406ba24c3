/*
 * Turns an entity's stored record groups into view primitives for two kinds the host does not
 * model, meshes and multilines. AppendRecordGraphics chooses by the record's type. GroupReader
 * walks the groups in order, and numberOf and integerOf turn group text into numbers that fall
 * back to 0. RecordPieces appends looks and primitives to the shared Graphics output. For a
 * multiline, mlineOf reads the geometry from the entity's own record and styleOf reads the style
 * record found in the document; appendMline combines the two into element lines, fill, joints and
 * caps.
 */
#include "platform/cad/view/RecordGraphics.h"

#include "platform/cad/memory/MemoryDocument.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

namespace cad::view {

namespace {

// Surrounding blanks are trimmed first, so " 2.5 " reads as 2.5. Text that is not a number, or
// that gives an infinity or NaN, reads as 0, so a damaged group yields a zero rather than stopping
// the read.
double numberOf(const RecordGroup& group) {
    bool ok = false;
    const double value = group.value.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// Truncates toward zero, so 3.9 gives 3 and -3.9 gives -3. A magnitude of 1e9 or more gives 0,
// which keeps the conversion inside int range.
int integerOf(const RecordGroup& group) {
    const double value = numberOf(group);
    return std::abs(value) < 1e9 ? static_cast<int>(value) : 0;
}

// Reads a record's groups in order: a point is its X group followed by the Y and Z groups
// ten and twenty codes on.
class GroupReader {
public:
    explicit GroupReader(const RecordGroups& groups) : groups_(groups) {}
    bool done() const { return at_ >= groups_.size(); }
    // Callers check done() first; next() neither checks bounds nor advances.
    const RecordGroup& next() const { return groups_[at_]; }
    void skip() { ++at_; }
    // A missing Y or Z group stays 0 and is left unread for the next step. For example, groups 10,
    // 20, 8 give (x, y, 0) and leave the 8 as next().
    Point3 point() {
        const int code = groups_[at_].code;
        Point3 p{numberOf(groups_[at_]), 0.0, 0.0};
        ++at_;
        if (!done() && groups_[at_].code == code + 10) p.y = numberOf(groups_[at_++]);
        if (!done() && groups_[at_].code == code + 20) p.z = numberOf(groups_[at_++]);
        return p;
    }

private:
    const RecordGroups& groups_;
    std::size_t at_ = 0;
};

QPointF planar(const Point3& p) { return {p.x, p.y}; }

// Appends pieces in looks of their own, all on the entity's layer.
class RecordPieces {
public:
    RecordPieces(Graphics& out, const Entity& entity) : out_(out), entity_(entity) {}
    // A look of the entity, in `color` (ByLayer, ByBlock or a number) and `linetype`.
    std::uint32_t look(std::int16_t color, const QString& linetype) {
        // Every call appends a new look, even one equal to an earlier one, and returns its index
        // in out.looks. The highlight state is copied from the entity.
        out_.looks.push_back({entity_.layerName(), color, entity_.isHighlighted(), 0, linetype,
                              entity_.linetypeScaleFactor()});
        return static_cast<std::uint32_t>(out_.looks.size() - 1);
    }
    std::uint32_t own() { return look(entity_.colorNumber(), entity_.linetypeName()); }
    template <class Shape>
    void add(std::uint32_t look, Shape shape) {
        // Each primitive refers to its look by index, so the look must be appended before any
        // primitive that uses it.
        Primitive p;
        p.look = look;
        p.shape = std::move(shape);
        out_.items.push_back(std::move(p));
    }

private:
    Graphics& out_;
    const Entity& entity_;
};

// ------------------------------------------------------------------------------- mesh

// A mesh's vertices (group 92 counts them) and its faces (group 93 counts the numbers that
// follow: for each face its corner count, then its corners); where it gives no faces, its
// edges (group 94, pairs of vertices).
void appendMesh(const GenericEntity& mesh, const RecordGroups& groups, Graphics& out) {
    // Only the first group 92, 93 and 94 is read. A later one falls to the last branch and is
    // skipped, and so are the groups that follow it.
    std::vector<Point3> vertices;
    std::vector<int> faces, edges;
    GroupReader in(groups);
    while (!in.done()) {
        const int code = in.next().code;
        if (code == 92 && vertices.empty()) {
            const int count = integerOf(in.next());
            in.skip();
            // Stops at the count or at the first group that is not a vertex point; a count of 0 or
            // less reads no vertices.
            while (static_cast<int>(vertices.size()) < count && !in.done() && in.next().code == 10)
                vertices.push_back(mesh.placed(in.point()));
        } else if ((code == 93 && faces.empty()) || (code == 94 && edges.empty())) {
            std::vector<int>& list = code == 93 ? faces : edges;
            // Edges are pairs, so group 94's count is doubled: 3 edges read 6 numbers, each from a
            // group 90.
            const int count = integerOf(in.next()) * (code == 94 ? 2 : 1);
            in.skip();
            while (static_cast<int>(list.size()) < count && !in.done() && in.next().code == 90) {
                list.push_back(integerOf(in.next()));
                in.skip();
            }
        } else {
            in.skip();
        }
    }
    // Each edge once, though two faces share it.
    std::set<std::pair<int, int>> drawn;
    const int n = static_cast<int>(vertices.size());
    auto edge = [&](int a, int b) {
        // Corner numbers outside the vertex list are dropped, and so are edges from a vertex to
        // itself.
        if (a < 0 || b < 0 || a >= n || b >= n || a == b) return;
        drawn.insert({std::min(a, b), std::max(a, b)});
    };
    // Example: faces 3, 0, 1, 2 give edges (0,1), (1,2) and (0,2), and the walk moves on four
    // numbers. A face with fewer than one corner, or one that runs past the end of the list, ends
    // the walk.
    for (std::size_t i = 0; i < faces.size();) {
        const int corners = faces[i];
        if (corners < 1 || i + static_cast<std::size_t>(corners) >= faces.size()) break;
        for (int k = 0; k < corners; ++k) edge(faces[i + 1 + k], faces[i + 1 + (k + 1) % corners]);
        i += static_cast<std::size_t>(corners) + 1;
    }
    // Edges are used only when the record gave no face numbers at all.
    if (faces.empty())
        for (std::size_t i = 0; i + 1 < edges.size(); i += 2) edge(edges[i], edges[i + 1]);
    RecordPieces pieces(out, mesh);
    const std::uint32_t look = pieces.own();
    // All pieces share one look and are appended in the ascending order of the vertex pairs in the
    // set.
    for (const auto& [a, b] : drawn) pieces.add(look, Segment{planar(vertices[a]), planar(vertices[b])});
}

// -------------------------------------------------------------------------- multiline

struct MlineVertex {
    Point3 at;
    Point3 direction;  // of the segment that starts here
    Point3 miter;      // the elements' points lie along it
    std::vector<std::vector<double>> elements;  // for each element: offset along the miter, then its breaks
};

struct Mline {
    QString styleName, styleHandle;
    int flags = 0;  // 2 closed, 4 no start caps, 8 no end caps
    std::vector<MlineVertex> vertices;
};

// Group 11 starts a vertex, and 12 and 13 set the current vertex's direction and miter. Group 74
// opens a new list for the vertex, and each 41 appends a number to the latest list. Groups that
// come before the first vertex or list are dropped.
Mline mlineOf(const GenericEntity& entity, const RecordGroups& groups) {
    Mline m;
    GroupReader in(groups);
    while (!in.done()) {
        const RecordGroup& group = in.next();
        switch (group.code) {
        case 2: m.styleName = group.value.trimmed(); in.skip(); break;
        case 340: m.styleHandle = group.value.trimmed(); in.skip(); break;
        case 71: m.flags = integerOf(group); in.skip(); break;
        // The vertex point goes through entity.placed, while the direction and miter below go
        // through entity.turned. point() consumes the Y and Z groups, so these cases do not skip.
        case 11: m.vertices.push_back({entity.placed(in.point()), {}, {}, {}}); break;
        case 12:
        case 13: {
            const bool miter = group.code == 13;
            const Point3 d = in.point();
            if (!m.vertices.empty()) (miter ? m.vertices.back().miter : m.vertices.back().direction) = entity.turned(d);
            break;
        }
        case 74:
            if (!m.vertices.empty()) m.vertices.back().elements.emplace_back();
            in.skip();
            break;
        case 41:
            if (!m.vertices.empty() && !m.vertices.back().elements.empty())
                m.vertices.back().elements.back().push_back(numberOf(group));
            in.skip();
            break;
        default: in.skip(); break;
        }
    }
    return m;
}

struct MlineElement {
    double offset = 0.0;
    std::int16_t color = ColorByLayer;
    QString linetype = QStringLiteral("BYLAYER");
};

struct MlineStyle {
    int flags = 0;  // 1 fill, 2 joints shown, 16/32/64 start line/inner arcs/outer arc, 256/512/1024 the end's
    std::int16_t fillColor = ColorByLayer;
    std::vector<MlineElement> elements;
};

// Colour numbers outside 0 to 256 fall back to ByLayer; 300, for example, becomes ByLayer.
std::int16_t colorOf(const RecordGroup& group) {
    const int c = integerOf(group);
    return static_cast<std::int16_t>(c >= 0 && c <= 256 ? c : ColorByLayer);
}

// The style's flags, fill colour, then for each element its offset (49), colour and linetype.
MlineStyle styleOf(const RecordGroups& groups) {
    MlineStyle s;
    bool inElements = false;
    for (const RecordGroup& group : groups) {
        if (group.code == 70 && !inElements) s.flags = integerOf(group);
        // Group 71 marks where the element list begins. A 70 or 62 after it belongs to the
        // elements, not to the style.
        if (group.code == 71) inElements = true;
        if (group.code == 62 && !inElements) s.fillColor = colorOf(group);
        if (!inElements) continue;
        if (group.code == 49) s.elements.push_back({numberOf(group), ColorByLayer, QStringLiteral("BYLAYER")});
        // A colour or linetype that comes before the first 49 has no element to go to and is
        // ignored.
        if (s.elements.empty()) continue;
        if (group.code == 62) s.elements.back().color = colorOf(group);
        if (group.code == 6) s.elements.back().linetype = group.value.trimmed();
    }
    return s;
}

void appendMline(const GenericEntity& entity, const RecordGroups& groups, const memory::MemoryDocument& document,
                 Graphics& out) {
    const Mline m = mlineOf(entity, groups);
    const std::size_t count = m.vertices.size();
    // Fewer than two vertices give no line to draw.
    if (count < 2) return;
    // Uses only as many elements as the shortest list holds, so every vertex has a list for each
    // element index used below.
    std::size_t elements = m.vertices.front().elements.size();
    for (const MlineVertex& v : m.vertices) elements = std::min(elements, v.elements.size());
    if (elements == 0) return;
    MlineStyle style;
    // The style is looked up by handle and name. Without one, the default style has flags 0, so
    // there is no fill, joint or cap, and every element takes the multiline's own colour and
    // linetype.
    if (const RecordGroups* found = document.multilineStyles().find(m.styleHandle, m.styleName))
        style = styleOf(*found);
    // Elements the style does not describe are drawn as the multiline itself.
    style.elements.resize(std::max(style.elements.size(), elements),
                          {0.0, ColorByBlock, QStringLiteral("BYBLOCK")});

    RecordPieces pieces(out, entity);
    std::vector<std::uint32_t> looks;
    for (std::size_t j = 0; j < elements; ++j) {
        const MlineElement& e = style.elements[j];
        // A ByBlock colour, or a BYBLOCK linetype in any letter case, stands for the multiline's
        // own. One look is made per element.
        const std::int16_t color = e.color == ColorByBlock ? entity.colorNumber() : e.color;
        const QString linetype =
            e.linetype.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0 ? entity.linetypeName() : e.linetype;
        looks.push_back(pieces.look(color, linetype));
    }
    auto pointOf = [&](std::size_t vertex, std::size_t element) {
        const MlineVertex& v = m.vertices[vertex];
        const std::vector<double>& p = v.elements[element];
        // The first number of the vertex's list is the element's offset along the miter; an empty
        // list puts the element on the vertex itself.
        return v.at + v.miter * (p.empty() ? 0.0 : p.front());
    };
    // The outermost elements by the style's offsets (in the order of the vertices' lists).
    std::size_t top = 0, bottom = 0;
    for (std::size_t j = 0; j < elements; ++j) {
        // Strict comparisons keep the first of equal offsets. Top equals bottom when there is one
        // element or all offsets match, and then fill, joints and caps are left out.
        if (style.elements[j].offset > style.elements[top].offset) top = j;
        if (style.elements[j].offset < style.elements[bottom].offset) bottom = j;
    }
    const bool closed = (m.flags & 2) != 0;
    // When the multiline is closed, a last segment runs from the final vertex back to vertex 0.
    const std::size_t segments = closed ? count : count - 1;

    if ((style.flags & 1) != 0 && top != bottom) {
        Fill fill;
        // The outline runs forward along the bottom element and back along the top element. When
        // the multiline is closed, it returns to vertex 0 on both before turning, so the band also
        // covers the closing segment.
        for (std::size_t k = 0; k < count; ++k) fill.corners.push_back(planar(pointOf(k, bottom)));
        if (closed) fill.corners.push_back(planar(pointOf(0, bottom)));
        if (closed) fill.corners.push_back(planar(pointOf(0, top)));
        for (std::size_t k = count; k-- > 0;) fill.corners.push_back(planar(pointOf(k, top)));
        pieces.add(pieces.look(style.fillColor == ColorByBlock ? entity.colorNumber() : style.fillColor,
                               QStringLiteral("CONTINUOUS")),
                   std::move(fill));
    }

    // Each element from vertex to vertex; a cut element (its breaks: pairs of distances along
    // the segment from its start) only where it is drawn.
    for (std::size_t k = 0; k < segments; ++k) {
        const std::size_t nextVertex = (k + 1) % count;
        const Point3 along = m.vertices[k].direction;
        for (std::size_t j = 0; j < elements; ++j) {
            const Point3 from = pointOf(k, j), to = pointOf(nextVertex, j);
            const std::vector<double>& p = m.vertices[k].elements[j];
            // A list holding the offset and at most one more number draws the element whole.
            if (p.size() <= 2) {
                pieces.add(looks[j], Segment{planar(from), planar(to)});
                continue;
            }
            // p[1] and p[2] bound the first drawn stretch and p[3] and p[4] the next, measured
            // along the segment's direction from the element's start point; an odd last break
            // draws on to the element's end. Example: offset, 0, 2, 5 draws from 0 to 2 and from 5
            // to the next vertex.
            for (std::size_t b = 1; b < p.size(); b += 2) {
                const Point3 start = from + along * p[b];
                const Point3 end = b + 1 < p.size() ? from + along * p[b + 1] : to;
                pieces.add(looks[j], Segment{planar(start), planar(end)});
            }
        }
    }

    // Joints across the multiline at its inner vertices.
    if ((style.flags & 2) != 0 && top != bottom)
        for (std::size_t k = closed ? 0 : 1; k < (closed ? count : count - 1); ++k) {
            const Point3 middle = (pointOf(k, top) + pointOf(k, bottom)) * 0.5;
            pieces.add(looks[top], Segment{planar(pointOf(k, top)), planar(middle)});
            pieces.add(looks[bottom], Segment{planar(pointOf(k, bottom)), planar(middle)});
        }
    if (closed || top == bottom) return;

    // Caps: a line across, an arc round the outermost elements, arcs round the next ones in;
    // each bulges away from the multiline.
    auto cap = [&](std::size_t vertex, const Point3& outward, int lineFlag, int innerFlag, int outerFlag) {
        auto arcBetween = [&](std::size_t a, std::size_t b) {
            const Point3 pa = pointOf(vertex, a), pb = pointOf(vertex, b);
            const Point3 c = (pa + pb) * 0.5;
            const double r = distance(pa, pb) / 2.0;
            // Coinciding points give no arc; the negated test also catches NaN.
            if (!(r > 0)) return;
            double start = std::atan2(pa.y - c.y, pa.x - c.x);
            const double middle = start + std::numbers::pi / 2.0;
            // The half circle's middle lies at start + pi/2; if that points against outward, the
            // arc starts from the other point instead. Example: pa (0,1) and pb (0,-1) give c
            // (0,0), r 1, start pi/2 and middle pi, direction (-1,0). With outward (1,0) the dot
            // product is -1, so start becomes 3pi/2.
            if (std::cos(middle) * outward.x + std::sin(middle) * outward.y < 0) start += std::numbers::pi;
            pieces.add(looks[a], ArcStroke{planar(c), r, start, std::numbers::pi});
        };
        if ((style.flags & lineFlag) != 0) {
            const Point3 middle = (pointOf(vertex, top) + pointOf(vertex, bottom)) * 0.5;
            pieces.add(looks[top], Segment{planar(pointOf(vertex, top)), planar(middle)});
            pieces.add(looks[bottom], Segment{planar(pointOf(vertex, bottom)), planar(middle)});
        }
        if ((style.flags & outerFlag) != 0) arcBetween(top, bottom);
        // Needs four elements, because with three the second lowest and second highest would be
        // the same element.
        if ((style.flags & innerFlag) != 0 && elements >= 4) {
            // The elements next to the outermost ones, by offset.
            std::vector<std::size_t> order(elements);
            for (std::size_t j = 0; j < elements; ++j) order[j] = j;
            std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return style.elements[a].offset < style.elements[b].offset;
            });
            // order[1] is the second lowest by offset and order[size-2] the second highest.
            // Offsets 0.5, 0.25, -0.25, -0.5 give an arc between the 0.25 and -0.25 elements,
            // drawn in the 0.25 element's look.
            arcBetween(order[order.size() - 2], order[1]);
        }
    };
    // The start cap faces away from the second vertex, the end cap away from the second last.
    if ((m.flags & 4) == 0) cap(0, m.vertices[0].at - m.vertices[1].at, 16, 32, 64);
    if ((m.flags & 8) == 0) cap(count - 1, m.vertices[count - 1].at - m.vertices[count - 2].at, 256, 512, 1024);
}

}  // namespace

bool AppendRecordGraphics(const GenericEntity& entity, const memory::MemoryDocument& document, Graphics& out) {
    const auto& record = entity.record();
    // Without a stored record, returns false with nothing appended.
    if (!record) return false;
    const QString type = entity.dxfType();
    // The type is compared exactly. A mesh or multiline returns true even when its record draws
    // nothing.
    if (type == QLatin1String("MESH")) {
        appendMesh(entity, *record, out);
        return true;
    }
    if (type == QLatin1String("MLINE")) {
        appendMline(entity, *record, document, out);
        return true;
    }
    return false;
}

}  // namespace cad::view
