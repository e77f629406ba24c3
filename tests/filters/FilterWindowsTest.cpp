// The selection-filter windows against the built-in host with a scripted user: the filter
// each window hands over, what it leaves as the previous selection, and the clean state
// after every way an action can end.

#include "ScratchSet.h"
#include "filters/Frm필터Block.h"
#include "filters/Frm필터Circle.h"
#include "filters/Frm필터Color.h"
#include "filters/Frm필터Hatch.h"
#include "filters/Frm필터Layer.h"
#include "filters/Frm필터Line.h"
#include "filters/Frm필터Point.h"
#include "filters/Frm필터Solid.h"
#include "filters/Frm필터Style.h"
#include "filters/Frm필터Text.h"
#include "host/TextListWindow.h"
#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace filters;

// Each value is expected to be text; a value that is not still fails the check with its own
// description and is still appended, so the later list comparison keeps every value at its
// position.
QStringList texts(const cad::FilterValues& values) {
    QStringList out;
    for (const cad::Variant& value : values) {
        EXPECT_TRUE(value.isText()) << value.describe().toStdString();
        out << value.toText();
    }
    return out;
}

// The window as the registry hands it out, with nothing typed in; used as the maker of cases whose
// window takes no input, so what they test is the state the window loads with.
template <class T>
FilterForm& window() {
    return forms::Forms().Get<T>();
}

// SetUp puts each kind of entity the filters look for into model space once, and the members keep
// them so that a pick case can name its expected entities before any fixture exists.
class FilterWindowsTest : public testsupport::PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        auto doc = world.doc();
        doc->Layers()->Add("벽체");
        doc->TextStyles()->Add("GOTHIC");
        // Both blocks get the same single line as content; DOOR and WIN differ only by name,
        // insertion point and, for DOOR, the layer its reference is put on.
        doc->Blocks()->Add({0, 0, 0}, "DOOR")->AddLine({0, 0, 0}, {1, 1, 0});
        doc->Blocks()->Add({0, 0, 0}, "WIN")->AddLine({0, 0, 0}, {1, 1, 0});
        auto space = doc->ModelSpace();
        point = space->AddPoint({1, 1, 0});
        circle = space->AddCircle({10, 10, 0}, 2);
        line = space->AddLine({20, 0, 0}, {30, 0, 0});
        // The only entity given an explicit colour, so the Colour pick case with "7" expects just
        // this line.
        line->setColor(7);
        solid = space->AddSolid({40, 0, 0}, {41, 0, 0}, {40, 1, 0}, {41, 1, 0});
        hatch = space->AddEntity(cad::Hatch::create("ANSI31", {{50, 0, 0}, {55, 0, 0}, {55, 5, 0}}));
        auto styled = space->AddText("A", {60, 0, 0}, 2.5);
        // Only this text gets the GOTHIC style while the multiline text keeps the default, which
        // is why the Style pick case expects text alone.
        styled->setStyleName("GOTHIC");
        text = styled;
        mtext = space->AddMText({70, 0, 0}, 0, "B");
        door = space->InsertBlock({80, 0, 0}, "DOOR", 1, 1, 1, 0);
        // The one entity on this layer: the Layer pick case with "벽체" expects only door, and the
        // pairs case hands over the wildcard "벽*" untouched.
        door->setLayer("벽체");
        win = space->InsertBlock({90, 0, 0}, "WIN", 1, 1, 1, 0);
    }

    // The user drags a window over the whole drawing.
    void pickEverything() { world.script().window({-100, -100, 0}, {200, 200, 0}).enter(); }

    // Asks the shared helper whether the document still holds the scratch selection set that every
    // action must remove before it ends.
    bool scratchSetExists() const { return filterstest::ScratchSetExists(*world.doc()); }

