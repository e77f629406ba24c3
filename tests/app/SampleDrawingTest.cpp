// The sample drawing of the repository is what its generator writes, and it is a
// reinforcement drawing the tools can read.

#include "RebarSample.h"

#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfWriter.h"

#include <QFile>
#include <QSaveFile>

#include <gmock/gmock.h>

namespace {

using cad::memory::MemoryHost;

// Run the test with TOLVANE_WRITE_SAMPLE=1 to write the sample again after a change here.
TEST(SampleDrawing, IsWhatTheGeneratorWritesWithTheHostsOwnWriter) {
    auto host = MemoryHost::create("15.0");
    auto doc = host->document(0);
    apptest::buildRebarSample(*doc);
    const std::string made = cad::dxf::writeDxfData(cad::memory::saveDxfDrawing(*doc, doc->modelSpaceEntities()));
    if (qEnvironmentVariableIsSet("TOLVANE_WRITE_SAMPLE")) {
        QSaveFile out(apptest::samplePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(made.data(), static_cast<qint64>(made.size()));
        ASSERT_TRUE(out.commit());
    }
    QFile sample(apptest::samplePath());
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly)) << apptest::samplePath().toStdString();
    EXPECT_TRUE(sample.readAll().toStdString() == made)
        << "samples/rebar-sample.dxf differs from its generator; run with TOLVANE_WRITE_SAMPLE=1";
}

TEST(SampleDrawing, HoldsBubblesWithLabelsAndDetailsATitleBlockAndDimensions) {
    auto host = MemoryHost::create("15.0");
    auto doc = host->document(0);
    cad::memory::DxfDrawingFiles files;
    files.load(apptest::samplePath(), *doc);

    int bubbles = 0, dimensions = 0;
    QStringList texts;
    std::shared_ptr<cad::BlockReference> title;
    for (const auto& e : doc->modelSpaceEntities()) {
        if (auto c = cad::entityAs<cad::Circle>(e); c && c->Radius() == apptest::kBubbleRadius) ++bubbles;
        if (auto t = cad::entityAs<cad::Text>(e)) texts << t->TextString();
        if (cad::entityAs<cad::Dimension>(e)) ++dimensions;
        if (auto r = cad::entityAs<cad::BlockReference>(e)) title = r;
    }
    EXPECT_EQ(bubbles, 4);
    EXPECT_EQ(dimensions, 3);
    for (const char* expected : {"A1", "D13", "L=2800", "N=30", "H16", "벽체 배근도"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    ASSERT_TRUE(title);
    QStringList values;
    for (const auto& a : title->GetAttributes()) values << a->TextString();
    EXPECT_THAT(values, ::testing::UnorderedElementsAre(QStringLiteral("옹벽 배근도"), QStringLiteral("S-101"),
                                                        QStringLiteral("1/20")));
    EXPECT_EQ(doc->GetVariable(QStringLiteral("DIMSCALE")).toDouble(), 20.0);
}

}  // namespace
