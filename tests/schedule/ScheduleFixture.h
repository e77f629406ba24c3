#pragma once

// A drawing with bar-mark bubbles for the schedule's tests, and readers of what a run drew:
// its texts (content, alignment point, alignment) and lines (ends, colour).

#include "schedule/ScheduleRun.h"

#include "host/HostState.h"

#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/ScriptedInput.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <tuple>
#include <vector>

namespace schedule::testing {

// A bubble as drawn: the mark texts inside it (drawing order), the detail texts on its
// underline (drawing order), and whether the underline is there.
struct Detail {
    QStringList mark;
    QStringList details;
    bool underline = true;
    std::int16_t markColour = cad::ColorByLayer;
    std::int16_t circleColour = cad::ColorByLayer;
};

// Draws the bubble: radius 200, marks 80 high from its middle down, the underline to 10
// radii right, the details 60 high along it. The circle is returned.
inline cad::EntityPtr DrawBubble(cad::Block& space, double x, double y, const Detail& d) {
    constexpr double r = 200;
    auto circle = space.AddCircle({x, y, 0}, r);
    circle->setColor(d.circleColour);
    double ty = y + 10;
    for (const QString& m : d.mark) {
        space.AddText(m, {x - 100, ty, 0}, 80)->setColor(d.markColour);
        ty -= 90;
    }
    if (d.underline) space.AddLine({x - r, y - r, 0}, {x + 10 * r, y - r, 0});
    double dx = x + 1.5 * r;
    for (const QString& t : d.details) {
        space.AddText(t, {dx, y - 0.9 * r, 0}, 60);
        dx += 2.5 * r;
    }
    return circle;
}

struct DrawnText {
    QString text;
    double x = 0;
    double y = 0;
    int align = 0;  // horizontal alignment
    double height = 0;
    bool operator==(const DrawnText& o) const {
        return text == o.text && std::fabs(x - o.x) < 1e-6 && std::fabs(y - o.y) < 1e-6 && align == o.align &&
               std::fabs(height - o.height) < 1e-6;
    }
};

inline std::ostream& operator<<(std::ostream& os, const DrawnText& t) {
    return os << '"' << t.text.toStdString() << "\" @(" << t.x << ", " << t.y << ") a" << t.align << " h" << t.height;
}

struct DrawnLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int colour = 0;
    bool operator==(const DrawnLine& o) const {
        return std::fabs(x1 - o.x1) < 1e-6 && std::fabs(y1 - o.y1) < 1e-6 && std::fabs(x2 - o.x2) < 1e-6 &&
               std::fabs(y2 - o.y2) < 1e-6 && colour == o.colour;
    }
    bool operator<(const DrawnLine& o) const {
        return std::tie(x1, y1, x2, y2, colour) < std::tie(o.x1, o.y1, o.x2, o.y2, o.colour);
    }
};

inline std::ostream& operator<<(std::ostream& os, const DrawnLine& l) {
    return os << "(" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2 << ") c" << l.colour;
}

class ScheduleFixture : public ::testing::Test {
protected:
    static constexpr double R = 200;

    void SetUp() override {
        host = cad::memory::MemoryHost::create(version);
        host->install();
        doc = host->document(0);
        host::AcadApp() = host;
        host::AcadDoc() = doc;
        doc->Layers()->Add(QStringLiteral("BUBBLE"))->setColor(3);
    }
    void TearDown() override {
        host::ResetHost();
        cad::setRunningHost(nullptr);
    }

    // Mark texts of colour 5; the circle on layer BUBBLE (colour 3), ByLayer.
    cad::EntityPtr Bubble(double x, double y, Detail d) {
        d.markColour = 5;
        auto circle = DrawBubble(*doc->ModelSpace(), x, y, d);
        circle->setLayer(QStringLiteral("BUBBLE"));
        return circle;
    }

    // A run as the reading leaves it: u = 50, h = 400, origin (0, 0), cell text 80 high in
    // colour 5, bubble colour 3.
    ScheduleRun MakeRun(std::vector<BubbleReading> records) {
        ScheduleRun run;
        run.radius = R;
        run.unit = 50;
        run.cellHeight = 80;
        cell.colour = 5;
        cell.style = QStringLiteral("Standard");
        run.cell = &cell;
        run.bubbleColour = 3;
        run.records = std::move(records);
        return run;
    }
    CellTextStyle cell;

    // Bubbles in a column, far apart.
    std::vector<cad::EntityPtr> Bubbles(const std::vector<Detail>& all) {
        std::vector<cad::EntityPtr> made;
        for (const Detail& d : all) made.push_back(Bubble(0, -5000.0 * static_cast<double>(next_++), d));
        return made;
    }

    // Texts and lines added after `from` entities of model space.
    std::vector<DrawnText> TextsFrom(std::size_t from) const {
        std::vector<DrawnText> texts;
        const auto all = doc->modelSpaceEntities();
        for (std::size_t i = from; i < all.size(); ++i)
            if (auto t = cad::entityAs<cad::Text>(all[i])) {
                const bool aligned = t->HorizontalAlignment() != 0 || t->VerticalAlignment() != 0;
                const cad::Point3 p = aligned ? t->TextAlignmentPoint() : t->InsertionPoint();
                texts.push_back({t->TextString(), p.x, p.y, t->HorizontalAlignment(), t->Height()});
            }
        return texts;
    }
    std::vector<DrawnLine> LinesFrom(std::size_t from) const {
        std::vector<DrawnLine> lines;
        const auto all = doc->modelSpaceEntities();
        for (std::size_t i = from; i < all.size(); ++i)
            if (auto l = cad::entityAs<cad::Line>(all[i])) {
                const cad::Point3 a = l->StartPoint(), b = l->EndPoint();
                lines.push_back({a.x, a.y, b.x, b.y, l->Color()});
            }
        return lines;
    }
    std::size_t EntityCount() const { return doc->modelSpaceEntities().size(); }

    std::vector<std::shared_ptr<cad::BlockReference>> CheckMarks() const {
        std::vector<std::shared_ptr<cad::BlockReference>> marks;
        for (const auto& e : doc->modelSpaceEntities())
            if (auto ref = cad::entityAs<cad::BlockReference>(e)) marks.push_back(ref);
        return marks;
    }

    QString version = QStringLiteral("15.0");
    std::shared_ptr<cad::memory::MemoryHost> host;
    std::shared_ptr<cad::memory::MemoryDocument> doc;

private:
    int next_ = 0;
};

}  // namespace schedule::testing