public:
    // The state every action leaves behind: no "TEMP", the timer on, no strip, the window gone.
    void expectCleanEnd(const QString& formName) {
        EXPECT_FALSE(scratchSetExists());
        EXPECT_TRUE(world.palette->Timer1Enabled());
        EXPECT_FALSE(world.palette->ProgressVisible());
        // IsLoaded must be false, so hiding the window is not enough: the action has to unload it.
        EXPECT_FALSE(forms::Forms().IsLoaded(formName));
    }

    // Pick cases point at these members, and previousSelection is compared as an ordered vector,
    // so the order of the members in a case must match the order in which the host picks them.
    cad::EntityPtr point, circle, line, solid, hatch, text, mtext, door, win;
};

// ---- the filters, exactly as handed to the host -------------------------------------------

struct FilterCase {
    const char* name;
    // Called inside the test body, after SetUp, so the window is made or fetched against this
    // test's drawing and not the one in place when the case list was built.
    std::function<FilterForm&()> make;  // the window with its input set
    // codes and values pair up by position: in the Text case codes[0] goes with "<OR" and codes[1]
    // with "TEXT".
    std::vector<std::int16_t> codes;
    QStringList values;
};

// Each FilterCase below runs as its own test on a fresh fixture.
class FilterPairsTest : public FilterWindowsTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterPairsTest, WindowHandsItsInputOverUnchanged) {
    const FilterCase& c = GetParam();
    // Only the pairs the window builds are checked here; no pick is scripted and no action runs.
    const FilterPairs pairs = c.make().Filter();
    EXPECT_EQ(pairs.codes, c.codes);
    EXPECT_EQ(texts(pairs.values), c.values);
}

// Builds a maker that fetches the window of type T and types the input into the box that the
// pointer-to-member names; for example with(&Frm필터Block::Cbo블럭이름, "D?OR*") puts "D?OR*" in the
// block combo's edit field.
template <class T, class Box>
std::function<FilterForm&()> with(Box* T::*box, const QString& input) {
    return [box, input]() -> FilterForm& {
        T& form = forms::Forms().Get<T>();
        // Combo boxes take the text as edit text and line edits through setText; because the
        // branch is chosen at compile time, only the call that fits Box is instantiated.
        if constexpr (std::is_same_v<Box, QComboBox>)
            (form.*box)->setEditText(input);
        else
            (form.*box)->setText(input);
        return form;
    };
}

