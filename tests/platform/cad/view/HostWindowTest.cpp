// The built-in host's main window: its title, its view of the drawing, and how it draws.

#include "platform/cad/view/HostWindow.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/AciColor.h"
#include "platform/cad/view/DrawingView.h"

#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include <gmock/gmock.h>

#include <functional>
#include <numbers>

namespace {

using cad::Point3;
using cad::memory::MemoryHost;
using cad::view::HostWindow;

// Shows the window for a host with its single new drawing and waits until it is exposed, so that
// the view has its laid-out size before any test reads it or grabs its picture.
class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = MemoryHost::create("15.0");
        doc = host->document(0);
        window = std::make_unique<HostWindow>(host);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The view is owned by the window and stays valid only while `window` lives.
        view = window->view();
    }

    // Pixels of the drawn view inside the drawing rectangle that differ from the background.
    int inkIn(const QImage& shot, const Point3& a, const Point3& b) {
        // Normalized so that the rectangle is valid whichever corner maps higher or further left
        // on the screen.
        const QRect area = QRectF(view->transform().toPixels(a), view->transform().toPixels(b)).normalized().toRect();
        // The background is taken from pixel (2,2); a drawing that reaches that corner would make
        // the count wrong.
        const QColor background = shot.pixelColor(2, 2);
        int ink = 0;
        // Clamped to the picture, so any part of the area outside it counts nothing; the right and
        // bottom edges are included.
        for (int y = std::max(0, area.top()); y <= std::min(shot.height() - 1, area.bottom()); ++y)
            for (int x = std::max(0, area.left()); x <= std::min(shot.width() - 1, area.right()); ++x)
                if (shot.pixelColor(x, y) != background) ++ink;
        return ink;
    }

    std::shared_ptr<MemoryHost> host;
    std::shared_ptr<cad::memory::MemoryDocument> doc;
    std::unique_ptr<HostWindow> window;
    cad::view::DrawingView* view = nullptr;
};

TEST_F(HostWindowTest, TitleAndCaptionAreOneValue) {
    // A fresh host's one drawing is Drawing1.dxf, and the default title shows it in brackets.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("AutoCAD - [Drawing1.dxf]"));
    EXPECT_EQ(host->Caption(), window->windowTitle());
    // Setting the window's title is the same as setting the host's Caption; no refresh is needed.
    window->setWindowTitle(QStringLiteral("Sarnet Pinmarks - [Drawing1.dxf]"));
    EXPECT_EQ(host->Caption(), QStringLiteral("Sarnet Pinmarks - [Drawing1.dxf]"));
    // Another drawing: only the bracketed name follows.
    host->addDocument(QStringLiteral("B.dxf"));
    // refresh takes the host's new active drawing into the window; the text before the brackets
    // stays as set.
    window->refresh();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sarnet Pinmarks - [B.dxf]"));
    EXPECT_EQ(host->Caption(), window->windowTitle());
    EXPECT_EQ(window->view()->document(), host->document(1));
    // The application's Visible shows and hides the window.
    host->setVisible(false);
    window->refresh();
    EXPECT_FALSE(window->isVisible());
    host->setVisible(true);
    window->refresh();
    EXPECT_TRUE(window->isVisible());
}

TEST(HostWindowTitle, KeepsWhatStandsBeforeTheDrawingName) {
    // With an empty old title the default prefix is used; otherwise everything before the
    // bracketed name is kept, and an empty name drops the brackets and the " - ".
    EXPECT_EQ(HostWindow::titleFor(QString(), QStringLiteral("A.dxf")), QStringLiteral("AutoCAD - [A.dxf]"));
    EXPECT_EQ(HostWindow::titleFor(QStringLiteral("AutoCAD 2002 - [A.dwg]"), QStringLiteral("B.dxf")),
              QStringLiteral("AutoCAD 2002 - [B.dxf]"));
    EXPECT_EQ(HostWindow::titleFor(QStringLiteral("Sarnet Pinmarks - [A.dwg]"), QString()),
              QStringLiteral("Sarnet Pinmarks"));
}

