// Picks in the host window around the tools' runs: Escape ends a tool cleanly, and a tool's
// button clicked after another tool (or while another waits for its pick) starts its own pick.

#include "RealProgram.h"

#include "host/SelectionHelpers.h"
#include "platform/cad/Layers.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/cad/view/InteractiveInput.h"
#include "shell/FrmTolvane.h"

#include <QTest>

namespace realtest {
namespace {

class PickTest : public RealProgramTest {
protected:
    static bool hasScratchSet() {
        const auto sets = drawing()->SelectionSets();
        for (int i = 0; i < sets->Count(); ++i)
            if (sets->Item(i)->Name() == host::ScratchSetName) return true;
        return false;
    }
    static bool layerOn(const char* name) { return drawing()->Layers()->Item(QString::fromLatin1(name))->LayerOn(); }
    bool flattened() const { return cad::entityAs<cad::Line>(made.raisedLine)->StartPoint().z == 0; }
};

TEST_F(PickTest, EscapeAtAPickEndsTheToolCleanly) {
    setHelp(false);
    const qsizetype shownBefore = commandLineText().size();
    pressEscape();
    clickPaletteButton(QStringLiteral("Cmd2차원"));

    EXPECT_EQ(user().stepsLeft(), 0u);
    EXPECT_FALSE(flattened());
    EXPECT_EQ(commandLineText().mid(shownBefore).count(QStringLiteral("*Cancel*")), 1) << commandLineText().toStdString();
    EXPECT_EQ(hostWindow().input().pending(), nullptr);
    EXPECT_FALSE(hasScratchSet());
    EXPECT_TRUE(dialogs().messages().empty());
    EXPECT_TRUE(waitFor([] { return palette().Timer1Enabled(); }));
}

TEST_F(PickTest, AToolRunThenAnotherToolsButtonAndItsPick) {
    setHelp(false);
    windowAroundEverything();
    endSelection();
    clickPaletteButton(QStringLiteral("Cmd2차원"));
    ASSERT_TRUE(flattened());
    ASSERT_TRUE(waitFor([] { return palette().Timer1Enabled(); }));

    clickAt({kCircleCentre.x - kCircleRadius, kCircleCentre.y, 0});
    endSelection();
    clickPaletteButton(QStringLiteral("CmdOff"));
    EXPECT_EQ(user().stepsLeft(), 0u);
    EXPECT_FALSE(layerOn("CIRCLES"));
    EXPECT_TRUE(layerOn("0"));
    EXPECT_TRUE(dialogs().messages().empty());
}

// The user changes their mind while a pick waits: the next button cancels the first tool and
// its own pick goes on.
TEST_F(PickTest, AnotherToolsButtonWhileAPickWaits) {
    setHelp(false);
    user().then([] { clickPaletteButton(QStringLiteral("CmdOff")); });
    clickAt({kCircleCentre.x, kCircleCentre.y + kCircleRadius, 0});
    endSelection();
    clickPaletteButton(QStringLiteral("Cmd2차원"));

    EXPECT_EQ(user().stepsLeft(), 0u);
    EXPECT_FALSE(flattened());
    EXPECT_FALSE(layerOn("CIRCLES"));
    EXPECT_TRUE(layerOn("0"));
    EXPECT_FALSE(hasScratchSet());
    EXPECT_TRUE(waitFor([] { return palette().Timer1Enabled(); }));
}

}  // namespace
}  // namespace realtest
