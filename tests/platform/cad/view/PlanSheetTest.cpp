// The plan a drafter sends, opened in the host window: the model tab shows the plan, and the
// layout tab shows it again through its viewport at 1:50 beside the title block.
//
// TOLVANE_WRITE_PLAN=FILE.dxf writes the plan there; TOLVANE_PLAN_SHOTS=PREFIX saves the
// window's model and layout tabs as PREFIX-model.png and PREFIX-layout.png.

#include "PlanSheet.h"
#include "Pixels.h"

#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfWriter.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cad::Point3;

TEST(PlanSheet, TheLayoutTabShowsThePlanThroughItsViewportAtOneToFifty) {
    QTemporaryDir folder;
    QString path = folder.filePath("plan.dxf");
    if (qEnvironmentVariableIsSet("TOLVANE_WRITE_PLAN")) path = qEnvironmentVariable("TOLVANE_WRITE_PLAN");
    {
        const std::string data = cad::dxf::writeDxfData(viewtest::architecturalPlan());
        QSaveFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data.data(), static_cast<qint64>(data.size()));
        ASSERT_TRUE(out.commit());
    }
    auto host = cad::memory::MemoryHost::create("15.0");
    host->setDrawingFiles(std::make_shared<cad::memory::DxfDrawingFiles>());
    cad::view::HostWindow window(host);
    window.resize(1200, 900);
    QString error;
    ASSERT_TRUE(window.openDrawing(path, &error)) << error.toStdString();
    window.show();
    QCoreApplication::processEvents();
    const QString shots = qEnvironmentVariable("TOLVANE_PLAN_SHOTS");
    cad::view::DrawingView& view = *window.view();

    // Model space: the outer face of the wall at the middle of its south side.
    view.repaint();
    QImage image = view.grab().toImage();
    EXPECT_TRUE(viewtest::litNear(image, view.transform().toPixels({viewtest::kPlanWidth / 2, 0, 0}), 1));
    if (!shots.isEmpty()) window.grab().save(shots + "-model.png");

    ASSERT_EQ(window.layoutTabs()->count(), 2);
    window.layoutTabs()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    view.repaint();
    image = view.grab().toImage();
    if (!shots.isEmpty()) window.grab().save(shots + "-layout.png");
    // Model point P lands on the sheet at the frame's centre + (P - view centre) / 50.
    auto onSheet = [](double x, double y) {
        return Point3{viewtest::kSheetCentreX + (x - viewtest::kViewTargetX) / viewtest::kPlanScale,
                      viewtest::kSheetCentreY + (y - viewtest::kViewTargetY) / viewtest::kPlanScale, 0.0};
    };
    const auto& shown = view.transform();
    for (const Point3& wall : {onSheet(viewtest::kPlanWidth / 2, 0), onSheet(0, viewtest::kPlanDepth / 2),
                               onSheet(viewtest::kPlanWidth, viewtest::kPlanDepth / 2)})
        EXPECT_TRUE(viewtest::litNear(image, shown.toPixels(wall), 1)) << wall.x << "," << wall.y;
    // Inside the rooms, away from walls, doors, grid lines and hatches, the sheet is empty.
    EXPECT_FALSE(viewtest::litNear(image, shown.toPixels(onSheet(2000, 4500)), 2));
    EXPECT_FALSE(viewtest::litNear(image, shown.toPixels(onSheet(6000, 4500)), 2));
}

}  // namespace