TEST_F(HostWindowTest, TheViewsCornersAreVsminAndVsmax) {
    const QSize size = view->size();
    doc->setView({0, 0, 0}, {400, 100, 0});
    // World units per pixel, and the larger of the two ratios wins; in a view of 800×400 pixels,
    // 0.5 beats 0.25, so 800 pixels span 400 and 400 pixels span 200, running from -50 to 150
    // about the centre 50.
    const double scale = std::max(400.0 / size.width(), 100.0 / size.height());
    const Point3 low = view->transform().lowerLeft();
    const Point3 high = view->transform().upperRight();
    EXPECT_EQ(doc->GetVariable(QStringLiteral("VSMIN")).toPoint(), low);
    EXPECT_EQ(doc->GetVariable(QStringLiteral("VSMAX")).toPoint(), high);
    EXPECT_NEAR(high.x - low.x, size.width() * scale, 1e-6);
    EXPECT_NEAR((low.y + high.y) / 2, 50, 1e-9);  // widened about the centre
    EXPECT_LE(low.x, 0);
    EXPECT_GE(high.x, 400);

    // A zoom of a tool is shown and widened the same way.
    host->ZoomWindow({100, 100, 0}, {150, 110, 0});
    // The 50-wide zoom window centred on X 125 stays centred there after it is widened.
    EXPECT_NEAR((view->transform().lowerLeft().x + view->transform().upperRight().x) / 2, 125, 1e-9);
    EXPECT_EQ(doc->GetVariable(QStringLiteral("VSMIN")).toPoint(), view->transform().lowerLeft());

    // The wheel zooms about the cursor; VSMIN follows.
    const QPointF cursor(size.width() / 4.0, size.height() / 4.0);
    const Point3 under = view->transform().toWorld(cursor);
    // A 120 angle delta, one wheel notch, with no modifiers.
    QWheelEvent wheel(cursor, view->mapToGlobal(cursor), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers the event at once, so the transform has already changed when it returns.
    QCoreApplication::sendEvent(view, &wheel);
    const Point3 after = view->transform().toWorld(cursor);
    // The world point under the cursor before the zoom is still under it afterwards.
    EXPECT_NEAR(after.x, under.x, 1e-9);
    EXPECT_NEAR(after.y, under.y, 1e-9);
    EXPECT_EQ(doc->GetVariable(QStringLiteral("VSMIN")).toPoint(), view->transform().lowerLeft());
}

// Each class of the host leaves ink where it stands; a layer switched off hides it.
TEST_F(HostWindowTest, EveryEntityClassIsDrawnWhereItStands) {
    auto space = doc->ModelSpace();
    // BUBBLE's circle of radius 4 and its attribute, inserted at (10,10) with scale 1, lie within
    // 5..15 on both axes.
    auto definition = doc->Blocks()->Add({0, 0, 0}, QStringLiteral("BUBBLE"));
    definition->AddCircle({0, 0, 0}, 4);
    definition->AddAttribute(3, 0, QStringLiteral("Mark"), {-2, -1.5, 0}, QStringLiteral("MARK"), QStringLiteral("A1"));
    struct Case {
        const char* name;
        std::function<cad::EntityPtr()> make;
        Point3 low, high;  // where its ink must be
    };
    const std::vector<Case> cases{
        {"line",
         [&] {
             return space->AddLine({0, 0, 0}, {20, 20, 0});
         },
         {0, 0},
         {20, 20}},
        {"circle",
         [&] {
             return space->AddCircle({10, 10, 0}, 8);
         },
         {0, 0},
         {20, 20}},
        {"arc",
         [&] {
             // From 0 to 3 radians: about (18,10) round through (10,18) to about (2.1,11.1), so
             // all its ink is at Y 8 or above.
             return space->AddArc({10, 10, 0}, 8, 0, 3);
         },
         {0, 8},
         {20, 20}},
        {"korean text",
         [&] {
             // Height 4 from Y 5, so the glyphs lie between 5 and 9.
             return space->AddText(QStringLiteral("철근 D13"), {0, 5, 0}, 4);
         },
         {0, 5},
         {24, 9}},
        {"rotated text",
         [&] {
             // Turned a quarter turn, the text runs up from (10,0) and its glyphs, 3 high, sit to
             // the left of the baseline, between about X 7 and 10.
             auto t = space->AddText(QStringLiteral("L=2400"), {10, 0, 0}, 3);
             t->setRotation(std::numbers::pi / 2);
             return t;
         },
         {6, 0},
         {11, 18}},
        {"mtext",
         [&] {
             // Width 0 and a \P paragraph break give two lines hanging down from Y 20.
             return space->AddMText({0, 20, 0}, 0, QStringLiteral("N=12\\P철근"));
         },
         {0, 10},
         {12, 20}},
        {"polyline",
         [&] {
             // A flat list of X,Y pairs: (0,0), (20,0), (20,20).
             return space->AddLightWeightPolyline({0, 0, 20, 0, 20, 20});
         },
         {0, 0},
         {20, 20}},
        {"solid",
         [&] {
             return space->AddSolid({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0});
         },
         {1, 1},
         {9, 9}},
        {"point",
         [&] {
             return space->AddPoint({10, 10, 0});
         },
         {9, 9},
         {11, 11}},
        {"block with attribute",
         [&] {
             return space->InsertBlock({10, 10, 0}, QStringLiteral("BUBBLE"), 1, 1, 1, 0);
         },
         {5, 5},
         {15, 15}},
        {"hatch",
         [&] {
             return space->AddEntity(
                 cad::Hatch::create(QStringLiteral("ANSI31"), {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}}));
         },
         {0, 0},
         {20, 20}},
        {"dimension",
         [&] {
             auto d = cad::Dimension::create(cad::Dimension::Kind::Rotated, {0, 0, 0}, {20, 0, 0}, {10, 5, 0});
             d->setTextHeight(2.5);
             return space->AddEntity(d);
         },
         {0, 0},
         {20, 8}},
    };
    // Each case starts from the same view, is checked for ink, is checked for none once its layer
    // is off, and is erased, so the next case begins on an empty model space.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->setView({-5, -5, 0}, {25, 25, 0});
        cad::EntityPtr e = c.make();
        const QImage drawn = view->grab().toImage();
        EXPECT_GT(inkIn(drawn, c.low, c.high), 0);
        doc->Layers()->Add(QStringLiteral("OFF"))->setLayerOn(false);
        e->setLayer(QStringLiteral("OFF"));
        // An attribute has a layer of its own, so it is moved too; otherwise its text would still
        // leave ink.
        if (auto reference = cad::entityAs<cad::BlockReference>(e))
            for (const auto& a : reference->GetAttributes()) a->setLayer(QStringLiteral("OFF"));
        // Checked over the whole view, not just the case's box.
        EXPECT_EQ(inkIn(view->grab().toImage(), {-5, -5}, {25, 25}), 0);
        e->Erase();
    }
}

