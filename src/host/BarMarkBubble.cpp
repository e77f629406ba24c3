#include "host/BarMarkBubble.h"

#include "host/HostState.h"
#include "host/TextMembers.h"
#include "host/VbString.h"

namespace host {

namespace {

constexpr double kMarkFactor = 0.707;

}  // namespace

cad::Point3 AtZeroZ(PlanPoint p) { return {p.x, p.y, 0.0}; }

Window2 MarkWindow(PlanPoint c, double r) {
    return {{c.x - kMarkFactor * r, c.y + kMarkFactor * r}, {c.x + kMarkFactor * r, c.y - kMarkFactor * r}};
}

Window2 ZoomWindowFor(const std::vector<PlanPoint>& centres, double r) {
    double minX = centres.front().x, maxX = minX;
    double minY = centres.front().y, maxY = minY;
    for (const PlanPoint& p : centres) {
        if (p.x < minX)
            minX = p.x;
        else if (p.x > maxX)
            maxX = p.x;
        if (p.y < minY)
            minY = p.y;
        else if (p.y > maxY)
            maxY = p.y;
    }
    return {{minX - 5 * r, minY - 5 * r}, {maxX + 30 * r, maxY + 5 * r}};
}

void ZoomHostWindow(const cad::Point3& first, const cad::Point3& second) {
    if (ReleaseNumber() >= 15)
        App().ZoomWindow(first, second);
    else
        Doc().ActiveViewport()->ZoomWindow(first, second);
}

std::vector<PlanPoint> ZoomToBubbles(const cad::SelectionSetPtr& bubbles, double radius) {
    std::vector<PlanPoint> centres;
    for (int i = 0; i < bubbles->Count(); ++i) centres.push_back(CentreOf(bubbles->Item(i)));
    const Window2 w = ZoomWindowFor(centres, radius);
    ZoomHostWindow(AtZeroZ(w.first), AtZeroZ(w.second));
    return centres;
}

const cad::FilterCodes& TextFilterCodes() {
    static const cad::FilterCodes codes{-4, 0, 0, -4};
    return codes;
}

const cad::FilterValues& TextFilterValues() {
    static const cad::FilterValues values{"<OR", "TEXT", "MTEXT", "OR>"};
    return values;
}

PlanPoint CentreOf(const cad::EntityPtr& circle) {
    cad::Point3 c;
    if (auto typed = cad::entityAs<cad::Circle>(circle))
        c = typed->Center();
    else
        c = circle->Property(QStringLiteral("Center")).toPoint();
    return {c.x, c.y};
}

QString JoinBarMark(const QString& first, const QString& second) {
    const QString a = Trim(first);
    const QString b = Trim(second);
    return Left(b, 1) == QStringLiteral("-") ? a + b : b + a;
}

QString ReadBarMark(const cad::SelectionSetPtr& markTexts) {
    const QString first = TextStringOf(markTexts->Item(0));
    return JoinBarMark(first, markTexts->Count() >= 2 ? TextStringOf(markTexts->Item(1)) : QString());
}

const std::array<CheckMarkSolid, 6>& CheckMarkSolids() {
    static const std::array<CheckMarkSolid, 6> solids{{
        {8, {{{-60, 66}, {-49, 80}, {-46.261, 75.542}, {-46.261, 75.542}}}},
        {8, {{{-50, 92}, {-43, 90}, {-3, 24}, {-1.0122, 28.4956}}}},
        {8, {{{0, 0}, {7, 1}, {91, 237}, {91, 237}}}},
        {2, {{{0, 0}, {-49, 80}, {-3, 24}, {-50, 92}}}},
        {2, {{{0, 0}, {-3, 24}, {91, 237}, {91, 237}}}},
        {2, {{{-60, 66}, {-49, 80}, {-50, 92}, {-50, 92}}}},
    }};
    return solids;
}

bool HasCheckMarkBlock() {
    const std::shared_ptr<cad::Blocks> blocks = Doc().Blocks();
    for (int i = 0; i < blocks->Count(); ++i)
        if (blocks->Item(i)->Name().compare(kCheckMarkBlockName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void DefineCheckMarkBlock() {
    const cad::BlockPtr block = Doc().Blocks()->Add({0, 0, 0}, kCheckMarkBlockName);
    for (const CheckMarkSolid& s : CheckMarkSolids()) {
        const auto solid =
            block->AddSolid(AtZeroZ(s.points[0]), AtZeroZ(s.points[1]), AtZeroZ(s.points[2]), AtZeroZ(s.points[3]));
        solid->setColor(static_cast<std::int16_t>(s.colour));
    }
}

std::shared_ptr<cad::BlockReference> InsertCheckMarkAt(PlanPoint at, double scale) {
    const cad::BlockPtr space = Doc().ModelSpace();
    if (ReleaseNumber() >= 15) return space->InsertBlock(AtZeroZ(at), kCheckMarkInsertName, scale, scale, 1, 0);
    return space->InsertBlock(AtZeroZ(at), kCheckMarkInsertName, scale, scale, 0);
}

}  // namespace host
