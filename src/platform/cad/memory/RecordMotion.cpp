/*
 * Moves or turns kept file records by a Motion, rewriting their group values in place. moveRecords
 * declines kinds that cannot take the motion, sends the head record to the routine for its type,
 * then moves every record's extended data. Each routine stays within the record's own groups, from
 * the second to ownGroupsEnd: world points go through the Motion itself, and points in the
 * entity's own plane go through a Plane built from the record's normal and the motion. That Plane
 * also gives the turned normal and the angle change written back. POLYLINE and INSERT also move
 * the records after the head.
 */
#include "platform/cad/memory/RecordMotion.h"

#include "platform/cad/memory/GroupMotion.h"

#include <numbers>

namespace cad::memory {

namespace {

using dxf::DxfGroup;
using dxf::KeptRecord;
using geometry::Motion;


// Where a record's own groups end: its extended data, or the copy of a multi-line text that
// later programs add after a 101 group, follow.
std::size_t ownGroupsEnd(const std::vector<DxfGroup>& groups) {
    // The search starts at the second group; codes 0, 10, 20, 30, 1001, 1000 give 4, and a record
    // with no 1001 or 101 gives its full size.
    for (std::size_t i = 1; i < groups.size(); ++i)
        if (groups[i].code == 1001 || groups[i].code == 101) return i;
    return groups.size();
}

// Takes the first match after the first group, extended data included; a value that is not an
// integer gives 0, not the fallback.
int integerOf(const std::vector<DxfGroup>& groups, int code, int fallback = 0) {
    for (std::size_t i = 1; i < groups.size(); ++i)
        if (groups[i].code == code) return groups[i].value.trimmed().toInt();
    return fallback;
}

// World points in extended data move, world displacements and directions turn; distances and
// scale factors stay, as a move or a turn does not scale.
void moveExtendedData(std::vector<DxfGroup>& groups, const Motion& motion) {
    // Only 1011 is a position; 1012 and 1013 go through direction(), which turns without moving.
    // groupPoint sets `last` to the point's final group and the loop resumes after it, so Y and Z
    // are not read again.
    for (std::size_t i = ownGroupsEnd(groups); i < groups.size(); ++i) {
        const int code = groups[i].code;
        if (code != 1011 && code != 1012 && code != 1013) continue;
        int last = 0;
        const Point3 p = groupPoint(groups, i, last);
        setGroupPoint(groups, i, last, code == 1011 ? motion.place(p) : motion.direction(p));
        i = static_cast<std::size_t>(last);
    }
}

void moveLaidOut(KeptRecord& record, const GroupLayout& layout, const Motion& motion) {
    auto& g = record.groups;
    // The bounds 1 to ownGroupsEnd keep the layout's codes from matching inside extended data; a
    // record without a 210 counts as +Z.
    moveLaidOutGroups(g, record.type(), layout, motion, normalOf(g, {0.0, 0.0, 1.0}), 1, ownGroupsEnd(g));
}

// A text set by its first point alone gets a second point where the first stands, as other
// programs give one when they move or turn it: the pair then moves as one.
void ensureSecondPoint(std::vector<DxfGroup>& g) {
    const std::size_t end = ownGroupsEnd(g);
    std::size_t first = end;
    for (std::size_t i = 1; i < end; ++i) {
        if (g[i].code == 11) return;
        if (g[i].code == 10 && first == end) first = i;
    }
    if (first == end) return;
    int last = 0;
    const Point3 p = groupPoint(g, first, last);
    // After the text's own groups of the first subclass, before its second marker.
    std::size_t at = end;
    // The point goes before the third 100 group; with fewer markers it goes at the end of the own
    // groups, still ahead of extended data.
    int markers = 0;
    for (std::size_t i = 1; i < end; ++i)
        if (g[i].code == 100 && ++markers == 3) {
            at = i;
            break;
        }
    // The three groups shift everything after them, so every later step takes ownGroupsEnd afresh.
    g.insert(g.begin() + static_cast<std::ptrdiff_t>(at),
             {{11, groupText(p.x)}, {21, groupText(p.y)}, {31, groupText(p.z)}});
}

// Moves the angle in degrees at groups[i] by the plane's change.
void turnDegrees(DxfGroup& group, const Plane& plane) {
    // The sum is not brought into a range: 350 turned by 20 becomes 370.
    group.value = groupText(groupNumber(group.value) + plane.angleChangeDegrees());
}

void moveMText(KeptRecord& record, const Motion& motion) {
    auto& g = record.groups;
    bool direction = false;
    // A text with an 11 has that direction turned as a vector; without one its rotation lies in a
    // 50, which ensureAngle is asked for first.
    for (std::size_t i = 1; i < ownGroupsEnd(g); ++i) direction = direction || g[i].code == 11;
    if (!direction) ensureAngle(g, 50, 10, motion, 1, ownGroupsEnd(g));
    const Plane plane(normalOf(g, {0.0, 0.0, 1.0}), motion);
    // Taken after ensureAngle, which may insert a group and so move the end.
    const std::size_t end = ownGroupsEnd(g);
    bool columns = false;  // column data follow a 75: their 50s are heights
    for (std::size_t i = 1; i < end; ++i) {
        const int code = g[i].code;
        if (code == 75) columns = true;
        if (code == 10 || code == 11) {
            int last = 0;
            const Point3 p = groupPoint(g, i, last);
            // 10 is the insertion point and is placed; 11 is a direction and only turned.
            setGroupPoint(g, i, last, code == 10 ? motion.place(p) : motion.direction(p));
            i = static_cast<std::size_t>(last);
        } else if (code == 210) {
            int last = 0;
            groupPoint(g, i, last);
            setGroupPoint(g, i, last, plane.normal());
            i = static_cast<std::size_t>(last);
        } else if (code == 50 && !columns) {
            turnDegrees(g[i], plane);
        }
    }
    // The copy after the 101 group holds the text's direction (10) and place (11) in world terms.
    for (std::size_t i = end; i < g.size() && g[i].code != 1001; ++i) {
        const int code = g[i].code;
        if (code != 10 && code != 11) continue;
        int last = 0;
        const Point3 p = groupPoint(g, i, last);
        setGroupPoint(g, i, last, code == 10 ? motion.direction(p) : motion.place(p));
        i = static_cast<std::size_t>(last);
    }
}

void moveLwPolyline(KeptRecord& record, const Motion& motion) {
    auto& g = record.groups;
    const Plane plane(normalOf(g, {0.0, 0.0, 1.0}), motion);
    double elevation = 0.0;
    // The last 38 anywhere in the groups gives the elevation; with none the polyline stands at 0.
    for (std::size_t i = 1; i < g.size(); ++i)
        if (g[i].code == 38) elevation = groupNumber(g[i].value);
    const FlatPoints flat{plane, elevation};
    std::size_t end = ownGroupsEnd(g);
    for (std::size_t i = 1; i < end; ++i) {
        const int code = g[i].code;
        if (code == 10) {
            // A vertex without its Y stands at 0 as the reader takes it; moved, it gets one.
            if (i + 1 >= end || g[i + 1].code != 20) {
                // The added group shifts the rest, and end grows with it so it still marks the
                // same group.
                g.insert(g.begin() + static_cast<std::ptrdiff_t>(i + 1), {20, QStringLiteral("0")});
                ++end;
            }
            double x = groupNumber(g[i].value), y = groupNumber(g[i + 1].value);
            flat.move(x, y);
            g[i].value = groupText(x);
            g[i + 1].value = groupText(y);
            ++i;
        } else if (code == 38) {
            g[i].value = groupText(flat.newElevation());
        } else if (code == 210) {
            int last = 0;
            groupPoint(g, i, last);
            setGroupPoint(g, i, last, plane.normal());
            i = static_cast<std::size_t>(last);
        }
    }
}

// The normal of an owned record's plane at groups[i..last] and every 210 of it, turned.
void setNormal(std::vector<DxfGroup>& g, const Point3& normal) {
    // Rewrites only the first 210 after the first group; a record without one is left without one.
    for (std::size_t i = 1; i < g.size(); ++i)
        if (g[i].code == 210) {
            int last = 0;
            groupPoint(g, i, last);
            setGroupPoint(g, i, last, normal);
            return;
        }
}

void movePolyline(std::vector<KeptRecord>& records, const Motion& motion) {
    auto& head = records.front().groups;
    const int flags = integerOf(head, 70);
    // Flags 8, 16 and 64 are the DXF format's 3D polyline, polygon mesh and polyface mesh: their
    // vertices are world points, placed directly, and the head gets no new elevation or normal.
    const bool world = (flags & (8 | 16 | 64)) != 0;
    const Plane plane(normalOf(head, {0.0, 0.0, 1.0}), motion);
    double elevation = 0.0, newElevation = 0.0;
    const std::size_t end = ownGroupsEnd(head);
    // A flat polyline keeps its elevation in the Z of the head's first 10; the new one is the Z of
    // the plane's image of (0, 0, elevation).
    for (std::size_t i = 1; i < end; ++i)
        if (head[i].code == 10 && !world) {
            int last = 0;
            const Point3 p = groupPoint(head, i, last);
            elevation = p.z;
            newElevation = plane.point({0.0, 0.0, elevation}).z;
            setGroupPoint(head, i, last, {p.x, p.y, newElevation});
            break;
        }
    if (!world) setNormal(head, plane.normal());
    for (std::size_t r = 1; r < records.size(); ++r) {
        auto& g = records[r].groups;
        if (records[r].type() != QLatin1String("VERTEX")) continue;
        const int vertexFlags = integerOf(g, 70);
        // A face record of a polyface mesh names vertices; it stands nowhere.
        if ((vertexFlags & 128) && !(vertexFlags & 64)) continue;
        const std::size_t vertexEnd = ownGroupsEnd(g);
        for (std::size_t i = 1; i < vertexEnd; ++i) {
            if (g[i].code == 10) {
                int last = 0;
                const Point3 v = groupPoint(g, i, last);
                if (world) {
                    setGroupPoint(g, i, last, motion.place(v));
                } else {
                    const Point3 p = plane.point({v.x, v.y, elevation});
                    // A flat vertex is turned at the polyline's elevation and its own Z shifted by
                    // the change: elevation 5 becoming 8 takes 0.5 to 3.5.
                    setGroupPoint(g, i, last, {p.x, p.y, v.z + (newElevation - elevation)});
                }
                i = static_cast<std::size_t>(last);
            } else if (g[i].code == 50 && !world) {
                turnDegrees(g[i], plane);  // a curve-fit tangent
            }
        }
    }
}

// Texts (TEXT, ATTDEF, ATTRIB), circles, arcs, block references and solids: places and angles
// in their own plane.
void movePlanar(KeptRecord& record, const Motion& motion, std::initializer_list<int> points,
                std::initializer_list<int> angles) {
    const GroupLayout layout{"", {}, points, {}, angles};
    auto& g = record.groups;
    const Plane plane(normalOf(g, {0.0, 0.0, 1.0}), motion);
    // The normal read here is still the old one: setNormal writes the turned one only after the
    // points and angles move.
    moveLaidOutGroups(g, record.type(), layout, motion, normalOf(g, {0.0, 0.0, 1.0}), 1, ownGroupsEnd(g));
    setNormal(g, plane.normal());
}

void moveHatch(KeptRecord& record, const Motion& motion) {
    auto& g = record.groups;
    const Plane plane(normalOf(g, {0.0, 0.0, 1.0}), motion);
    const std::size_t end = ownGroupsEnd(g);
    // The boundaries follow the loop count (91), the pattern its style (75), the seeds their
    // count (98).
    std::size_t loops = end, pattern = end, seeds = end;
    double elevation = 0.0;
    std::size_t elevationAt = end;
    for (std::size_t i = 1; i < end; ++i) {
        const int code = g[i].code;
        // The hatch's elevation point is the first 10 before the loop count; the 10s of boundaries
        // and seeds come after it.
        if (code == 10 && elevationAt == end && loops == end) {
            int last = 0;
            elevation = groupPoint(g, i, last).z;
            elevationAt = i;
        }
        // loops lands just past the 91, pattern on the first 75 after it, seeds just past the
        // first 98 after the pattern; one left at end turns off the steps that use it.
        if (code == 91 && loops == end) loops = i + 1;
        if (code == 75 && loops != end && pattern == end) pattern = i;
        if (code == 98 && seeds == end && pattern != end) seeds = i + 1;
    }
    const FlatPoints flat{plane, elevation};
    moveEdges(g, flat, loops, pattern);
    if (elevationAt != end) {
        int last = 0;
        const Point3 p = groupPoint(g, elevationAt, last);
        setGroupPoint(g, elevationAt, last, {p.x, p.y, flat.newElevation()});
    }
    // The first 70, a hatch's solid-fill flag: a solid fill's 52 pattern angle is not turned.
    bool solid = integerOf(g, 70) != 0;
    for (std::size_t i = pattern; i < end; ++i) {
        const int code = g[i].code;
        if (code == 52 && !solid) {
            turnDegrees(g[i], plane);
        } else if (code == 53) {
            turnDegrees(g[i], plane);
        } else if ((code == 43 || code == 45) && i + 1 < end && g[i + 1].code == code + 1) {
            double x = groupNumber(g[i].value), y = groupNumber(g[i + 1].value);
            if (code == 43) {
                flat.move(x, y);
            } else {
                const Point3 v = plane.direction({x, y, 0.0});
                x = v.x;
                y = v.y;
            }
            g[i].value = groupText(x);
            g[i + 1].value = groupText(y);
            ++i;
        } else if (code == 10 && i >= seeds && i + 1 < end && g[i + 1].code == 20) {
            double x = groupNumber(g[i].value), y = groupNumber(g[i + 1].value);
            flat.move(x, y);
            g[i].value = groupText(x);
            g[i + 1].value = groupText(y);
            ++i;
        }
    }
    setNormal(g, plane.normal());
}

// Dimensions: definition points in world terms, the text's place and the clone's insertion in
// the dimension's plane, its angles turned (a text rotation of 0 lays the text along the
// dimension line, wherever that turns).
void moveDimension(KeptRecord& record, const Motion& motion) {
    auto& g = record.groups;
    const bool arc = record.type() == QLatin1String("ARC_DIMENSION");
    const bool large = record.type() == QLatin1String("LARGE_RADIAL_DIMENSION");
    // A linear dimension without its angle measures along X: once turned, it needs one.
    if (!arc && !large && (integerOf(g, 70) & 7) == 0) ensureAngle(g, 50, 14, motion, 1, ownGroupsEnd(g));
    const Plane plane(normalOf(g, {0.0, 0.0, 1.0}), motion);
    const std::size_t end = ownGroupsEnd(g);
    for (std::size_t i = 1; i < end; ++i) {
        const int code = g[i].code;
        // World points are 10, 13, 14 and 15, plus 16 and 17 of an arc dimension; 11, 12 and a
        // plain dimension's 16 lie in its plane. A large radial dimension's 16 stays.
        const bool world = code == 10 || code == 13 || code == 14 || code == 15 || (arc && (code == 16 || code == 17));
        const bool own = code == 11 || code == 12 || (code == 16 && !arc && !large);
        if (world || own) {
            int last = 0;
            const Point3 p = groupPoint(g, i, last);
            setGroupPoint(g, i, last, world ? motion.place(p) : plane.point(p));
            i = static_cast<std::size_t>(last);
        } else if (code == 50 || code == 51 || (code == 53 && groupNumber(g[i].value) != 0.0)) {
            turnDegrees(g[i], plane);
        }
    }
    setNormal(g, plane.normal());
}

// A multileader: its context (the content's base, plane, text or block), its leaders and
// their lines, each section bracketed by 300/301, 302/303 and 304/305.
void moveMultiLeader(KeptRecord& record, const Motion& motion) {
    auto& g = record.groups;
    // Built on +Z whatever the record holds; it is used only for the angle change in radians.
    const Plane plane({0.0, 0.0, 1.0}, motion);
    const std::size_t end = ownGroupsEnd(g);
    enum class Part { Outside, Context, Leader, Line } part = Part::Outside;
    bool block = false;
    for (std::size_t i = 1; i < end; ++i) {
        const int code = g[i].code;
        const QString value = g[i].value.trimmed();
        // Brackets are checked before the group is classified, so a section's opening group
        // already counts as inside it; their codes, 300 to 305, are never moved.
        if (code == 300 && value.startsWith(QLatin1String("CONTEXT_DATA"))) part = Part::Context;
        if (code == 301 && part == Part::Context) part = Part::Outside;
        if (code == 302 && value.startsWith(QLatin1String("LEADER{"))) part = Part::Leader;
        if (code == 303 && part == Part::Leader) part = Part::Context;
        if (code == 304 && part == Part::Leader && value.startsWith(QLatin1String("LEADER_LINE{"))) part = Part::Line;
        if (code == 305 && part == Part::Line) part = Part::Leader;
        bool world = false, direction = false, radians = false;
        switch (part) {
        case Part::Context:
            world = code == 10 || code == 12 || code == 15 || code == 110;
            direction = code == 11 || code == 13 || code == 14 || code == 111 || code == 112;
            radians = code == 42 || code == 46;
            // Once a 15 is seen in the context, a 43 outside any section is turned as an angle in
            // radians.
            if (code == 15) block = true;
            break;
        case Part::Leader:
            world = code == 10 || code == 12 || code == 13;
            direction = code == 11;
            break;
        case Part::Line: world = code == 10 || code == 11 || code == 12; break;
        case Part::Outside: radians = code == 43 && block; break;
        }
        if (world || direction) {
            int last = 0;
            const Point3 p = groupPoint(g, i, last);
            setGroupPoint(g, i, last, world ? motion.place(p) : motion.direction(p));
            i = static_cast<std::size_t>(last);
        } else if (radians) {
            g[i].value = groupText(groupNumber(g[i].value) + plane.angleChange());
        }
    }
}

bool isDimensionType(const QString& type) {
    return type == QLatin1String("DIMENSION") || type == QLatin1String("ARC_DIMENSION") ||
           type == QLatin1String("LARGE_RADIAL_DIMENSION");
}

// Kinds moved here beyond those of the layouts.
bool knownHere(const QString& type) {
    static const char* const kinds[] = {"LINE",   "POINT",  "CIRCLE",     "ARC",    "TEXT",   "ATTDEF",
                                        "ATTRIB", "MTEXT",  "LWPOLYLINE", "POLYLINE", "INSERT", "SOLID",
                                        "ELLIPSE", "HATCH", "MULTILEADER"};
    for (const char* kind : kinds)
        if (type == QLatin1String(kind)) return true;
    return isDimensionType(type);
}

}  // namespace

bool recordKindMoves(const QString& type) {
    const QString upper = type.toUpper();
    // Upper-cased first, so case does not matter here; kinds not listed need a layout from
    // unknownLayoutOf.
    return knownHere(upper) || unknownLayoutOf(upper) != nullptr;
}

bool recordKindTurns(const QString& type) {
    const QString upper = type.toUpper();
    if (knownHere(upper)) return true;
    const GroupLayout* layout = unknownLayoutOf(upper);
    // A layout kind turns only when its layout says so; every listed kind does both.
    return layout && layout->turns;
}

bool moveRecords(std::vector<KeptRecord>& records, const Motion& motion) {
    // An empty list or an identity motion counts as done, with the records left as they are.
    if (records.empty() || motion.identity()) return true;
    KeptRecord& head = records.front();
    const QString type = head.type();
    // A nonzero angle needs a kind that turns; on false no group has been touched.
    if (motion.angle != 0.0 ? !recordKindTurns(type) : !recordKindMoves(type)) return false;
    if (type == QLatin1String("LINE")) {
        moveLaidOut(head, {"", {10, 11}, {}, {}, {}}, motion);
    } else if (type == QLatin1String("POINT")) {
        moveLaidOut(head, {"", {10}, {}, {}, {}}, motion);
    } else if (type == QLatin1String("CIRCLE")) {
        movePlanar(head, motion, {10}, {});
    } else if (type == QLatin1String("ARC")) {
        movePlanar(head, motion, {10}, {50, 51});
    } else if (type == QLatin1String("TEXT") || type == QLatin1String("ATTDEF") || type == QLatin1String("ATTRIB")) {
        // Texts get an angle and a second point first, so both points and the angle move together.
        ensureAngle(head.groups, 50, 10, motion, 1, ownGroupsEnd(head.groups));
        ensureSecondPoint(head.groups);
        movePlanar(head, motion, {10, 11}, {50});
    } else if (type == QLatin1String("SOLID")) {
        movePlanar(head, motion, {10, 11, 12, 13}, {});
    } else if (type == QLatin1String("INSERT")) {
        ensureAngle(head.groups, 50, 10, motion, 1, ownGroupsEnd(head.groups));
        movePlanar(head, motion, {10}, {50});
        // The ATTRIB records after an insert move as texts; other followers change only in their
        // extended data.
        for (std::size_t r = 1; r < records.size(); ++r)
            if (records[r].type() == QLatin1String("ATTRIB")) {
                ensureAngle(records[r].groups, 50, 10, motion, 1, ownGroupsEnd(records[r].groups));
                ensureSecondPoint(records[r].groups);
                movePlanar(records[r], motion, {10, 11}, {50});
            }
    } else if (type == QLatin1String("ELLIPSE")) {
        // An ellipse's 11 is its major axis end relative to the centre, which is why it sits in
        // another list of the layout than 10.
        moveLaidOut(head, {"", {10}, {}, {11}, {}}, motion);
    } else if (type == QLatin1String("MTEXT")) {
        moveMText(head, motion);
    } else if (type == QLatin1String("LWPOLYLINE")) {
        moveLwPolyline(head, motion);
    } else if (type == QLatin1String("POLYLINE")) {
        movePolyline(records, motion);
    } else if (type == QLatin1String("HATCH")) {
        moveHatch(head, motion);
    } else if (isDimensionType(type)) {
        moveDimension(head, motion);
    } else if (type == QLatin1String("MULTILEADER")) {
        moveMultiLeader(head, motion);
    } else {
        moveLaidOut(head, *unknownLayoutOf(type), motion);
    }
    // Extended data moves last, for every record, head and followers alike.
    for (KeptRecord& record : records) moveExtendedData(record.groups, motion);
    return true;
}

}  // namespace cad::memory
