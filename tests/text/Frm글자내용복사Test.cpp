/*
 * Tests the Frm글자내용복사 window. It copies text content from sources to targets, either as the whole
 * text or, with Chk등호 checked, only the trimmed part after the first '='. In single mode, one
 * picked source is written into every selected target. In paired mode (Chk대응), sources and targets
 * are matched by position, either by their places on screen or in the order they were picked one
 * by one. CopyWorld builds the palette against a chosen host release, because releases below 14.01
 * take the source from a selection and cannot use the order options.
 */
#include "text/Frm글자내용복사.h"

#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

namespace text {
namespace {

using ::testing::Contains;

// Command-line prompts the tool shows. The tests look for them and count them to see how many
// picks were asked for.
const QString SourcePrompt = QStringLiteral("<원본 글자 한개를 먼저 선택하시고 바꾸려는 글자를 다중 선택하시오.>");
const QString NextSourcePrompt = QStringLiteral("<원본 글자를 선택하시오. 선택 종료시 Enter>");
const QString NextTargetPrompt = QStringLiteral("<대상 글자를 선택하시오. 선택 종료시 Enter>");

// A palette against a host of the given release.
class CopyWorld {
public:
    // The release defaults to 15.0. The palette has to load before any window can be shown.
    explicit CopyWorld(const QString& version = QStringLiteral("15.0")) : world({.version = version}) {
        EXPECT_TRUE(world.load());
    }
    Frm글자내용복사& Form() { return world.showTool<Frm글자내용복사>(QStringLiteral("Cmd내용복사")); }
    std::shared_ptr<cad::Text> Text(const QString& content, double x, double y) {
        return world.doc()->ModelSpace()->AddText(content, {x, y, 0}, 2.5);
    }
    // Texts are named prefix1 to prefixN and set 100 apart along X at the same Y, so their
    // left-to-right order matches their numbers.
    std::vector<std::shared_ptr<cad::Text>> Row(int count, double y, const QString& prefix) {
        std::vector<std::shared_ptr<cad::Text>> texts;
        for (int i = 0; i < count; ++i) texts.push_back(Text(prefix + QString::number(i + 1), 100.0 * i, y));
        return texts;
    }
    // The selection script takes base entity pointers, so the typed texts are widened here.
    static std::vector<cad::EntityPtr> Entities(const std::vector<std::shared_ptr<cad::Text>>& texts) {
        return {texts.begin(), texts.end()};
    }
    testsupport::PaletteWorld world;
};

class ContentCopyTest : public ::testing::Test {
protected:
    CopyWorld copy;
    // Declared after copy, so this reference is bound only once that world exists.
    testsupport::PaletteWorld& world = copy.world;
};

struct SingleCase {
    const char* source;
    bool afterEquals;
    const char* written;
};

class ContentCopySingle : public ContentCopyTest, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(ContentCopySingle, WritesTheSourceIntoEveryTarget) {
    const SingleCase& c = GetParam();
    auto source = copy.Text(QString::fromUtf8(c.source), 0, 100);
    auto targets = copy.Row(3, 0, "T");
    auto& form = copy.Form();
    form.Chk등호->setChecked(c.afterEquals);
    // The source is picked once, then the targets are given as one selection.
    world.script().pick(source).select(CopyWorld::Entities(targets));

    form.Cmd확인_Click();

