// Every one-click button of the palette, as a user has it: with help off the click runs the
// tool at once and the tool waits for its pick; with help on the click opens the tool's window
// and its OK button runs the same tool. Either way the user picks in the host window and the
// drawing changes.

#include "RealProgram.h"

#include "forms/ToolForm.h"
#include "platform/cad/Layers.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/memory/CommandLine.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/view/HostWindow.h"
#include "shell/FrmTolvane.h"

#include <QPushButton>
#include <QTest>

#include <cmath>
#include <numbers>

namespace realtest {
namespace {

enum class Picks { WindowAroundAll, TheCircle, ReferenceThenAll, Nothing };
// What shows that the tool did its work.
enum class Outcome { PreviousSelection, AllLayersOn, CircleLayerOff, OnlyCircleLayerOn, HandedOver, Flattened, Turned };

struct OneClickCase {
    const char* name;
    const char* button;
    Picks picks;
    Outcome outcome;
    // PreviousSelection: what the filter keeps (see kept); HandedOver: the companion call.
    const char* what = "";
};

const OneClickCase kOneClickCases[] = {
    {"Circle", "Cmd필터Circle", Picks::WindowAroundAll, Outcome::PreviousSelection, "circle"},
    {"Line", "Cmd필터Line", Picks::WindowAroundAll, Outcome::PreviousSelection, "line"},
    {"Point", "Cmd필터Point", Picks::WindowAroundAll, Outcome::PreviousSelection, "point"},
    {"Solid", "Cmd필터Solid", Picks::WindowAroundAll, Outcome::PreviousSelection, "solid"},
    {"Hatch", "Cmd필터Hatch", Picks::WindowAroundAll, Outcome::PreviousSelection, "hatch"},
    {"AllOn", "CmdAllOn", Picks::Nothing, Outcome::AllLayersOn},
    {"Off", "CmdOff", Picks::TheCircle, Outcome::CircleLayerOff},
    {"OthersOff", "Cmd선택외Off", Picks::TheCircle, Outcome::OnlyCircleLayerOn},
    {"Cloud", "Cmd구름표시", Picks::Nothing, Outcome::HandedOver, "(AcadQtb_Cloud)"},
    {"JoinLines", "Cmd선연결", Picks::Nothing, Outcome::HandedOver, "(AcadQtb_Pj)"},
    {"Flatten", "Cmd2차원", Picks::WindowAroundAll, Outcome::Flattened},
    {"Rotate", "Cmd회전", Picks::ReferenceThenAll, Outcome::Turned},
};

void PrintTo(const OneClickCase& tool, std::ostream* out) { *out << tool.name; }

class OneClickToolTest : public RealProgramTest, public ::testing::WithParamInterface<std::tuple<OneClickCase, bool>> {
protected:
    void pickAs(Picks picks) {
        switch (picks) {
        case Picks::WindowAroundAll:
            windowAroundEverything();
            endSelection();
            break;
        case Picks::TheCircle:
            clickAt({kCircleCentre.x + kCircleRadius, kCircleCentre.y, 0});
            endSelection();
            break;
        case Picks::ReferenceThenAll:
            clickAt({kReferenceStart.x + 40 * std::cos(kReferenceDegrees * std::numbers::pi / 180),
                     kReferenceStart.y + 40 * std::sin(kReferenceDegrees * std::numbers::pi / 180), 0});
            windowAroundEverything();
            endSelection();
            break;
        case Picks::Nothing:
            break;
        }
    }

    // What the filter of that name keeps of the drawing.
    std::vector<cad::EntityPtr> kept(const char* name) const {
        const std::map<std::string, std::vector<cad::EntityPtr>> filtered{
            {"circle", {made.circle}},
            {"line", {made.line, made.raisedLine, made.reference}},
            {"point", {made.point}},
            {"solid", {made.solid}},
            {"hatch", {made.hatch}}};
        return filtered.at(name);
    }

    static bool layerOn(const char* name) {
        return drawing()->Layers()->Item(QString::fromLatin1(name))->LayerOn();
    }
};

TEST_P(OneClickToolTest, PicksAndChangesTheDrawing) {
    const auto& [tool, helpOn] = GetParam();
    // The point's layer is off; the filters see it once every layer is on.
    if (tool.outcome == Outcome::PreviousSelection) drawing()->Layers()->Item(QStringLiteral("HIDDEN"))->setLayerOn(true);
    setHelp(helpOn);
    const std::size_t callsBefore = drawing()->commandLine().companionCalls().size();
    const qsizetype shownBefore = commandLineText().size();
    pickAs(tool.picks);

    clickPaletteButton(QString::fromUtf8(tool.button));
    if (helpOn) {
        forms::ToolForm* form = currentToolForm();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(waitFor([form] { return form->isVisible(); }));
        ASSERT_NE(form->Cmd확인, nullptr);
        QTest::mouseClick(form->Cmd확인, Qt::LeftButton);
    }
    EXPECT_EQ(user().stepsLeft(), 0u) << "the tool did not wait for every pick";
    const QString shown = commandLineText().mid(shownBefore);
    EXPECT_FALSE(shown.contains(QStringLiteral("*Cancel*"))) << shown.toStdString();

    switch (tool.outcome) {
    case Outcome::PreviousSelection:
        EXPECT_EQ(drawing()->previousSelection(), kept(tool.what));
        break;
    case Outcome::AllLayersOn:
        EXPECT_TRUE(layerOn("HIDDEN"));
        break;
    case Outcome::CircleLayerOff:
        EXPECT_FALSE(layerOn("CIRCLES"));
        EXPECT_TRUE(layerOn("0"));
        break;
    case Outcome::OnlyCircleLayerOn:
        EXPECT_TRUE(layerOn("CIRCLES"));
        EXPECT_FALSE(layerOn("0"));
        break;
    case Outcome::HandedOver: {
        const auto& calls = drawing()->commandLine().companionCalls();
        ASSERT_EQ(calls.size(), callsBefore + 1);
        EXPECT_EQ(calls.back().call, QString::fromLatin1(tool.what));
        break;
    }
    case Outcome::Flattened: {
        const auto raised = cad::entityAs<cad::Line>(made.raisedLine);
        EXPECT_EQ(raised->StartPoint().z, 0);
        EXPECT_EQ(raised->EndPoint().z, 0);
        break;
    }
    case Outcome::Turned:
        EXPECT_NEAR(cad::entityAs<cad::Text>(made.text)->Rotation(), kReferenceDegrees * std::numbers::pi / 180, 1e-9);
        break;
    }
    EXPECT_TRUE(dialogs().messages().empty()) << dialogs().messages().front().text.toStdString();
    EXPECT_TRUE(waitFor([] { return palette().Timer1Enabled(); }));
}

INSTANTIATE_TEST_SUITE_P(Palette, OneClickToolTest, ::testing::Combine(::testing::ValuesIn(kOneClickCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_HelpOn" : "_HelpOff");
                         });

}  // namespace
}  // namespace realtest
