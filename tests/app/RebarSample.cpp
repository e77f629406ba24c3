#include "RebarSample.h"

#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"

#include <numbers>

namespace apptest {

namespace {

using cad::Point3;

struct Bubble {
    Point3 centre;
    const char* mark;
    const char* diameter;
    const char* length;
    const char* count;
    Point3 bar;  // where its leader ends
};

void addBubble(cad::Block& space, const Bubble& b) {
    const double r = kBubbleRadius;
    auto circle = space.AddCircle(b.centre, r);
    circle->setLayer(QStringLiteral("MARK"));
    auto mark = space.AddText(QString::fromUtf8(b.mark), {0, 0, 0}, kMarkHeight);
    mark->setHorizontalAlignment(cad::HorizontalCenter);
    mark->setVerticalAlignment(cad::VerticalMiddle);
    mark->setTextAlignmentPoint(b.centre);
    mark->setLayer(QStringLiteral("MARK"));
    // The underline runs to the right of the bubble; label and details stand on it.
    const double y = b.centre.y - 80.0;
    space.AddLine({b.centre.x + r, y, 0}, {b.centre.x + 12.5 * r, y, 0})->setLayer(QStringLiteral("MARK"));
    auto text = [&](const char* content, double x) {
        auto t = space.AddText(QString::fromUtf8(content), {b.centre.x + x, y + 30.0, 0}, kMarkHeight);
        t->setLayer(QStringLiteral("MARK"));
    };
    text(b.diameter, 1.4 * r);
    text(b.length, 4.5 * r);
    text(b.count, 10.0 * r);
    // The leader from the bubble to its bar.
    const double down = b.bar.y < b.centre.y ? -r : r;
    space.AddLine({b.centre.x, b.centre.y + down, 0}, b.bar)->setLayer(QStringLiteral("MARK"));
}

std::shared_ptr<cad::Dimension> dimension(cad::Block& space, const Point3& a, const Point3& b, const Point3& text,
                                          double rotation) {
    auto d = cad::Dimension::create(cad::Dimension::Kind::Rotated, a, b, text, rotation);
    d->setTextHeight(5);
    d->setScaleFactor(20);
    d->setLayer(QStringLiteral("DIM"));
    space.AddEntity(d);
    return d;
}

}  // namespace

QString samplePath() { return QStringLiteral(QT_TESTCASE_SOURCEDIR "/../samples/rebar-sample.dxf"); }

void buildRebarSample(cad::memory::MemoryDocument& drawing) {
    auto layers = drawing.Layers();
    layers->Add(QStringLiteral("CONC"))->setColor(7);
    layers->Add(QStringLiteral("REBAR"))->setColor(1);
    layers->Add(QStringLiteral("MARK"))->setColor(2);
    layers->Add(QStringLiteral("DIM"))->setColor(4);
    layers->Add(QStringLiteral("TITLE"))->setColor(3);
    drawing.TextStyles()->Add(QStringLiteral("KOR"))->setFontFile(QStringLiteral("gulim.ttf"));
    drawing.SetVariable(QStringLiteral("DIMSCALE"), 20.0);

    // The title block: a frame with the drawing's title, number and scale as attributes.
    auto title = drawing.Blocks()->Add({0, 0, 0}, QStringLiteral("TITLE"));
    title->AddLightWeightPolyline({0, 0, 4000, 0, 4000, 800, 0, 800, 0, 0});
    title->AddLine({2800, 0, 0}, {2800, 800, 0});
    title->AddLine({2800, 400, 0}, {4000, 400, 0});
    title->AddAttribute(250, 0, QStringLiteral("도면명"), {200, 275, 0}, QStringLiteral("TITLE"),
                        QStringLiteral("도면명"));
    title->AddAttribute(150, 0, QStringLiteral("도면번호"), {2950, 525, 0}, QStringLiteral("DWGNO"),
                        QStringLiteral("S-000"));
    title->AddAttribute(150, 0, QStringLiteral("축척"), {2950, 125, 0}, QStringLiteral("SCALE"), QStringLiteral("1/1"));

    auto space = drawing.ModelSpace();
    auto wall = space->AddLightWeightPolyline({0, 0, 6000, 0, 6000, 3000, 0, 3000});
    wall->setClosed(true);
    wall->setLayer(QStringLiteral("CONC"));
    // Vertical bars at 200 and horizontal bars at 300.
    for (int i = 0; i < 30; ++i)
        space->AddLine({100.0 + 200.0 * i, 100, 0}, {100.0 + 200.0 * i, 2900, 0})->setLayer(QStringLiteral("REBAR"));
    for (int j = 0; j < 10; ++j)
        space->AddLine({50, 150.0 + 300.0 * j, 0}, {5950, 150.0 + 300.0 * j, 0})->setLayer(QStringLiteral("REBAR"));

    const Bubble bubbles[] = {
        {kBubbleA1, "A1", "D13", "L=2800", "N=30", {700, 2900, 0}},
        {{3800, 3700, 0}, "A2", "D16", "L=5900", "N=10", {3700, 2850, 0}},
        {{800, -1500, 0}, "B1", "H16", "L=1200", "N=15", {900, 100, 0}},
        {{3800, -1500, 0}, "B2", "H13", "L=2400", "N=12", {3700, 150, 0}},
    };
    for (const Bubble& b : bubbles) addBubble(*space, b);

    dimension(*space, {0, 0, 0}, {6000, 0, 0}, {3000, -350, 0}, 0);
    dimension(*space, {0, 0, 0}, {0, 3000, 0}, {-350, 1500, 0}, std::numbers::pi / 2);
    dimension(*space, {100, 2900, 0}, {5900, 2900, 0}, {3000, 3350, 0}, 0)
        ->setTextOverride(QStringLiteral("29@200=5800"));

    auto notes = space->AddMText(
        {6500, 3000, 0}, 0, QStringLiteral("주기\\P1. 철근 피복은 50mm로 한다.\\P2. 이음길이는 40d 이상으로 한다."));
    notes->setHeight(120);
    notes->setStyleName(QStringLiteral("KOR"));
    auto heading = space->AddText(QStringLiteral("벽체 배근도"), {0, 4300, 0}, 300);
    heading->setStyleName(QStringLiteral("KOR"));

    auto block = space->InsertBlock({1000, -3300, 0}, QStringLiteral("TITLE"), 1, 1, 1, 0);
    block->setLayer(QStringLiteral("TITLE"));
    for (const auto& a : block->GetAttributes()) {
        if (a->TagString() == QLatin1String("TITLE"))
            a->setTextString(QStringLiteral("옹벽 배근도"));
        else if (a->TagString() == QLatin1String("DWGNO"))
            a->setTextString(QStringLiteral("S-101"));
        else
            a->setTextString(QStringLiteral("1/20"));
    }
}

}  // namespace apptest