    for (const auto& t : targets) EXPECT_EQ(t->TextString(), QString::fromUtf8(c.written));
    EXPECT_EQ(source->TextString(), QString::fromUtf8(c.source));
    // The source is highlighted while targets are chosen. It has to be un-highlighted after the
    // copy.
    EXPECT_FALSE(source->isHighlighted());
    EXPECT_EQ(world.script().prompts().first(), SourcePrompt);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
}

// For example, "L = 1,400 " with the option on becomes "1,400": the head through '=' is dropped
// and the blanks are trimmed. With the option off, "L=1400" is copied whole.
INSTANTIATE_TEST_SUITE_P(Cases, ContentCopySingle,
                         ::testing::Values(SingleCase{"L=1400", true, "1400"}, SingleCase{"L=1400", false, "L=1400"},
                                           SingleCase{"  1400 ", true, "1400"},
                                           SingleCase{"L = 1,400 ", true, "1,400"}));

// A line picked as the source brings up the message, and then the source is asked for again. The
// next pick, "N=4", is copied whole because Chk등호 is unchecked by default.
TEST_F(ContentCopyTest, ANonTextSourceIsRefusedAndAskedAgain) {
    auto line = world.doc()->ModelSpace()->AddLine({0, 50, 0}, {10, 50, 0});
    auto source = copy.Text("N=4", 0, 100);
    auto target = copy.Text("old", 0, 0);
    auto& form = copy.Form();
    world.script().pick(line).pick(source).select({target});

    form.Cmd확인_Click();

    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    const auto& box = world.dialogs.messages()[0];
    EXPECT_EQ(box.text, "\r\n글자만 선택하시오.\r\n");
    EXPECT_EQ(box.title, "글자선택오류");
    EXPECT_EQ(box.icon, ui::Icon::None);
    EXPECT_EQ(box.buttons, ui::Buttons::OK);
    EXPECT_EQ(target->TextString(), "N=4");
}

// Escaping at the source pick ends the tool quietly, with no message.
TEST_F(ContentCopyTest, ACancelledSourcePickChangesNothing) {
    auto target = copy.Text("old", 0, 0);
    auto& form = copy.Form();
    world.script().escape();

    form.Cmd확인_Click();

    EXPECT_EQ(target->TextString(), "old");
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_TRUE(world.dialogs.messages().empty());
}

// On release 14.0 the order options stay disabled even in paired mode. In single mode, the source
// comes from a selection of two texts, but only "L=7" reaches the target, and the single-pick
// prompt is never shown.
TEST(ContentCopyRelease, BelowFourteenPointZeroOneTheSourceComesFromAnOnScreenSelection) {
    CopyWorld copy(QStringLiteral("14.0"));
    auto& world = copy.world;
    auto source = copy.Text("L=7", 0, 100);
    auto other = copy.Text("ignored", 50, 100);
    auto target = copy.Text("old", 0, 0);
    auto& form = copy.Form();
    form.Chk대응->setChecked(true);
    EXPECT_FALSE(form.Opt원본사용자->isEnabled());
    EXPECT_FALSE(form.Opt대상사용자->isEnabled());
    form.Chk대응->setChecked(false);
    world.script().select({source, other}).select({target});

    form.Cmd확인_Click();

    EXPECT_EQ(target->TextString(), "L=7");
    EXPECT_THAT(world.script().prompts(), ::testing::Not(Contains(SourcePrompt)));
}

// On the default 15.0 release, the order frames are off until paired mode is checked.
TEST_F(ContentCopyTest, PairedModeEnablesTheOrderFramesFromFourteenPointZeroOne) {
    auto& form = copy.Form();
    EXPECT_FALSE(form.Frame원본->isEnabled());
    EXPECT_FALSE(form.Opt대상사용자->isEnabled());
    form.Chk대응->setChecked(true);
    EXPECT_TRUE(form.Frame원본->isEnabled());
    EXPECT_TRUE(form.Frame대상->isEnabled());
    EXPECT_TRUE(form.Opt원본사용자->isEnabled());
    EXPECT_TRUE(form.Opt대상가로->isEnabled());
}

struct PairedCase {
    int sources;
    int targets;
};

class ContentCopyPaired : public ContentCopyTest, public ::testing::WithParamInterface<PairedCase> {};

// With 3 sources and 5 targets, T1 to T3 get S1 to S3 and T4 and T5 stay as they are. With 5
// sources and 3 targets, S4 and S5 go unused. The sources never change.
TEST_P(ContentCopyPaired, CopiesByPositionAndLeavesTheSurplusAlone) {
    const PairedCase& c = GetParam();
    auto sources = copy.Row(c.sources, 100, "S");
    auto targets = copy.Row(c.targets, 0, "T");
    auto& form = copy.Form();
    form.Chk대응->setChecked(true);
    form.Opt원본가로->setChecked(true);
    form.Opt대상가로->setChecked(true);
    // Picked in reverse: the order comes from the positions.
    auto reversedSources = CopyWorld::Entities(sources);
    // The sources are selected right to left, so a result in numbered order shows that the
    // horizontal order option sorted them by X.
    std::reverse(reversedSources.begin(), reversedSources.end());
    world.script().select(reversedSources).select(CopyWorld::Entities(targets));

    form.Cmd확인_Click();

    for (int i = 0; i < c.targets; ++i) {
        SCOPED_TRACE(i);
        const QString expected = i < c.sources ? QStringLiteral("S%1").arg(i + 1) : QStringLiteral("T%1").arg(i + 1);
        EXPECT_EQ(targets[i]->TextString(), expected);
    }
    for (int i = 0; i < c.sources; ++i) EXPECT_EQ(sources[i]->TextString(), QStringLiteral("S%1").arg(i + 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentCopyPaired,
                         ::testing::Values(PairedCase{3, 5}, PairedCase{5, 3}, PairedCase{1, 1}));

TEST_F(ContentCopyTest, PairedTopToBottomOnOneLineFollowsTheExchangeOrder) {
    // Keys in selection order 2, 2, 1 (as -Y): exchange gives C, B, A.
    auto a = copy.Text("A", 0, -2);
    auto b = copy.Text("B", 10, -2);
    auto c = copy.Text("C", 20, -1);
    // The targets are stacked in one column, so their top-to-bottom order is clear, and only the
    // sources' order is tested.
    auto targets =
        std::vector<std::shared_ptr<cad::Text>>{copy.Text("1", 0, -10), copy.Text("2", 0, -20), copy.Text("3", 0, -30)};
    auto& form = copy.Form();
    form.Chk대응->setChecked(true);
    world.script().select({a, b, c}).select(CopyWorld::Entities(targets));

    form.Cmd확인_Click();

    EXPECT_EQ(targets[0]->TextString(), "C");
    EXPECT_EQ(targets[1]->TextString(), "B");
    EXPECT_EQ(targets[2]->TextString(), "A");
}

// The first pick is the 520th source, then a line, then sources 1 to 519, so the sources carry no
// cap near 500. Only the value after '=' is copied: target one gets "520", and the next two get
// "1" and "2".
TEST_F(ContentCopyTest, PairedPickedOneByOneHasNoLimitOnSources) {
    const int count = 520;
    auto sources = copy.Row(count, 100, "N=");
    auto line = world.doc()->ModelSpace()->AddLine({0, 50, 0}, {10, 50, 0});
    auto targets = copy.Row(3, 0, "T");
    auto& form = copy.Form();
    form.Chk대응->setChecked(true);
    form.Chk등호->setChecked(true);
    form.Opt원본사용자->setChecked(true);
    form.Opt대상사용자->setChecked(true);
    // Sources in a chosen order, the last ones beyond 500; a line picked among them is passed over.
    world.script().pick(sources[count - 1]).pick(line);
    // Picks sources[0] to sources[518], that is, N=1 to N=519, after the 520th.
    for (int i = 1; i < count; ++i) world.script().pick(sources[i - 1]);
    world.script().enter();
    // Targets: the line does not take a source; the third target takes the 520th source.
    world.script().pick(targets[0]).pick(line).pick(targets[1]).pick(targets[2]).enter();

    form.Cmd확인_Click();

    EXPECT_EQ(targets[0]->TextString(), QString::number(count));
    EXPECT_EQ(targets[1]->TextString(), "1");
    EXPECT_EQ(targets[2]->TextString(), "2");
    for (const auto& s : sources) ASSERT_FALSE(s->isHighlighted());
    const QStringList prompts = world.script().prompts();
    // 522 prompts come from the 520 source picks, plus the passed-over line and the final Enter.
    // The 5 target prompts come the same way from 3 targets, the line and Enter.
    EXPECT_EQ(prompts.count(NextSourcePrompt), count + 2);
    EXPECT_EQ(prompts.count(NextTargetPrompt), 5);
}

TEST_F(ContentCopyTest, PairedTargetsBeyondTheSourcesStayUnchanged) {
    auto source = copy.Text("L=5", 0, 100);
    auto targets = copy.Row(2, 0, "T");
    auto& form = copy.Form();
    form.Chk대응->setChecked(true);
    form.Opt대상사용자->setChecked(true);
    // One source is selected, but the targets are picked one by one, so the second target has no
    // source left to take.
    world.script().select({source});
    world.script().pick(targets[0]).pick(targets[1]).enter();

    form.Cmd확인_Click();

    EXPECT_EQ(targets[0]->TextString(), "L=5");
    EXPECT_EQ(targets[1]->TextString(), "T2");
}

// A target the host refuses is passed over, the pairs after it are copied all the same, and
// the user is told how many were left as they were, and why.
TEST_F(ContentCopyTest, PairedPickedOneByOneTellsOfARefusedTarget) {
    auto sources = copy.Row(2, 100, "S");
    auto targets = copy.Row(2, 0, "T");
    // The target is moved onto the layer before the layer is locked. So it can still be picked,
    // but the host refuses to change it.
    world.doc()->Layers()->Add(QStringLiteral("LOCKED"));
    targets[0]->setLayer(QStringLiteral("LOCKED"));
    world.doc()->Layers()->Item(QStringLiteral("LOCKED"))->setLock(true);
    auto& form = copy.Form();
    form.Chk대응->setChecked(true);
    form.Opt원본사용자->setChecked(true);
    form.Opt대상사용자->setChecked(true);
    world.script().pick(sources[0]).pick(sources[1]).enter();
    world.script().pick(targets[0]).pick(targets[1]).enter();

    form.Cmd확인_Click();

    // The refused first target keeps "T1" while the second pair is still copied. The palette
    // message starts with the count of unchanged texts.
    EXPECT_EQ(targets[0]->TextString(), "T1");
    EXPECT_EQ(targets[1]->TextString(), "S2");
    EXPECT_THAT(world.palette->Message().toStdString(),
                ::testing::StartsWith("내용을 바꾸지 못한 글자 1개 (AutoCAD 오류: "));
}

// Cancel only hides the window. After deferred deletes run, the same instance is still registered
// with its option still checked.
TEST_F(ContentCopyTest, CancelOnlyHidesAndKeepsTheOptions) {
    auto& form = copy.Form();
    form.Chk등호->setChecked(true);
    form.Cmd취소->click();
    testsupport::PaletteWorld::processDeletes();
    ASSERT_EQ(forms::Forms().Find<Frm글자내용복사>(), &form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Chk등호->isChecked());
}

}  // namespace
}  // namespace text