// The name lambda turns each case's name into the test suffix. AllBlocksAtLoad shows that an
// untouched block window hands over "*", and BlockEmpty shows that a cleared box hands over "",
// not "*".
INSTANTIATE_TEST_SUITE_P(
    Windows, FilterPairsTest,
    ::testing::Values(FilterCase{"Point", &window<Frm필터Point>, {0}, {"POINT"}},
                      FilterCase{"Circle", &window<Frm필터Circle>, {0}, {"CIRCLE"}},
                      FilterCase{"Line", &window<Frm필터Line>, {0}, {"LINE"}},
                      FilterCase{"Solid", &window<Frm필터Solid>, {0}, {"SOLID"}},
                      FilterCase{"Hatch", &window<Frm필터Hatch>, {0}, {"HATCH"}},
                      FilterCase{"Text", &window<Frm필터Text>, {-4, 0, 0, -4}, {"<OR", "TEXT", "MTEXT", "OR>"}},
                      FilterCase{"AllBlocksAtLoad", &window<Frm필터Block>, {0, 2}, {"INSERT", "*"}},
                      FilterCase{
                          "BlockWildcards", with(&Frm필터Block::Cbo블럭이름, "D?OR*"), {0, 2}, {"INSERT", "D?OR*"}},
                      FilterCase{"BlockEmpty", with(&Frm필터Block::Cbo블럭이름, ""), {0, 2}, {"INSERT", ""}},
                      FilterCase{"ColourAsText", with(&Frm필터Color::Txt색상, "7"), {62}, {"7"}},
                      FilterCase{"Layer", with(&Frm필터Layer::Cbo레이어, "벽*"), {8}, {"벽*"}},
                      FilterCase{"Style",
                                 with(&Frm필터Style::Cbo스타일, "GOTHIC"),
                                 {-4, -4, 0, 0, -4, 7, -4},
                                 {"<AND", "<OR", "TEXT", "MTEXT", "OR>", "GOTHIC", "AND>"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what each window picks -----------------------------------------------------------------

struct PickCase {
    const char* name;
    std::function<FilterForm&()> make;
    // Pointers to fixture members, because the entities are only made in SetUp, after this list
    // has already been built.
    std::vector<cad::EntityPtr FilterWindowsTest::*> picked;
};

class FilterPickTest : public FilterWindowsTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(FilterPickTest, PickedObjectsBecomeThePreviousSelection) {
    const PickCase& c = GetParam();
    FilterForm& form = c.make();
    // The name and the message line are read before the action, since the action must unload the
    // window and leave the message line as it was.
    const QString name = form.FormName();
    const QString message = world.palette->Message();
    // The pick is queued before the click so the scripted host can answer the selection request
    // that Cmd확인_Click makes.
    pickEverything();
    form.Cmd확인_Click();

    std::vector<cad::EntityPtr> expected;
    for (auto member : c.picked) expected.push_back(this->*member);
    EXPECT_EQ(world.doc()->previousSelection(), expected);
    expectCleanEnd(name);
    EXPECT_EQ(world.palette->Message(), message);
    // Called last, after every check that looks at the window and the document.
    testsupport::PaletteWorld::processDeletes();
}

using F = FilterWindowsTest;
// OneBlock types "door" in lower case yet expects DOOR, so the host matches block names regardless
// of letter case; AllBlocks expects both references in insertion order.
INSTANTIATE_TEST_SUITE_P(Windows, FilterPickTest,
                         ::testing::Values(PickCase{"Point", &window<Frm필터Point>, {&F::point}},
                                           PickCase{"Circle", &window<Frm필터Circle>, {&F::circle}},
                                           PickCase{"Line", &window<Frm필터Line>, {&F::line}},
                                           PickCase{"Solid", &window<Frm필터Solid>, {&F::solid}},
                                           PickCase{"Hatch", &window<Frm필터Hatch>, {&F::hatch}},
                                           PickCase{"Text", &window<Frm필터Text>, {&F::text, &F::mtext}},
                                           PickCase{"AllBlocks", &window<Frm필터Block>, {&F::door, &F::win}},
                                           PickCase{"OneBlock", with(&Frm필터Block::Cbo블럭이름, "door"), {&F::door}},
                                           PickCase{"Colour", with(&Frm필터Color::Txt색상, "7"), {&F::line}},
                                           PickCase{"Layer", with(&Frm필터Layer::Cbo레이어, "벽체"), {&F::door}},
                                           PickCase{"Style", with(&Frm필터Style::Cbo스타일, "GOTHIC"), {&F::text}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- ends of an action ----------------------------------------------------------------------

TEST_F(FilterWindowsTest, StaleScratchSetGoesFirstAndACancelledPickEndsCleanAndQuietly) {
    // A stale "TEMP" set is made before the action; expectCleanEnd then shows the action removed
    // it. Escape at the pick is a user cancel: no dialog and no new message are expected.
    world.doc()->SelectionSets()->Add("TEMP");
    auto& form = forms::Forms().Get<Frm필터Line>();
    world.palette->ShowToolForm(form, world.palette->Button("Cmd필터Line"));
    const QString message = world.palette->Message();
    world.script().escape();
    form.Cmd확인_Click();
    expectCleanEnd("Frm필터Line");
    EXPECT_EQ(world.palette->Message(), message);
    EXPECT_TRUE(world.dialogs.messages().empty());
}

TEST_F(FilterWindowsTest, HostRefusingThePickIsReportedAndEndsClean) {
    auto& form = forms::Forms().Get<Frm필터Circle>();
    // The message line is cleared first, so the later non-empty check can only pass if the refused
    // pick was written there.
    world.palette->SetMessage(QString());
    world.host->injectFault("SelectOnScreen", cad::ErrorKind::InvalidInput);
    form.Cmd확인_Click();
    expectCleanEnd("Frm필터Circle");
    EXPECT_FALSE(world.palette->Message().isEmpty());
}

TEST_F(FilterWindowsTest, ActionHidesTheWindowAndBringsTheHostToTheFrontTwice) {
    auto& form = forms::Forms().Get<Frm필터Point>();
    world.palette->ShowToolForm(form, world.palette->Button("Cmd필터Point"));
    // Only activations recorded after this point are counted, so activations from showing the
    // window do not enter the count of two.
    const auto before = world.desktop.activations().size();
    world.script().enter();
    form.Cmd확인_Click();
    const auto& all = world.desktop.activations();
    EXPECT_EQ(std::count(all.begin() + before, all.end(), world.hostWindow), 2);
}

// ---- the colour window -----------------------------------------------------------------------

TEST_F(FilterWindowsTest, EmptyColourBoxMakesOkDoNothing) {
    auto& form = forms::Forms().Get<Frm필터Color>();
    world.palette->ShowToolForm(form, world.palette->Button("Cmd필터Color"));
    // The timer is switched on before the click, so the later check shows that OK with an empty
    // box did not switch it off; the empty request list shows no pick was asked for.
    world.palette->SetTimer1Enabled(true);
    form.Cmd확인_Click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(forms::Forms().IsLoaded("Frm필터Color"));
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_TRUE(world.script().requests().empty());
}

TEST_F(FilterWindowsTest, SwatchesFillTheBoxAndMarkOnlyThemselves) {
    auto& form = forms::Forms().Get<Frm필터Color>();
    // Index 0 is never read: the swatches run 1 to 9, so expected[i] lines up with Picture1[i].
    const QColor expected[] = {{},          {255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
                               {0, 0, 255}, {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {224, 224, 224}};
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(form.Picture1[i]->palette().color(QPalette::Window), expected[i]) << i;
        // Every swatch has the same object name and carries its own number in the "Index"
        // property, which is how a click is turned into its colour number.
        EXPECT_EQ(form.Picture1[i]->objectName(), "Picture1");
        EXPECT_EQ(form.Picture1[i]->property("Index").toInt(), i);
    }
    EXPECT_EQ(form.MarkedSwatch(), 0);

    // A real mouse click and a direct Picture1_Click call both write the number into the box and
    // mark the swatch; after both, exactly one swatch has a Box frame.
    QTest::mouseClick(form.Picture1[7], Qt::LeftButton);
    EXPECT_EQ(form.Txt색상->text(), "7");
    EXPECT_EQ(form.MarkedSwatch(), 7);
    form.Picture1_Click(3);
    EXPECT_EQ(form.Txt색상->text(), "3");
    EXPECT_EQ(form.MarkedSwatch(), 3);
    int bordered = 0;
    for (int i = 1; i <= 9; ++i) bordered += form.Picture1[i]->frameShape() == QFrame::Box ? 1 : 0;
    EXPECT_EQ(bordered, 1);

    // Clicking into the text box clears the mark but keeps the number already typed there.
    QTest::mouseClick(form.Txt색상, Qt::LeftButton);
    EXPECT_EQ(form.MarkedSwatch(), 0);
    EXPECT_EQ(form.Txt색상->text(), "3");
}

// ---- the text window's listing ------------------------------------------------------------

TEST_F(FilterWindowsTest, TextListingRunsTopToBottomKeepingEqualRowsInPickOrder) {
    auto space = world.doc()->ModelSpace();
    auto low = space->AddText("low", {0, 100, 0}, 2.5);
    auto high = space->AddText("high", {0, 250, 0}, 2.5);
    auto level = space->AddText("level", {5, 100, 0}, 2.5);
    // The listing is ordered by Y from top to bottom: high at 250, coded at 175, then low and
    // level, which share Y 100 and so keep their pick order. The multiline text is listed with its
    // formatting code "\A1;" as stored, and every row ends in CRLF.
    auto coded = space->AddMText({0, 175, 0}, 0, "\\A1;coded");
    auto& form = forms::Forms().Get<Frm필터Text>();
    form.Chk창으로->setChecked(true);
    world.script().select({low, high, level, coded});
    form.Cmd확인_Click();
    EXPECT_EQ(host::TextList()->Text(), "high\r\n\\A1;coded\r\nlow\r\nlevel\r\n");
    expectCleanEnd("Frm필터Text");
}

TEST_F(FilterWindowsTest, TextListingOfNothingEmptiesTheListAndShowsIt) {
    host::TextList()->SetText("old\r\n");
    auto& form = forms::Forms().Get<Frm필터Text>();
    form.Chk창으로->setChecked(true);
    // Enter with nothing picked still empties the old list and shows its window.
    world.script().enter();
    form.Cmd확인_Click();
    EXPECT_EQ(host::TextList()->Text(), "");
    EXPECT_TRUE(host::TextList()->Window()->isVisible());
    expectCleanEnd("Frm필터Text");
}

TEST_F(FilterWindowsTest, TextListUntouchedWithTheOptionOff) {
    host::TextList()->SetText("old\r\n");
    auto& form = forms::Forms().Get<Frm필터Text>();
    EXPECT_FALSE(form.Chk창으로->isChecked());
    pickEverything();
    form.Cmd확인_Click();
    EXPECT_EQ(host::TextList()->Text(), "old\r\n");
    // With the option off, only the selection changes: the two text entities of the fixture become
    // the previous selection.
    EXPECT_EQ(world.doc()->previousSelection().size(), 2u);
}

TEST_F(FilterWindowsTest, TextErasedBeforeItIsListedEndsTheActionClean) {
    auto& form = forms::Forms().Get<Frm필터Text>();
    form.Chk창으로->setChecked(true);
    world.palette->SetMessage(QString());
    // The lookup from handle to object fails as if the text were erased; the failure must reach
    // the message line while the action still ends clean.
    world.host->injectFault("HandleToObject", cad::ErrorKind::KeyNotFound);
    world.script().select({text});
    form.Cmd확인_Click();
    expectCleanEnd("Frm필터Text");
    EXPECT_FALSE(world.palette->Message().isEmpty());
}

// ---- the style window ----------------------------------------------------------------------

class StyleWindowTest : public FilterWindowsTest {
protected:
    // The combo's items in order, without its edit text.
    QStringList entries(QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
};

TEST_F(StyleWindowTest, LoadFillsTheStylesAndShowsTheCurrentOne) {
    world.doc()->SetVariable("TEXTSTYLE", "GOTHIC");
    auto& form = forms::Forms().Get<Frm필터Style>();
    // The list holds the styles in table order with the refresh item last, and the current text
    // follows TEXTSTYLE.
    EXPECT_EQ(entries(form.Cbo스타일), QStringList({"Standard", "GOTHIC", "스타일 정보 갱신"}));
    EXPECT_EQ(form.Cbo스타일->currentText(), "GOTHIC");
    EXPECT_FALSE(world.palette->ProgressVisible());
}

TEST_F(StyleWindowTest, InitLeavesAListOfTwoOrMoreAloneAndRefillsOnlyAnEmptyOne) {
    auto& form = forms::Forms().Get<Frm필터Style>();
    form.Cbo스타일->setEditText("mine");
    world.doc()->TextStyles()->Add("NEW");
    // NEW is added after load, yet Style_init leaves a list of three entries as it is and keeps
    // the typed "mine".
    form.Style_init();
    EXPECT_EQ(form.Cbo스타일->count(), 3);
    EXPECT_EQ(form.Cbo스타일->currentText(), "mine");

    // One entry: not refilled, but an empty box still gets the current style.
    form.Cbo스타일->clear();
    form.Cbo스타일->addItem("ONLY");
    form.Cbo스타일->setEditText("");
    form.Style_init();
    EXPECT_EQ(entries(form.Cbo스타일), QStringList({"ONLY"}));
    // With a single entry the list stays as it is, but the blank edit text is filled with the
    // current style, here the default "Standard".
    EXPECT_EQ(form.Cbo스타일->currentText(), "Standard");
}

TEST_F(StyleWindowTest, RefreshItemRebuildsTheListAndShowsTheCurrentStyle) {
    auto& form = forms::Forms().Get<Frm필터Style>();
    world.doc()->TextStyles()->Add("NEW");
    world.doc()->SetVariable("TEXTSTYLE", "NEW");
    // The last entry is the refresh item; choosing it rereads the styles, NEW included, and shows
    // TEXTSTYLE's value.
    form.Cbo스타일->setCurrentIndex(form.Cbo스타일->count() - 1);
    form.Cbo스타일_Click();
    EXPECT_EQ(entries(form.Cbo스타일), QStringList({"Standard", "GOTHIC", "NEW", "스타일 정보 갱신"}));
    EXPECT_EQ(form.Cbo스타일->currentText(), "NEW");

    // Any other entry is only chosen.
    form.Cbo스타일->setCurrentIndex(1);
    form.Cbo스타일_Click();
    EXPECT_EQ(form.Cbo스타일->count(), 4);
    EXPECT_EQ(form.Cbo스타일->currentText(), "GOTHIC");
}

TEST_F(StyleWindowTest, CancelKeepsListAndChoiceAndOkStartsAfresh) {
    auto& form = forms::Forms().Get<Frm필터Style>();
    form.Cbo스타일->setCurrentIndex(1);
    // Cancel only hides the window: it stays loaded, so a later Style_init finds three entries and
    // leaves list and choice alone.
    form.Cmd취소_Click();
    EXPECT_TRUE(forms::Forms().IsLoaded("Frm필터Style"));
    world.doc()->TextStyles()->Add("NEW");
    form.Style_init();
    EXPECT_EQ(form.Cbo스타일->count(), 3);
    EXPECT_EQ(form.Cbo스타일->currentText(), "GOTHIC");

    world.script().enter();
    // OK unloads the window, so the next Get builds a fresh one whose load reads all four entries
    // and shows the current style.
    form.Cmd확인_Click();
    EXPECT_FALSE(forms::Forms().IsLoaded("Frm필터Style"));
    auto& fresh = forms::Forms().Get<Frm필터Style>();
    EXPECT_EQ(fresh.Cbo스타일->count(), 4);
    EXPECT_EQ(fresh.Cbo스타일->currentText(), "Standard");
}

// ---- layout ------------------------------------------------------------------------------------

TEST_F(FilterWindowsTest, WindowsWithInputEndUnderCancelWithHelpOffAndShowHelpWithItOn) {
    auto& form = forms::Forms().Get<Frm필터Block>();
    // At load the block window shows "모든 블럭" as edit text with no items, since the palette fills
    // the list later.
    EXPECT_EQ(form.Cbo블럭이름->currentText(), "모든 블럭");
    EXPECT_EQ(form.Cbo블럭이름->count(), 0);
    // The block window has an input box, so its help area sits under Cancel; the hatch window, a
    // one-click window, has its help above Cancel.
    EXPECT_GT(form.Pic도움말->y(), form.Cmd취소->y());
    auto& oneClick = forms::Forms().Get<Frm필터Hatch>();
    EXPECT_LT(oneClick.Pic도움말->y(), oneClick.Cmd취소->y());
}

}  // namespace
