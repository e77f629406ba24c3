#include "CadFixture.h"

using namespace cad;

namespace {

class SystemVariablesTest : public CadFixture {};

TEST_F(SystemVariablesTest, DefaultsAndKinds) {
    EXPECT_EQ(doc->GetVariable("DIMSCALE"), Variant(1.0));
    EXPECT_EQ(doc->GetVariable("TEXTSTYLE"), Variant("Standard"));
    // A new drawing snaps to ends, centres, intersections and extensions.
    EXPECT_EQ(doc->GetVariable("OSMODE"), Variant(std::int16_t(1 | 4 | 32 | 4096)));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(doc->GetVariable(QString("USERS%1").arg(i)), Variant(QString()));
        EXPECT_EQ(doc->GetVariable(QString("UserR%1").arg(i)), Variant(0.0));
        EXPECT_EQ(doc->GetVariable(QString("useri%1").arg(i)), Variant(std::int16_t(0)));
    }
    EXPECT_EQ(doc->GetVariable("VSMIN").type(), Variant::Type::Point);
    EXPECT_CAD_ERROR(doc->GetVariable("NOSUCHVAR"), ErrorKind::InvalidInput);
}

struct Write {
    const char* name;
    Variant value;
    Variant stored;  // Empty: the write fails InvalidInput
};

class WriteTable : public SystemVariablesTest, public ::testing::WithParamInterface<Write> {};

TEST_P(WriteTable, CoercesOrRefuses) {
    const auto& w = GetParam();
    if (w.stored.isEmpty()) {
        const Variant before = doc->GetVariable(w.name);
        EXPECT_CAD_ERROR(doc->SetVariable(w.name, w.value), ErrorKind::InvalidInput);
        EXPECT_EQ(doc->GetVariable(w.name), before);
    } else {
        doc->SetVariable(w.name, w.value);
        EXPECT_EQ(doc->GetVariable(w.name), w.stored) << doc->GetVariable(w.name).describe().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, WriteTable,
    ::testing::Values(Write{"USERR1", 2.5, 2.5}, Write{"UserR2", std::int16_t(3), 3.0}, Write{"userr3", 1, 1.0},
                      Write{"USERR4", 0.5f, 0.5}, Write{"USERR1", "2.5", {}},
                      Write{"OSMODE", 16384 | 3, std::int16_t(16387)}, Write{"OSMODE", 5.0, std::int16_t(5)},
                      Write{"OSMODE", 2.5, {}}, Write{"OSMODE", 40000, {}}, Write{"OSMODE", "1", {}},
                      Write{"USERS1", " padded ", " padded "}, Write{"USERS4", "", ""}, Write{"USERS2", 5, {}},
                      Write{"DIMSCALE", 100, 100.0}, Write{"ACADVER", "16", {}}, Write{"VSMIN", Point3(1, 1, 0), {}},
                      Write{"USERI5", std::int16_t(999), std::int16_t(999)}, Write{"CLAYER", "none", {}}));

TEST_F(SystemVariablesTest, ViewCornersFollowEveryZoom) {
    doc->ActiveViewport()->ZoomWindow({10, 20, 0}, {0, 5, 0});
    EXPECT_EQ(doc->GetVariable("VSMIN").toPoint(), Point3(0, 5, 0));
    EXPECT_EQ(doc->GetVariable("VSMAX").toPoint(), Point3(10, 20, 0));
    host->ZoomWindow({-1, -1, 0}, {1, 1, 0});
    EXPECT_EQ(doc->GetVariable("VSMAX").toPoint(), Point3(1, 1, 0));
    ASSERT_GE(host->calls().size(), 2u);
    EXPECT_EQ(host->calls()[0].object, "Viewport");
    EXPECT_EQ(host->calls()[1].object, "Application");
    EXPECT_EQ(host->calls()[1].points.front(), Point3(-1, -1, 0));
}

TEST_F(SystemVariablesTest, VariablesArePerDrawing) {
    auto other = host->addDocument();
    doc->SetVariable("USERS4", QString("loaded"));
    EXPECT_EQ(other->GetVariable("USERS4").toText(), "");
}

TEST_F(SystemVariablesTest, LimitsAreStoredAndRecorded) {
    doc->setLimits({0, 0, 841, 594});
    EXPECT_EQ(doc->Limits(), (std::vector<double>{0, 0, 841, 594}));
    EXPECT_EQ(doc->GetVariable("LIMMAX").toPoint(), Point3(841, 594, 0));
    EXPECT_EQ(host->calls().back().call, "Limits");
    EXPECT_CAD_ERROR(doc->setLimits({0, 0}), ErrorKind::InvalidInput);
}

}  // namespace