TEST_F(HostWindowTest, ColoursFollowTheEntityOrItsLayer) {
    doc->setView({-5, -5, 0}, {25, 25, 0});
    auto red = doc->ModelSpace()->AddSolid({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0});
    // Colour 1 on the entity itself; the second solid has none of its own and takes colour 5 from
    // its layer.
    red->setColor(1);
    auto layer = doc->Layers()->Add(QStringLiteral("BLUE"));
    layer->setColor(5);
    auto byLayer = doc->ModelSpace()->AddSolid({12, 12, 0}, {20, 12, 0}, {12, 20, 0}, {20, 20, 0});
    byLayer->setLayer(QStringLiteral("BLUE"));
    const QImage shot = view->grab().toImage();
    // Sampled at each solid's centre, well inside its fill.
    EXPECT_EQ(shot.pixelColor(view->transform().toPixels({5, 5}).toPoint()), cad::view::aciColor(1));
    EXPECT_EQ(shot.pixelColor(view->transform().toPixels({16, 16}).toPoint()), cad::view::aciColor(5));
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    // Returns false, so the paint still reaches the widget; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// An idle host draws nothing: the window follows the host, but repaints only after a call
// that may have changed the drawing.
TEST_F(HostWindowTest, TheViewIsDrawnAgainOnlyWhenTheDrawingMayHaveChanged) {
    doc->setView({-5, -5, 0}, {25, 25, 0});
    doc->ModelSpace()->AddLine({0, 0, 0}, {20, 0, 0});
    window->refresh();
    // Waiting lets the queued paints happen before the counter is installed, so only later paints
    // are counted.
    QTest::qWait(20);
    PaintCounter counter(view);
    for (int i = 0; i < 5; ++i) {
        window->refresh();
        QTest::qWait(20);
    }
    // Five refreshes with no change between them paint nothing.
    EXPECT_EQ(counter.paints, 0);

    auto line = doc->ModelSpace()->AddLine({0, 10, 0}, {20, 10, 0});
    window->refresh();
    QTest::qWait(20);
    EXPECT_GE(counter.paints, 1);
    EXPECT_GT(inkIn(view->grab().toImage(), {0, 9}, {20, 11}), 0);
    line->Erase();
    // Erased without a refresh: grabbing draws the document as it is now.
    EXPECT_EQ(inkIn(view->grab().toImage(), {0, 9}, {20, 11}), 0);
}

// In a large drawing what would cover less than a pixel is left out; zoomed in, it is drawn.
TEST_F(HostWindowTest, ALargeDrawingLeavesOutWhatIsSmallerThanAPixel) {
    auto space = doc->ModelSpace();
    // One more line than kDetailLimit, 100 to a row, 10 apart; each is 0.01 long, far under a
    // pixel when 1000 units fill the view.
    for (std::size_t i = 0; i <= cad::view::DrawingView::kDetailLimit; ++i) {
        const double x = static_cast<double>(i % 100) * 10, y = static_cast<double>(i / 100) * 10;
        space->AddLine({x, y, 0}, {x + 0.01, y, 0});
    }
    space->AddLine({0, 500, 0}, {1000, 500, 0});
    doc->setView({0, 0, 0}, {1000, 1000, 0});
    const QImage whole = view->grab().toImage();
    // This box holds the spots of lines i = 200 and 201, (0,20) and (10,20).
    EXPECT_EQ(inkIn(whole, {-1, 20}, {15, 25}), 0);
    // The long line still shows, so the empty box means left out, not a blank view.
    EXPECT_GT(inkIn(whole, {100, 495}, {900, 505}), 0);
    // About 0.04 units across the view, centred on line i = 202, which starts at (20,20) and is
    // now many pixels long.
    doc->setView({19.99, 19.99, 0}, {20.03, 20.01, 0});
    EXPECT_GT(inkIn(view->grab().toImage(), {20, 19.995}, {20.01, 20.005}), 0);
}

TEST(AciColor, KnownNumbers) {
    EXPECT_EQ(cad::view::aciColor(1), QColor(255, 0, 0));
    // Colour 7 takes the colour given as the second argument; the other numbers give the same
    // colour whatever is passed.
    EXPECT_EQ(cad::view::aciColor(7, Qt::black), QColor(Qt::black));
    EXPECT_EQ(cad::view::aciColor(11), QColor(255, 127, 127));
    EXPECT_EQ(cad::view::aciColor(17), QColor(127, 63, 63));
    EXPECT_EQ(cad::view::aciColor(20), QColor(255, 63, 0));
    EXPECT_EQ(cad::view::aciColor(150), QColor(0, 127, 255));
    EXPECT_EQ(cad::view::aciColor(250), QColor(51, 51, 51));
}

}  // namespace

