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
    Point3 bar;  // where its leader ends, left of the bubble
};

void onLayer(const cad::EntityPtr& entity, const char* layer) { entity->setLayer(QString::fromUtf8(layer)); }

// A bar mark as the rebar tools read it: the mark centred in the circle; the underline
// tangent to the circle's foot, from its left edge to the right, so that it crosses the
// vertical below the centre; diameter label, length and count standing on the underline to
// the right of the circle. The leader leaves the circle on its left side, clear of the
// place below the centre where the underline is looked for.
void addBubble(cad::Block& space, const Bubble& b) {
    const double r = kBubbleRadius;
    onLayer(space.AddCircle(b.centre, r), "MARK");
    auto mark = space.AddText(QString::fromUtf8(b.mark), {0, 0, 0}, kMarkHeight);
    mark->setHorizontalAlignment(cad::HorizontalCenter);
    mark->setVerticalAlignment(cad::VerticalMiddle);
    mark->setTextAlignmentPoint(b.centre);
    onLayer(mark, "MARK");
    const double y = b.centre.y - r;
    onLayer(space.AddLine({b.centre.x - r, y, 0}, {b.centre.x + 12.5 * r, y, 0}), "MARK");
    auto text = [&](const char* content, double x) {
        onLayer(space.AddText(QString::fromUtf8(content), {b.centre.x + x, y + 30.0, 0}, kMarkHeight), "MARK");
    };
    text(b.diameter, 1.4 * r);
    text(b.length, 4.5 * r);
    text(b.count, 10.0 * r);
    onLayer(space.AddLine({b.centre.x - r, b.centre.y, 0}, b.bar), "MARK");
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

std::shared_ptr<cad::Text> centredText(cad::Block& space, const QString& content, const Point3& at, double height,
                                       const char* layer) {
    auto t = space.AddText(content, {0, 0, 0}, height);
    t->setHorizontalAlignment(cad::HorizontalCenter);
    t->setVerticalAlignment(cad::VerticalMiddle);
    t->setTextAlignmentPoint(at);
    onLayer(t, layer);
    return t;
}

Point3 onSheet(const Point3& sheet, double x, double y) {
    return {sheet.x + kFrameScale * x, sheet.y + kFrameScale * y, 0};
}

// The A1 frame with its title strip; the title and the scale are attributes, the drawing
// number a text of the drawing in the number box (see the header).
void defineFrame(cad::memory::MemoryDocument& drawing) {
    auto frame = drawing.Blocks()->Add({0, 0, 0}, QStringLiteral("A1-FRAME"));
    frame->AddLightWeightPolyline({0, 0, 841, 0, 841, 594, 0, 594, 0, 0});
    frame->AddLightWeightPolyline({25, 10, 831, 10, 831, 584, 25, 584, 25, 10});
    frame->AddLightWeightPolyline({611, 10, 831, 10, 831, 70, 611, 70, 611, 10});
    frame->AddLine({611, 30, 0}, {831, 30, 0});
    frame->AddLine({kNumberBoxLow.x, 10, 0}, {kNumberBoxLow.x, 30, 0});
    frame->AddLine({781, 30, 0}, {781, 70, 0});
    frame->AddText(QStringLiteral("도면번호"), {616, 17, 0}, 5);
    frame->AddText(QStringLiteral("축척"), {786, 60, 0}, 4);
    frame->AddAttribute(9, 0, QStringLiteral("도면명"), {616, 45, 0}, QStringLiteral("TITLE"),
                        QStringLiteral("도면명"));
    frame->AddAttribute(6, 0, QStringLiteral("축척"), {790, 42, 0}, QStringLiteral("SCALE"), QStringLiteral("1/1"));
}

void insertFrame(cad::memory::MemoryDocument& drawing, const Point3& at, const QString& title, const QString& number) {
    auto space = drawing.ModelSpace();
    auto frame = space->InsertBlock(at, QStringLiteral("A1-FRAME"), kFrameScale, kFrameScale, kFrameScale, 0);
    onLayer(frame, "TITLE");
    for (const auto& a : frame->GetAttributes())
        a->setTextString(a->TagString() == QLatin1String("TITLE") ? title : QStringLiteral("1/20"));
    const double x = (kNumberBoxLow.x + kNumberBoxHigh.x) / 2, y = (kNumberBoxLow.y + kNumberBoxHigh.y) / 2;
    centredText(*space, number, onSheet(at, x, y), 8 * kFrameScale, "TITLE");
}

// Sheet 1: a wall 6000 x 3000 on a footing, its bars and their four marks.
void drawWall(cad::memory::MemoryDocument& drawing) {
    auto space = drawing.ModelSpace();
    auto wall = space->AddLightWeightPolyline({0, 0, 6000, 0, 6000, 3000, 0, 3000});
    wall->setClosed(true);
    onLayer(wall, "CONC");
    auto footing = space->AddLightWeightPolyline({-500, -800, 6500, -800, 6500, 0, -500, 0});
    footing->setClosed(true);
    onLayer(footing, "CONC");
    // Wall: 30 vertical bars at 200 (A1), 10 horizontal bars at 300 (A2).
    for (int i = 0; i < 30; ++i)
        onLayer(space->AddLine({100.0 + 200.0 * i, 100, 0}, {100.0 + 200.0 * i, 2900, 0}), "REBAR");
    for (int j = 0; j < 10; ++j)
        onLayer(space->AddLine({50, 150.0 + 300.0 * j, 0}, {5950, 150.0 + 300.0 * j, 0}), "REBAR");
    // Footing: 15 dowels at 400 (B1), 4 longitudinal bars (B2).
    for (int i = 0; i < 15; ++i)
        onLayer(space->AddLine({200.0 + 400.0 * i, -700, 0}, {200.0 + 400.0 * i, 500, 0}), "REBAR");
    for (int j = 0; j < 4; ++j)
        onLayer(space->AddLine({-400, -700.0 + 200.0 * j, 0}, {6400, -700.0 + 200.0 * j, 0}), "REBAR");

    const Bubble bubbles[] = {
        {kBubbleA1, "A1", "D13", "L=2800", "N=30", {500, 2900, 0}},
        {{3800, 3700, 0}, "A2", "D16", "L=5900", "N=10", {3500, 2850, 0}},
        {{800, -2200, 0}, "B1", "D16", "L=1200", "N=15", {600, -700, 0}},
        {{3800, -2200, 0}, "B2", "D13", "L=6800", "N=4", {3500, -700, 0}},
    };
    for (const Bubble& b : bubbles) addBubble(*space, b);

    dimension(*space, {-500, -800, 0}, {6500, -800, 0}, {3000, -1150, 0}, 0);
    dimension(*space, {0, 0, 0}, {0, 3000, 0}, {-900, 1500, 0}, std::numbers::pi / 2);
    dimension(*space, {100, 2900, 0}, {5900, 2900, 0}, {3000, 3350, 0}, 0)
        ->setTextOverride(QStringLiteral("29@200=5800"));

    auto notes = space->AddMText(
        {7500, 5800, 0}, 0, QStringLiteral("주기\\P1. 철근 피복은 50mm로 한다.\\P2. 이음길이는 40d 이상으로 한다."));
    notes->setHeight(120);
    notes->setStyleName(QStringLiteral("KOR"));
    auto heading = space->AddText(QStringLiteral("벽체 배근도"), {0, 4500, 0}, 300);
    heading->setStyleName(QStringLiteral("KOR"));
}

// Sheet 2: a slab plan on a grid of lines, three of them drawn twice, with its span lengths
// (numbers to add up, into the text "합계=") and its axis names.
void drawSlab(cad::memory::MemoryDocument& drawing) {
    auto space = drawing.ModelSpace();
    const double xs[] = {17000, 20000, 24500, 29000};
    const double ys[] = {-2000, 1000, 4000};
    for (double x : xs) onLayer(space->AddLine({x, ys[0], 0}, {x, ys[2], 0}), "CONC");
    for (double y : ys) onLayer(space->AddLine({xs[0], y, 0}, {xs[3], y, 0}), "CONC");
    // The same lines once more, as a copy made twice leaves them.
    onLayer(space->AddLine({xs[1], ys[0], 0}, {xs[1], ys[2], 0}), "CONC");
    onLayer(space->AddLine({xs[0], ys[1], 0}, {xs[3], ys[1], 0}), "CONC");
    onLayer(space->AddLine({xs[0], ys[0], 0}, {xs[3], ys[0], 0}), "CONC");

    const char* spans[] = {"3,000", "4,500", "4,500"};
    for (int i = 0; i < 3; ++i)
        centredText(*space, QString::fromUtf8(spans[i]), {(xs[i] + xs[i + 1]) / 2, 4400, 0}, 200, "DIM");
    centredText(*space, QStringLiteral("합계="), {30300, 4400, 0}, 200, "DIM");
    for (int i = 0; i < 4; ++i) centredText(*space, QStringLiteral("X%1").arg(i + 1), {xs[i], 5000, 0}, 250, "MARK");
    for (int j = 0; j < 3; ++j) centredText(*space, QStringLiteral("Y%1").arg(j + 1), {16200, ys[j], 0}, 250, "MARK");
    auto heading = space->AddText(QStringLiteral("슬래브 평면도"), {17000, 5800, 0}, 300);
    heading->setStyleName(QStringLiteral("KOR"));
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

    defineFrame(drawing);
    drawWall(drawing);
    drawSlab(drawing);
    insertFrame(drawing, kSheet1, QStringLiteral("옹벽 배근도"), QStringLiteral("S-101"));
    insertFrame(drawing, kSheet2, QStringLiteral("슬래브 평면도"), QStringLiteral("S-102"));
}

}  // namespace apptest