namespace {

// What a drawing's file holds is drawn as a CAD program draws it: solid hatches filled, a
// dimension from the block of graphics the file gave it, each layout on a tab.
class HostWindowDrawingTest : public HostWindowTest {
protected:
    // Fills the fixture's drawing as if it had been read from that DXF content.
    void load(const cad::dxf::DxfDrawing& drawing) { cad::memory::loadDxfDrawing(drawing, *doc); }
};

TEST_F(HostWindowDrawingTest, SolidHatchesAreFilled) {
    cad::dxf::DxfHatch solid;
    // A square 0..10 with loop flags 1; the pattern copy is moved 12 to the right, to 12..22.
    solid.loops.push_back({1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0, {}});
    cad::dxf::DxfHatch pattern = solid;
    pattern.patternName = QStringLiteral("ANSI31");
    pattern.solidFill = false;
    for (auto& vertex : pattern.loops[0].vertices) vertex.x += 12;
    cad::dxf::DxfDrawing drawing;
    drawing.entities = {{{}, solid}, {{}, pattern}};
    drawing.entities[0].common.color = 1;
    drawing.entities[1].common.color = 1;
    load(drawing);
    doc->setView({-5, -5, 0}, {25, 25, 0});
    const QImage shot = view->grab().toImage();
    EXPECT_EQ(shot.pixelColor(view->transform().toPixels({5, 5}).toPoint()), cad::view::aciColor(1));
    // The pattern hatch is not filled, so the middle of its square is not the hatch's colour.
    EXPECT_NE(shot.pixelColor(view->transform().toPixels({17, 5}).toPoint()), cad::view::aciColor(1));
}

TEST_F(HostWindowDrawingTest, ADimensionIsDrawnFromItsBlockUntilItChanges) {
    cad::dxf::DxfDimension measured;
    measured.point13 = {0, 0, 0};
    measured.point14 = {10, 0, 0};
    measured.point10 = {10, 5, 0};
    measured.textPosition = {5, 5, 0};
    measured.blockName = QStringLiteral("*D1");
    cad::dxf::DxfBlock graphics;
    graphics.name = QStringLiteral("*D1");
    graphics.flags = 1;
    // Where the host's own drawing of the dimension never goes.
    graphics.entities.push_back({{}, cad::dxf::DxfLine{{0, 18, 0}, {20, 18, 0}}});
    cad::dxf::DxfDrawing drawing;
    drawing.blocks = {graphics};
    drawing.entities = {{{}, measured}};
    load(drawing);
    doc->setView({-5, -5, 0}, {25, 25, 0});
    EXPECT_GT(inkIn(view->grab().toImage(), {2, 17}, {18, 19}), 0);
    auto dimension = cad::entityAs<cad::Dimension>(doc->ModelSpace()->Item(0));
    // Once the text is overridden, the block no longer matches and the host draws the dimension
    // itself, leaving nothing at Y 18.
    dimension->setTextOverride(QStringLiteral("<> mm"));
    EXPECT_EQ(inkIn(view->grab().toImage(), {2, 17}, {18, 19}), 0);
}

TEST_F(HostWindowDrawingTest, EachLayoutHasItsTab) {
    cad::dxf::DxfDrawing drawing;
    cad::dxf::DxfEntity title{{}, cad::dxf::DxfLine{{0, 0, 0}, {10, 10, 0}}};
    // The paper-space line drawn in the tab at index 1, Sheet 1; Sheet 2 holds a copy in its own
    // entity list.
    title.common.paperSpace = true;
    drawing.entities = {title};
    cad::dxf::DxfLayout sheet{QStringLiteral("Sheet 2"), QStringLiteral("*Paper_Space0"), 2, {}, {}};
    sheet.entities.push_back(title);
    drawing.layouts = {{QStringLiteral("Model"), QStringLiteral("*Model_Space"), 0, {}, {}},
                       {QStringLiteral("Sheet 1"), QStringLiteral("*Paper_Space"), 1, {}, {}},
                       sheet};
    load(drawing);
    // The tabs are built from the loaded layouts only at refresh.
    window->refresh();
    QTabBar* tabs = window->layoutTabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Model"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Sheet 2"));
    EXPECT_EQ(inkIn(view->grab().toImage(), {1, 1}, {9, 9}), 0);  // model space is empty
    // Choosing a tab changes the view's layout directly, with no refresh.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(view->shownLayout(), 1u);
    EXPECT_GT(inkIn(view->grab().toImage(), {1, 1}, {9, 9}), 0);
}

// The program opens its drawing before its window first shows: the tabs show all the same,
// each caption whole.
TEST(HostWindowStartTest, TabsOfADrawingOpenedBeforeTheWindowShowsAreSeen) {
    auto host = MemoryHost::create("15.0");
    HostWindow window(host);
    auto doc = host->addDocument(QStringLiteral("Plan.dxf"));
    // The drawing and its longer layout names all exist before the first show, and one refresh
    // takes them in.
    doc->renameLayout(1, QStringLiteral("Sheet A-101 General Arrangement"));
    doc->addLayout(QStringLiteral("Sheet S-201 Details"));
    window.refresh();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTabBar* tabs = window.layoutTabs();
    ASSERT_EQ(tabs->count(), 3);
    // The bar is at least its preferred height and fits inside the view's parent, so no tab is cut
    // off.
    EXPECT_GE(tabs->height(), tabs->sizeHint().height());
    EXPECT_LE(tabs->geometry().bottom(), window.view()->parentWidget()->height());
    // Each tab is wider than its caption, so no caption is elided.
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_GT(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i))) << i;
}

}  // namespace
