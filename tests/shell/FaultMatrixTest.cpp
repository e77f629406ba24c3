// Every tool of the palette, taken from the palette's own table of rows, run on a small
// drawing with a host failure at each of its calls in turn (the failure kinds taking turns) and with Escape at each of its requests to the user. After each run the palette must
// be back in working order and the drawing must hold nothing half-made and have lost no text;
// a run that a failure stopped short of its work must tell the user in its own words (a message
// box, the message line or its line on the host's command line, not the host's count of what
// changed), never end as if all were done. What it tells is in the palette's words: the host's
// own description of the failure never shows.
//
// A tool joins by being in the table: a row without an entry in ToolSetups() runs with the
// default set-up (the texts picked, the drawing window-selected, sensible points and answers).
// The unfaulted run must get to the tool's work (by default: change the drawing); otherwise
// the faulted runs would only ever test the tool's first steps.
//
// The same runs, unfaulted, check undo: each tool's run is taken back by the host's undo,
// which must leave the whole drawing as it was before, and made again by redo, which must
// leave it as the run did.

#include "support/DrawingDump.h"
#include "support/PaletteWorld.h"

#include "forms/HandlerGuard.h"
#include "forms/ToolForm.h"
#include "platform/cad/Error.h"
#include "platform/cad/Layers.h"
#include "platform/cad/TextStyles.h"
#include "platform/cad/entities/Arc.h"
#include "platform/cad/entities/Attribute.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/Circle.h"
#include "platform/cad/entities/Dimension.h"
#include "platform/cad/entities/Hatch.h"
#include "platform/cad/entities/LWPolyline.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/entities/PointEntity.h"
#include "platform/cad/entities/Solid.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/UndoHistory.h"
#include "platform/excel/Application.h"
#include "platform/excel/RunningInstance.h"
#include "platform/ui/FlexGrid.h"
#include "shell/PaletteWiring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <vector>

namespace {

using cad::InputAnswer;
using cad::InputRequest;
using cad::Point3;

// What the drawing offers a pick: the entity's handle and a point on it.
struct Target {
    QString handle;
    Point3 at;
};

// Where a tool's finished work shows.
enum class Reaches {
    Drawing,      // entities added, changed or erased
    Layers,       // layers switched on or off
    Selection,    // a selection the user can take up again as the previous one
    Spreadsheet,  // cells of the running spreadsheet written
    Companion,    // the work handed over to the host's companion program
    MessageBox,   // a result shown in a message box
    Window,       // a result shown in the tool's window, in the control named by `shows`
    Nothing,      // no work the matrix can see: the set-up says why (`why`)
};

// How one tool is run: what the user picks and types, which button starts the action.
struct ToolSetup {
    const char* button;
    // Entities (by their name in the drawing) that GetEntity requests get, in order; after the
    // last one the user presses Escape.
    std::vector<const char*> picks{"text", "number"};
    // Controls of the tool window and the text each gets (a check box: "1" checks it).
    std::vector<std::pair<const char*, const char*>> inputs{};
    // The button of the tool window that runs the action; none when the window has no action.
    const char* action = "Cmd확인";
    // Selection sets the unfaulted run leaves behind on purpose; a faulted run may leave no other.
    std::vector<const char*> keptSets{};
    // The tool moves text between texts (one into two, or back): no character may go missing.
    bool movesText = false;
    // Entities and data beyond the common drawing that the tool needs to act on (see AddExtra).
    std::vector<const char*> extras{};
    // The window the user drags at a selection request: low x, low y, high x, high y.
    std::array<double, 4> window{-50, -250, 800, 250};
    // A second button of the tool window that the user presses after the action.
    const char* then = nullptr;
    // Where the unfaulted run leaves its work: a set-up that stops reaching it must fail.
    Reaches reaches = Reaches::Drawing;
    // The control of the tool window that shows the work (Reaches::Window).
    const char* shows = nullptr;
    // Why the matrix cannot see the tool's work (Reaches::Nothing).
    const char* why = nullptr;
};

// The per-tool set-up; rows of the palette not named here run with the defaults.
const std::vector<ToolSetup>& ToolSetups() {
    static const std::vector<ToolSetup> setups = {
        {.button = "Cmd글자크기", .inputs = {{"Txt글자크기", "3"}}},
        {.button = "Cmd글자치환", .inputs = {{"Txt찾을글자", "="}, {"Txt바꿀글자", "-"}}},
        {.button = "Cmd말머리", .inputs = {{"Txt말머리", "X"}}},
        {.button = "Cmd분할", .inputs = {{"Txt기준글자1", "="}}, .movesText = true},
        {.button = "Cmd숫자연산", .inputs = {{"Txt값", "2"}}},
        {.button = "Cmd회전", .picks = {"line2"}},
        {.button = "Cmd글자부분삭제", .inputs = {{"TxtLeft", "1"}}},
        // Middle centre: the texts' justification and both their points are written.
        {.button = "Cmd글자정렬", .inputs = {{"Opt10", "1"}}},
        {.button = "CmdArc복사", .picks = {"arc"}, .inputs = {{"Txt복사거리", "5"}, {"Txt복사반복", "2"}}},
        {.button = "CmdArc길이", .picks = {"arc"}, .reaches = Reaches::MessageBox},
        {.button = "CmdDIA변경", .inputs = {{"Txt번호(0)", "A-1"}, {"Cbo직경(0)", "25"}}},
        // These leave their picked set for the next selection to replace.
        {.button = "Cmd글자1증가", .keptSets = {"TEMP"}},
        {.button = "Cmd슈좌표", .keptSets = {"TEMP"}},
        {.button = "Cmd객체좌표", .reaches = Reaches::Spreadsheet},
        {.button = "Cmd중복선", .inputs = {{"OptLine", "1"}}},
        {.button = "Cmd치수정리", .extras = {"dimension"}},
        {.button = "Cmd층따기", .extras = {"ground"}, .window = {990, 50, 1110, 110}},
        {.button = "Cmd홍수횡단", .extras = {"section"}},
        {.button = "Cmd문자스타일", .inputs = {{"Cbo스타일", "NARROW"}}, .extras = {"style"}},
        {.button = "Cmd같은글자", .reaches = Reaches::Spreadsheet},
        // The box holds the picked texts; changing rewrites them as new texts.
        {.button = "Cmd확장편집", .movesText = true, .window = {-5, -5, 20, 15}, .then = "Cmd변경"},
        {.button = "Cmd도면번호",
         .inputs = {{"Chk도번1", "1"}, {"Txt말머리1", "S-"}, {"Txt증가숫자1", "01"}, {"Txt글자크기1", "20"}}},
        {.button = "Cmd각장으로",
         .inputs = {{"Opt외부에서", "1"}, {"Txt말머리", "S"}, {"Txt화일명", "1"}, {"Txt폴더", "$FOLDER"}},
         .extras = {"files"}},
        // Companion hand-overs.
        {.button = "Cmd글자폭", .inputs = {{"Txt글자폭", "0.8"}}, .reaches = Reaches::Companion},
        // A base point first, then the rock line hands over.
        {.button = "Cmd가시설", .action = "Cmd기준점", .then = "Cmd암선", .reaches = Reaches::Companion},
        {.button = "Cmd구름표시", .reaches = Reaches::Companion},
        {.button = "Cmd선두께", .reaches = Reaches::Companion},
        {.button = "Cmd선연결", .reaches = Reaches::Companion},
        {.button = "Cmd원곡선", .reaches = Reaches::Companion},
        {.button = "Cmd면적", .reaches = Reaches::Companion},
        // These only show what they find: the drawing stays as it is.
        {.button = "CmdDIA검사", .keptSets = {"DIA검색_TEMP"}, .reaches = Reaches::Window, .shows = "Grid"},
        {.button = "CmdProperty", .reaches = Reaches::Window, .shows = "txtProperties"},
        // The filters leave what they found as the previous selection.
        {.button = "Cmd필터Text", .reaches = Reaches::Selection},
        {.button = "Cmd필터Circle", .reaches = Reaches::Selection},
        {.button = "Cmd필터Line", .reaches = Reaches::Selection},
        {.button = "Cmd필터Point", .reaches = Reaches::Selection},
        {.button = "Cmd필터Layer", .reaches = Reaches::Selection},
        {.button = "Cmd필터Color", .inputs = {{"Txt색상", "1"}}, .extras = {"red"}, .reaches = Reaches::Selection},
        {.button = "Cmd필터Block", .reaches = Reaches::Selection},
        {.button = "Cmd필터Solid", .extras = {"solid"}, .reaches = Reaches::Selection},
        {.button = "Cmd필터Hatch", .extras = {"hatch"}, .reaches = Reaches::Selection},
        {.button = "Cmd필터Style", .reaches = Reaches::Selection},
        {.button = "Cmd레이어의Filter", .reaches = Reaches::Selection},
        // A calculator of its own: no host call, its result in its window.
        {.button = "Cmd물성치", .inputs = {{"TxtN", "40"}}, .reaches = Reaches::Window, .shows = "Lbl물성치"},
        {.button = "Cmd강재료표",
         .reaches = Reaches::Nothing,
         .why = "its drawing needs a steel list typed key by key into its grid and the section tables in the "
                "program folder; tests/civil/Frm강재료표Test draws it"},
        {.button = "Cmd화일관리",
         .reaches = Reaches::Nothing,
         .why = "a browser of drawing files on disk that makes no host call until a drawing is opened from it; "
                "tests/files/Frm화일관리Test opens them"},
        {.button = "CmdDel",
         .reaches = Reaches::Nothing,
         .why = "it deletes files of a folder the user browses to and makes no host call; tests/files/FrmDelTest "
                "deletes them"},
        // They start another program, which is not part of this one: the user is told so.
        {.button = "CmdGlyphane", .reaches = Reaches::MessageBox},
        {.button = "Cmd철근제원", .reaches = Reaches::MessageBox},
        {.button = "CmdAllOn", .extras = {"layer off"}, .reaches = Reaches::Layers},
        {.button = "CmdOff", .reaches = Reaches::Layers},
        // Only the texts' layer stays on.
        {.button = "Cmd선택외Off", .window = {-5, -5, 20, 15}, .reaches = Reaches::Layers},
    };
    return setups;
}

const ToolSetup& SetupFor(const QString& button) {
    static std::map<QString, ToolSetup> defaults;
    for (const ToolSetup& setup : ToolSetups())
        if (QString::fromUtf8(setup.button) == button) return setup;
    auto [it, added] = defaults.try_emplace(button);
    return it->second;
}

// After this many answers the user only presses Escape, so a tool that asks until Escape ends.
constexpr int MaxAnswers = 24;

// The user of a matrix run: answers each request in a way the tool can act on, and presses
// Escape at one chosen request (or at none).
class MatrixUser : public cad::InputSource {
public:
    MatrixUser(std::vector<Target> picks, Point3 low, Point3 high, int escapeAt)
        : picks_(std::move(picks)), low_(low), high_(high), escapeAt_(escapeAt) {}

    InputAnswer answer(const InputRequest& request) override {
        const int number = asked_++;
        InputAnswer a;
        if (number == escapeAt_ || number >= MaxAnswers) return a;  // Escape
        switch (request.kind) {
        case InputRequest::Kind::SelectObjects:
            // A window over the whole drawing, then Enter.
            if (windowNext_) {
                a.kind = InputAnswer::Kind::Window;
                a.point = low_;
                a.corner = high_;
            } else {
                a.kind = InputAnswer::Kind::Enter;
            }
            windowNext_ = !windowNext_;
            return a;
        case InputRequest::Kind::Entity:
            if (nextPick_ >= picks_.size()) return a;
            a.kind = InputAnswer::Kind::Pick;
            a.handle = picks_[nextPick_].handle;
            a.point = picks_[nextPick_].at;
            ++nextPick_;
            return a;
        case InputRequest::Kind::Point:
        case InputRequest::Kind::Corner:
            a.kind = InputAnswer::Kind::Point;
            a.point = Point3{120.0 + 15.0 * points_, 40.0 + 10.0 * points_, 0};
            ++points_;
            return a;
        case InputRequest::Kind::String:
            a.kind = InputAnswer::Kind::Text;
            a.text = QStringLiteral("1");
            return a;
        case InputRequest::Kind::Angle:
            // Two angles in a row differ, so that what lies between them has a size.
            a.kind = InputAnswer::Kind::Angle;
            a.value = std::numbers::pi / 6 * (1 + angles_++ % 2);
            return a;
        }
        return a;
    }

    int asked() const { return asked_; }

private:
    std::vector<Target> picks_;
    Point3 low_;
    Point3 high_;
    int escapeAt_;
    int asked_ = 0;
    std::size_t nextPick_ = 0;
    int points_ = 0;
    int angles_ = 0;
    bool windowNext_ = true;
};

// One entity's state, for telling a finished entity from a half-made one.
QString Describe(const cad::EntityPtr& entity) {
    QStringList parts{entity->ObjectName()};
    for (const auto& [name, value] : entity->Properties()) {
        if (name.compare(QStringLiteral("Handle"), Qt::CaseInsensitive) == 0) continue;
        if (name.contains(QStringLiteral("ObjectID"), Qt::CaseInsensitive)) continue;
        parts << name + QLatin1Char('=') + value.describe();
    }
    return parts.join(QLatin1Char(';'));
}

// The drawing's texts by handle.
std::map<QString, QString> Texts(const std::vector<cad::EntityPtr>& entities) {
    std::map<QString, QString> texts;
    for (const auto& entity : entities)
        if (const auto text = cad::entityAs<cad::Text>(entity)) texts[entity->Handle()] = text->TextString();
    return texts;
}

// How often each character occurs in the texts.
std::map<QChar, int> Characters(const std::map<QString, QString>& texts) {
    std::map<QChar, int> counts;
    for (const auto& [handle, content] : texts)
        for (const QChar c : content)
            if (!c.isSpace()) ++counts[c];
    return counts;
}

struct RunResult {
    std::vector<QString> calls;  // the members called, in order
    int requests = 0;
    std::vector<QString> added;              // the entities the run added, described
    QString said;                            // the message boxes and the message line, for the summary
    int changed = 0;                         // entities of the drawing the run changed or erased
    std::map<QString, QString> textsBefore;  // by handle
    std::map<QString, QString> textsAfter;
    int layersSwitched = 0;  // layers whose on/off state the run changed
    bool sheetWritten = false;
    int handedOver = 0;  // calls of the companion program
    int selected = 0;    // entities of the previous selection
    int boxes = 0;       // message boxes shown
    std::map<QString, std::set<QString>> sets;  // the selection sets left in the drawing: their entities' handles
    // The run's work, for telling a run that ended whole from one that stopped short.
    std::map<QString, QString> statesAfter;  // the entities the drawing had, by handle (erased ones left out)
    std::map<QString, bool> layersOn;
    QStringList sheet;
    QString shownBefore;  // the set-up's `shows` control as the window opened
    QString shown;        // ... and after the run
    // What the tool told the user: message boxes, the message line, its lines on the host's
    // command line (the host's change summary is not the tool's word).
    std::set<QString> told;
    std::vector<QString> problems;
};

// Which layers are on, by name.
std::map<QString, bool> LayersOn(cad::Document& doc) {
    std::map<QString, bool> on;
    const auto layers = doc.Layers();
    for (int i = 0; i < layers->Count(); ++i) on[layers->Item(i)->Name()] = layers->Item(i)->LayerOn();
    return on;
}

// The corner of the active sheet that the tools write into.
QStringList SheetCorner(const excel::Application& workbook) {
    QStringList cells;
    for (int row = 1; row <= 20; ++row)
        for (int column = 1; column <= 6; ++column) cells << workbook.Cells(row, column).Text();
    return cells;
}

// What a control of a tool window shows: its text, or the cells of its list or grid.
QString Shown(QWidget& control) {
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(&control)) return label->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&control)) return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(&control)) return rich->toPlainText();
    if (auto* list = qobject_cast<QListWidget*>(&control)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        return items.join(QLatin1Char('\n'));
    }
    if (auto* grid = dynamic_cast<ui::FlexGrid*>(&control)) {
        QStringList cells;
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c) cells << grid->TextMatrix(r, c);
        return cells.join(QLatin1Char('|'));
    }
    ADD_FAILURE() << "no way to read what " << control.objectName().toStdString() << " shows";
    return {};
}

// A failure of one call of a run: the call is the one after `occurrence` calls of the same
// member (by name, without regard to case), so that it is found again however many calls of
// other members come before it.
struct CallFault {
    QString member;
    int occurrence = 0;
    cad::ErrorKind kind = cad::ErrorKind::InvalidInput;
};

// How the host describes a failure of the kind, in its own language: descriptions the palette
// has words for, so that a tool that shows the host's description instead of the palette's
// words is caught. The kinds the host has no such description for borrow one.
QString HostDescription(cad::ErrorKind kind) {
    switch (kind) {
    case cad::ErrorKind::KeyNotFound: return QStringLiteral("No drawing is open");
    case cad::ErrorKind::ObjectErased: return QStringLiteral("Object was erased");
    case cad::ErrorKind::Missed: return QStringLiteral("Nothing selected");
    case cad::ErrorKind::HostGone: return QStringLiteral("The host has closed");
    default: return QStringLiteral("On locked layer");
    }
}

// What a test does with the drawing just before the tool's button is pressed, and once the run
// has ended (before the run's checks).
struct RunHooks {
    std::function<void(testsupport::PaletteWorld&)> before;
    std::function<void(testsupport::PaletteWorld&)> after;
};

// One matrix run on a fresh palette and drawing.
class MatrixRun {
public:
    explicit MatrixRun(const forms::PaletteRow& row) : row_(row), setup_(SetupFor(row.button)) {}

    RunResult run(const std::optional<CallFault>& fault, int escapeAt = -1, const RunHooks& hooks = {}) {
        testsupport::PaletteWorld world({.programFolder = programFolder_.path()});
        // A running spreadsheet for the tools that write their results there.
        auto workbook = std::make_shared<excel::Application>();
        workbook->addWorkbook(QStringLiteral("Book1"));
        excel::ScopedRunningInstance excelRuns(workbook);
        RunResult result;
        if (!world.load()) {
            result.problems.push_back(QStringLiteral("the palette did not load"));
            return result;
        }
        // A folder of its own for a tool that writes files where the user says.
        std::optional<QTemporaryDir> folder;
        if (WritesFiles(setup_)) folder.emplace();
        auto user = prepare(world, *workbook, escapeAt);
        const QStringList sheetBefore = SheetCorner(*workbook);
        const auto layersBefore = LayersOn(*world.doc());
        const std::size_t companionBefore = world.doc()->companionCalls().size();
        const auto before = world.entities();
        const auto& [handlesBefore, statesBefore] = statesBefore_.of(before);
        result.textsBefore = Texts(before);
        world.doc()->SetVariable(QStringLiteral("OSMODE"), 7);
        if (hooks.before) hooks.before(world);

        const std::size_t commandLineBefore = world.doc()->commandRecords().size();
        world.host->startCallLog();
        if (fault) world.host->injectFault(fault->member, fault->kind, fault->occurrence, HostDescription(fault->kind));
        bool escaped = false;
        QPointer<QWidget> shows;
        try {
            shows = act(world, folder ? folder->path() + QLatin1Char('/') : QString(), result.shownBefore);
        } catch (...) {
            escaped = true;
        }
        result.calls = world.host->callLog();
        result.requests = user->asked();
        // A failure the run never reached must not fire during the checks.
        world.host->startCallLog();
        world.host->setInputSource(nullptr);
        if (hooks.after) hooks.after(world);

        for (const auto& box : world.dialogs.messages()) {
            result.said += box.text + QStringLiteral(" | ");
            result.told.insert(box.text);
        }
        result.boxes = static_cast<int>(world.dialogs.messages().size());
        result.said += world.palette->Message();
        if (!world.palette->Message().isEmpty()) result.told.insert(world.palette->Message());
        const auto& commandLine = world.doc()->commandRecords();
        // The host's count of what changed ("1 arc added.") follows any run, whole or not: only
        // the tool's own lines tell the user that it stopped.
        for (std::size_t i = commandLineBefore; i < commandLine.size(); ++i)
            if (commandLine[i].source != cad::memory::CommandRecord::Source::Keys && !commandLine[i].changeSummary)
                result.told.insert(commandLine[i].text);
        if (shows) result.shown = Shown(*shows);
        if (escaped) result.problems.push_back(QStringLiteral("a failure escaped the button"));
        check(world, result);
        const auto after = world.entities();
        std::set<QString> unchanged;
        for (const auto& entity : after) {
            const QString state = Describe(entity);
            if (!handlesBefore.contains(entity->Handle())) {
                result.added.push_back(state);
                continue;
            }
            result.statesAfter[entity->Handle()] = state;
            if (statesBefore.at(entity->Handle()) == state) unchanged.insert(entity->Handle());
        }
        result.changed = static_cast<int>(handlesBefore.size() - unchanged.size());
        result.textsAfter = Texts(after);
        result.layersOn = LayersOn(*world.doc());
        for (const auto& [name, on] : result.layersOn)
            if (!layersBefore.contains(name) || layersBefore.at(name) != on) ++result.layersSwitched;
        result.sheet = SheetCorner(*workbook);
        result.sheetWritten = result.sheet != sheetBefore;
        result.selected = static_cast<int>(world.doc()->previousSelection().size());
        result.handedOver = static_cast<int>(world.doc()->companionCalls().size() - companionBefore);
        world.palette->SetTimer1Enabled(false);
        return result;
    }

private:
    std::shared_ptr<MatrixUser> prepare(testsupport::PaletteWorld& world, excel::Application& workbook, int escapeAt) {
        auto space = world.doc()->ModelSpace();
        world.doc()->Layers()->Add(QStringLiteral("BAR"));
        std::map<QString, cad::EntityPtr> named;
        named["text"] = space->AddText(QStringLiteral("A=1"), {0, 0, 0}, 2.5);
        named["number"] = space->AddText(QStringLiteral("123.45"), {0, 10, 0}, 2.5);
        named["number2"] = space->AddText(QStringLiteral("10"), {30, 10, 0}, 2.5);
        named["rebar"] = space->AddText(QStringLiteral("H13@200"), {30, 0, 0}, 2.5);
        named["line"] = space->AddLine({0, -20, 0}, {100, -20, 0});
        named["line2"] = space->AddLine({0, -30, 0}, {100, -25, 0});
        named["duplicate"] = space->AddLine({0, -20, 0}, {100, -20, 0});
        named["circle"] = space->AddCircle({50, 50, 0}, 5);
        named["arc"] = space->AddArc({80, 50, 0}, 10, 0, std::numbers::pi / 2);
        named["polyline"] = space->AddLightWeightPolyline({60, 0, 100, 0, 100, 20, 60, 20, 60, 0});
        named["point"] = space->AddPoint({10, 40, 0});
        named["range"] = space->AddText(QStringLiteral("1,200~1,500"), {0, 30, 0}, 2.5);
        named["thousands"] = space->AddText(QStringLiteral("12345"), {30, 30, 0}, 2.5);
        named["diameter"] = space->AddText(QStringLiteral("D22"), {0, 60, 0}, 2.5);
        named["length"] = space->AddText(QStringLiteral("L=12,500"), {20, 60, 0}, 2.5);
        named["layered"] = space->AddText(QStringLiteral("B"), {60, 30, 0}, 2.5);
        named["raised"] = space->AddLine({0, -40, 5}, {50, -40, 8});
        // A reinforcement bubble: mark A-1 in a circle, its size label to the right.
        named["bubble"] = space->AddCircle({300, 0, 0}, 200);
        space->AddText(QStringLiteral("A"), {240, 20, 0}, 50);
        space->AddText(QStringLiteral("-1"), {240, -40, 0}, 50);
        named["size"] = space->AddText(QStringLiteral("D19"), {550, -40, 0}, 60);
        // A bar block whose attributes carry the mark and the size.
        auto bar = cad::BlockReference::create(QStringLiteral("BAR"), {400, 150, 0});
        bar->addAttribute(cad::Attribute::create(QStringLiteral("RN"), QStringLiteral("A1"), {400, 100, 0}, 50));
        bar->addAttribute(cad::Attribute::create(QStringLiteral("DIA"), QStringLiteral("D13"), {400, 50, 0}, 50));
        named["block"] = space->AddEntity(bar);
        named["layered"]->setLayer(QStringLiteral("BAR"));
        for (const char* extra : setup_.extras) AddExtra(world, workbook, QString::fromUtf8(extra), named);

        std::vector<Target> picks;
        for (const char* name : setup_.picks) {
            const auto& entity = named.at(QString::fromUtf8(name));
            Point3 low, high;
            entity->GetBoundingBox(low, high);
            picks.push_back({entity->Handle(), {(low.x + high.x) / 2, (low.y + high.y) / 2, 0}});
        }
        const auto& w = setup_.window;
        auto user =
            std::make_shared<MatrixUser>(std::move(picks), Point3{w[0], w[1], 0}, Point3{w[2], w[3], 0}, escapeAt);
        world.host->setInputSource(user);
        return user;
    }

    // What some tools need beyond the common drawing, kept apart from it so that the other
    // tools' runs stay as they are.
    static void AddExtra(testsupport::PaletteWorld& world, excel::Application& workbook, const QString& extra,
                         std::map<QString, cad::EntityPtr>& named) {
        auto space = world.doc()->ModelSpace();
        if (extra == QStringLiteral("dimension")) {
            named[extra] = space->AddEntity(
                cad::Dimension::create(cad::Dimension::Kind::Rotated, {0, 80, 0}, {40, 80, 0}, {20, 95, 0}));
        } else if (extra == QStringLiteral("ground")) {
            // A steep bank above a flat bottom, away from everything else.
            named[extra] = space->AddLine({1000, 100, 0}, {1002, 92, 0});
            space->AddLine({1002, 92, 0}, {1100, 92, 0});
        } else if (extra == QStringLiteral("style")) {
            world.doc()->TextStyles()->Add(QStringLiteral("NARROW"));
        } else if (extra == QStringLiteral("solid")) {
            named[extra] = space->AddSolid({200, 100, 0}, {220, 100, 0}, {200, 120, 0}, {220, 120, 0});
        } else if (extra == QStringLiteral("hatch")) {
            named[extra] = space->AddEntity(cad::Hatch::create(
                QStringLiteral("ANSI31"), {{200, 150, 0}, {240, 150, 0}, {240, 180, 0}, {200, 180, 0}}));
        } else if (extra == QStringLiteral("red")) {
            named["circle"]->setColor(1);
        } else if (extra == QStringLiteral("files")) {
            world.host->setDrawingFiles(std::make_shared<cad::memory::DxfDrawingFiles>());
        } else if (extra == QStringLiteral("layer off")) {
            world.doc()->Layers()->Item(QStringLiteral("BAR"))->setLayerOn(false);
        } else if (extra == QStringLiteral("section")) {
            // X, Y rows from the active cell down.
            const excel::Range start = workbook.ActiveCell();
            const std::vector<std::pair<double, double>> rows = {{0, 10}, {5, 8}, {10, 9}, {20, 12}};
            for (std::size_t i = 0; i < rows.size(); ++i) {
                start.Offset(static_cast<int>(i), 0).setValue(rows[i].first);
                start.Offset(static_cast<int>(i), 1).setValue(rows[i].second);
            }
        }
    }

    // The user's part: the palette button, the window's inputs, the window's action button.
    // An input of "$FOLDER" gets the run's own empty folder. Returns the control that shows the
    // work (the set-up's `shows`), whose content as the window opened goes to `shownBefore`.
    QPointer<QWidget> act(testsupport::PaletteWorld& world, const QString& folder, QString& shownBefore) {
        std::set<QWidget*> openBefore;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) openBefore.insert(w);

        if (QPushButton* button = world.palette->Button(row_.button)) {
            button->click();
        } else {
            forms::RunGuarded([&] { row_.click(nullptr); });
        }
        if (setup_.action == nullptr) return {};
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || openBefore.contains(window) || window == world.palette.get()) continue;
            QPointer<QWidget> shows;
            if (setup_.shows != nullptr) {
                shows = window->findChild<QWidget*>(QString::fromUtf8(setup_.shows));
                if (shows) shownBefore = Shown(*shows);
            }
            for (const auto& [control, value] : setup_.inputs) {
                const QString text = QString::fromUtf8(value);
                fill(*window, QString::fromUtf8(control), text == QStringLiteral("$FOLDER") ? folder : text);
            }
            for (const char* name : {setup_.action, setup_.then}) {
                if (name == nullptr) continue;
                auto* button = window->findChild<QAbstractButton*>(QString::fromUtf8(name));
                if (button != nullptr && button->isEnabled()) button->click();
            }
            return shows;
        }
        return {};
    }

    static void fill(QWidget& window, const QString& control, const QString& text) {
        if (auto* edit = window.findChild<QLineEdit*>(control)) {
            edit->setText(text);
        } else if (auto* box = window.findChild<QComboBox*>(control)) {
            if (box->isEditable()) {
                box->setEditText(text);
            } else {
                box->setCurrentIndex(box->findText(text));
            }
        } else if (auto* button = window.findChild<QAbstractButton*>(control)) {
            button->setChecked(text == QStringLiteral("1"));
        } else if (auto* textEdit = window.findChild<QTextEdit*>(control)) {
            textEdit->setPlainText(text);
        }
    }

    void check(testsupport::PaletteWorld& world, RunResult& result) const {
        auto& problems = result.problems;
        if (!world.palette->Timer1Enabled()) problems.push_back(QStringLiteral("Timer1 left off"));
        if (world.palette->ProgressVisible()) problems.push_back(QStringLiteral("progress strip left shown"));
        const int osmode = world.doc()->GetVariable(QStringLiteral("OSMODE")).toInt();
        if (osmode != 7) problems.push_back(QStringLiteral("OSMODE left at %1").arg(osmode));
        const auto sets = world.doc()->SelectionSets();
        for (int i = 0; i < sets->Count(); ++i) {
            const auto set = sets->Item(i);
            auto& handles = result.sets[set->Name()];
            for (int k = 0; k < set->Count(); ++k) {
                // A set may hold entities erased since they were picked.
                try {
                    handles.insert(set->Item(k)->Handle());
                } catch (const cad::Error&) {
                    handles.insert(QStringLiteral("erased %1").arg(k));
                }
            }
        }
    }

    // The drawing every run of a tool starts from is made alike each time: its entities are
    // described once (the matrix makes thousands of runs), and again only should their handles
    // differ from those described.
    class StatesBefore {
    public:
        using States = std::pair<std::set<QString>, std::map<QString, QString>>;
        const States& of(const std::vector<cad::EntityPtr>& entities) {
            std::vector<QString> handles;
            handles.reserve(entities.size());
            for (const auto& entity : entities) handles.push_back(entity->Handle());
            if (handles != handles_) {
                handles_ = std::move(handles);
                states_ = {};
                for (const auto& entity : entities) {
                    states_.first.insert(entity->Handle());
                    states_.second[entity->Handle()] = Describe(entity);
                }
            }
            return states_;
        }

    private:
        std::vector<QString> handles_;
        States states_;
    };

    static bool WritesFiles(const ToolSetup& setup) {
        return std::any_of(setup.inputs.begin(), setup.inputs.end(),
                           [](const auto& input) { return QLatin1String(input.second) == QLatin1String("$FOLDER"); });
    }

    forms::PaletteRow row_;
    const ToolSetup& setup_;
    // The program folder of every run of the tool, emptied for each.
    QTemporaryDir programFolder_;
    StatesBefore statesBefore_;
};

std::vector<forms::PaletteRow> MatrixRows() {
    const forms::PaletteRows rows = shell::AllPaletteRows();
    return {rows.Rows().begin(), rows.Rows().end()};
}

const std::vector<cad::ErrorKind>& FailureKinds() {
    using K = cad::ErrorKind;
    static const std::vector<K> kinds = {K::InvalidInput, K::HostBusy,     K::KeyNotFound, K::ObjectErased,
                                         K::NotSupported, K::Cancelled,    K::HostGone,    K::FileError,
                                         K::SetDeleted,   K::DuplicateKey, K::Missed,      K::NoInput};
    return kinds;
}

// Every call of a tool fails at least once, the kinds taking turns over the calls. A tool of
// few calls gets further passes, each with the kinds moved on by one, until it has about this
// many faulted runs or every call has failed with every kind. Each build tree starts elsewhere
// in the kinds (see KindsFrom), so that over the CI's entries every call fails with more than
// one kind without a tree making more runs.
constexpr int RunsPerTool = 48;

// The share of a tool's faulted runs that this process makes, from FAULT_MATRIX_SHARE="k/n": the
// calls whose place in the run has the remainder k modulo n, and the Escape runs in share 0.
// Without it, all of them. A tool of very many calls is split so over ctest entries that run
// side by side.
struct Share {
    int k = 0;
    int n = 1;
};

Share MatrixShare() {
    const QStringList parts = qEnvironmentVariable("FAULT_MATRIX_SHARE").split(QLatin1Char('/'));
    if (parts.size() != 2) return {};
    const int k = parts[0].toInt();
    const int n = parts[1].toInt();
    if (n < 1 || k < 0 || k >= n) return {};
    return {k, n};
}

// Where in the list of kinds the passes start, from FAULT_MATRIX_KINDS_FROM: each build tree of
// the CI starts elsewhere. Three apart, a call never meets only the user's own answers.
int KindsFrom(int kindCount) {
    return std::max(0, qEnvironmentVariableIntValue("FAULT_MATRIX_KINDS_FROM")) % kindCount;
}

// The failure kind of a call in a pass.
int KindAt(int index, int pass, int from, int kindCount) { return (index + pass + from) % kindCount; }

int Passes(int calls, int kindCount) {
    return std::clamp(RunsPerTool / std::max(calls, 1), 1, kindCount);
}

// The calls of the unfaulted run as faults find them: by member and how many calls of that
// member came before.
std::vector<int> Occurrences(const std::vector<QString>& calls) {
    std::map<QString, int> seen;
    std::vector<int> occurrences;
    occurrences.reserve(calls.size());
    for (const QString& call : calls) occurrences.push_back(seen[call.toLower()]++);
    return occurrences;
}

// The user's own answers: a tool they end stops as the user chose, and may say nothing.
bool IsUsersAnswer(cad::ErrorKind kind) {
    return kind == cad::ErrorKind::Cancelled || kind == cad::ErrorKind::NoInput || kind == cad::ErrorKind::Missed;
}

// What the faulted run's work lacks or has beyond the unfaulted run's; empty when it ended
// whole.
QStringList WorkDifference(const RunResult& clean, const RunResult& faulted) {
    QStringList differences;
    std::multiset<QString> missing(clean.added.begin(), clean.added.end());
    int extra = 0;
    for (const QString& state : faulted.added) {
        const auto it = missing.find(state);
        if (it == missing.end()) {
            ++extra;
        } else {
            missing.erase(it);
        }
    }
    if (!missing.empty()) differences << QStringLiteral("%1 entities not added").arg(missing.size());
    if (extra > 0) differences << QStringLiteral("%1 other entities added").arg(extra);
    int unlike = 0;
    for (const auto& [handle, state] : clean.statesAfter) {
        const auto it = faulted.statesAfter.find(handle);
        if (it == faulted.statesAfter.end() || it->second != state) ++unlike;
    }
    for (const auto& [handle, state] : faulted.statesAfter)
        if (!clean.statesAfter.contains(handle)) ++unlike;
    if (unlike > 0) differences << QStringLiteral("%1 entities not as the unfaulted run leaves them").arg(unlike);
    if (faulted.layersOn != clean.layersOn) differences << QStringLiteral("layers not switched as they should be");
    if (faulted.sheet != clean.sheet) differences << QStringLiteral("spreadsheet not written as it should be");
    if (faulted.handedOver != clean.handedOver)
        differences << QStringLiteral("%1 of %2 hand-overs").arg(faulted.handedOver).arg(clean.handedOver);
    if (faulted.selected != clean.selected)
        differences << QStringLiteral("%1 of %2 entities selected").arg(faulted.selected).arg(clean.selected);
    if (faulted.shown != clean.shown) differences << QStringLiteral("the window shows another result");
    return differences;
}

// Something the faulted run told the user that the unfaulted run did not.
bool ToldMore(const RunResult& clean, const RunResult& faulted) {
    return std::any_of(faulted.told.begin(), faulted.told.end(),
                       [&](const QString& line) { return !clean.told.contains(line); });
}

}  // namespace

namespace forms {
// gtest names a failing row by its button.
void PrintTo(const PaletteRow& row, std::ostream* out) { *out << row.button.toStdString(); }
}  // namespace forms

namespace {

class FaultMatrix : public ::testing::TestWithParam<forms::PaletteRow> {};

// Entities a faulted run added must each be one the unfaulted run added too (a partial result
// is whole entities). Each text the drawing had holds what it held before or what the unfaulted
// run made of it, nothing in between; a tool that moves text between texts keeps every
// character that both the drawing before and the unfaulted result hold.
void CheckDrawing(const ToolSetup& setup, const RunResult& clean, RunResult& faulted) {
    auto& problems = faulted.problems;
    const std::multiset<QString> finished(clean.added.begin(), clean.added.end());
    for (const QString& state : faulted.added)
        if (!finished.contains(state)) problems.push_back(QStringLiteral("half-made entity: ") + state);

    const auto contentIn = [](const std::map<QString, QString>& texts, const QString& handle) {
        const auto it = texts.find(handle);
        return it == texts.end() ? std::optional<QString>() : std::optional<QString>(it->second);
    };
    for (const auto& [handle, before] : faulted.textsBefore) {
        const auto now = contentIn(faulted.textsAfter, handle);
        if (now == before || now == contentIn(clean.textsAfter, handle)) continue;
        problems.push_back(QStringLiteral("text %1 was '%2', is '%3'").arg(handle, before, now.value_or("(erased)")));
    }
    if (!setup.movesText) return;
    const auto before = Characters(clean.textsBefore);
    const auto now = Characters(faulted.textsAfter);
    for (const auto& [c, n] : Characters(clean.textsAfter)) {
        const auto had = before.find(c);
        const auto has = now.find(c);
        const int kept = std::min(n, had == before.end() ? 0 : had->second);
        if ((has == now.end() ? 0 : has->second) < kept) problems.push_back(QStringLiteral("text lost: '%1'").arg(c));
    }
}

bool ReachedItsWork(const ToolSetup& setup, const RunResult& clean) {
    switch (setup.reaches) {
    case Reaches::Drawing: return !clean.added.empty() || clean.changed > 0;
    case Reaches::Layers: return clean.layersSwitched > 0;
    case Reaches::Spreadsheet: return clean.sheetWritten;
    case Reaches::Selection: return clean.selected > 0;
    case Reaches::Companion: return clean.handedOver > 0;
    case Reaches::MessageBox: return clean.boxes > 0;
    case Reaches::Window: return !clean.shown.isEmpty() && clean.shown != clean.shownBefore;
    case Reaches::Nothing: return setup.why != nullptr;
    }
    return false;
}

TEST_P(FaultMatrix, EndsWholeOrSaysSoAfterAFailureAtEveryCallAndEscapeAtEveryRequest) {
    const forms::PaletteRow& row = GetParam();
    MatrixRun runner(row);
    const ToolSetup& setup = SetupFor(row.button);
    const RunResult clean = runner.run(std::nullopt, -1);
    for (const QString& problem : clean.problems) ADD_FAILURE() << "unfaulted run: " << problem.toStdString();
    EXPECT_TRUE(ReachedItsWork(setup, clean))
        << "the unfaulted run did not get to its work; it said: " << clean.said.toStdString();
    // What the unfaulted run did, so that a set-up that no longer reaches its tool shows.
    RecordProperty("calls", static_cast<int>(clean.calls.size()));
    RecordProperty("requests", clean.requests);
    RecordProperty("added", static_cast<int>(clean.added.size()));
    RecordProperty("changed", clean.changed);
    RecordProperty("said", clean.said.toStdString());

    // The sets the unfaulted run leaves are the ones the tool keeps on purpose. A faulted run
    // leaves no other, and a kept one holds what the unfaulted run's holds, or nothing when the
    // run failed before its pick.
    for (const auto& left : clean.sets) {
        const QString& name = left.first;
        const bool kept = std::any_of(setup.keptSets.begin(), setup.keptSets.end(),
                                      [&](const char* k) { return name == QString::fromUtf8(k); });
        if (!kept) ADD_FAILURE() << "unfaulted run: selection set " << name.toStdString() << " left behind";
    }
    for (const char* kept : setup.keptSets)
        EXPECT_TRUE(clean.sets.contains(QString::fromUtf8(kept))) << "the unfaulted run does not keep " << kept;

    const auto report = [&](RunResult& faulted, const QString& what) {
        for (const auto& [name, handles] : faulted.sets) {
            const auto kept = clean.sets.find(name);
            if (kept == clean.sets.end())
                faulted.problems.push_back(QStringLiteral("selection set %1 left behind").arg(name));
            else if (!handles.empty() && handles != kept->second)
                faulted.problems.push_back(QStringLiteral("selection set %1 left with %2 entities, not the %3 "
                                                          "the unfaulted run leaves")
                                               .arg(name)
                                               .arg(handles.size())
                                               .arg(kept->second.size()));
        }
        CheckDrawing(setup, clean, faulted);
        for (const QString& problem : faulted.problems)
            ADD_FAILURE() << what.toStdString() << ": " << problem.toStdString();
    };

    const auto& kinds = FailureKinds();
    const int kindCount = static_cast<int>(kinds.size());
    const int from = KindsFrom(kindCount);
    const int calls = static_cast<int>(clean.calls.size());
    const std::vector<int> occurrences = Occurrences(clean.calls);
    const int passes = Passes(calls, kindCount);
    RecordProperty("faulted", calls * passes);
    const Share share = MatrixShare();
    for (int pass = 0; pass < passes; ++pass) {
        for (int index = share.k; index < calls; index += share.n) {
            const CallFault fault{clean.calls[index], occurrences[index], kinds[KindAt(index, pass, from, kindCount)]};
            RunResult faulted = runner.run(fault);
            const QString what = QStringLiteral("call %1 (%2 #%3) failing %4")
                                     .arg(index)
                                     .arg(fault.member)
                                     .arg(fault.occurrence + 1)
                                     .arg(cad::errorKindName(fault.kind));
            // A run the failure stopped short tells the user so; it never ends as if it had done
            // its work.
            const QStringList lacking = WorkDifference(clean, faulted);
            if (!lacking.isEmpty() && !IsUsersAnswer(fault.kind) && !ToldMore(clean, faulted))
                faulted.problems.push_back(QStringLiteral("stopped short without a word (%1)").arg(lacking.join("; ")));
            // Whatever the tool tells, it tells in the palette's words.
            for (const QString& line : faulted.told)
                if (line.contains(HostDescription(fault.kind)))
                    faulted.problems.push_back(QStringLiteral("the host's own description shown: ") + line);
            report(faulted, what);
        }
    }
    for (int request = 0; share.k == 0 && request < clean.requests; ++request) {
        RunResult escaped = runner.run(std::nullopt, request);
        // Escape may end the tool early: what it added must still be whole.
        report(escaped, QStringLiteral("Escape at request %1").arg(request));
    }
}

class UndoMatrix : public ::testing::TestWithParam<forms::PaletteRow> {};

// A member of a kind of entity that the tools write, and a tool whose run in the matrix writes
// it, so that its undo is held here: each part a text's change keeps alone (contents, style,
// height, rotation, justification and points) of single-line and multi-line texts, and the
// attributes a block reference carries along when it turns. No tool writes a text's width
// factor (the width tool hands over to the companion program) or an attribute's own members.
struct WrittenPart {
    const char* member;  // DXF type and member: "MTEXT TextString"
    const char* button;
};

const std::vector<WrittenPart>& WrittenParts() {
    static const std::vector<WrittenPart> parts = {
        {"TEXT TextString", "Cmd글자치환"},         {"MTEXT TextString", "Cmd글자치환"},
        {"TEXT StyleName", "Cmd문자스타일"},        {"MTEXT StyleName", "Cmd문자스타일"},
        {"TEXT Height", "Cmd글자크기"},             {"MTEXT Height", "Cmd글자크기"},
        {"TEXT Rotation", "Cmd회전"},               {"MTEXT Rotation", "Cmd회전"},
        {"TEXT InsertionPoint", "Cmd글자정렬"},     {"TEXT HorizontalAlignment", "Cmd글자정렬"},
        {"TEXT VerticalAlignment", "Cmd글자정렬"},  {"TEXT TextAlignmentPoint", "Cmd글자정렬"},
        {"MTEXT InsertionPoint", "Cmd글자정렬"},    {"MTEXT AttachmentPoint", "Cmd글자정렬"},
        {"ATTRIB InsertionPoint", "Cmd회전"},       {"ATTRIB Rotation", "Cmd회전"},
    };
    return parts;
}

// Each member of each entity, by handle (a block reference's attributes too), with the entity's
// DXF type: what a run wrote shows as the members that differ afterwards.
using MemberStates = std::map<QString, std::pair<QString, std::map<QString, QString>>>;

MemberStates Members(const std::vector<cad::EntityPtr>& entities) {
    MemberStates states;
    const auto keep = [&](const cad::Entity& entity) {
        auto& [kind, members] = states[entity.Handle()];
        kind = entity.dxfType();
        for (const auto& [name, value] : entity.Properties()) members[name] = value.describe();
    };
    for (const auto& entity : entities) {
        keep(*entity);
        if (const auto reference = cad::entityAs<cad::BlockReference>(entity))
            for (const auto& attribute : reference->attributes()) keep(*attribute);
    }
    return states;
}

// "MTEXT TextString", "ATTRIB Height" ...: the members a run wrote on entities the drawing had.
std::set<QString> Written(const MemberStates& before, const MemberStates& after) {
    std::set<QString> written;
    for (const auto& [handle, state] : before) {
        const auto now = after.find(handle);
        if (now == after.end()) continue;
        for (const auto& [name, value] : state.second) {
            const auto member = now->second.second.find(name);
            if (member != now->second.second.end() && member->second != value)
                written.insert(state.first + QLatin1Char(' ') + name);
        }
    }
    return written;
}

TEST_P(UndoMatrix, UndoLeavesTheDrawingAsBeforeTheRunAndRedoAsAfterIt) {
    const forms::PaletteRow& row = GetParam();
    MatrixRun runner(row);
    std::shared_ptr<cad::memory::MemoryDocument> document;
    std::string before;
    RunHooks hooks;
    MemberStates membersBefore;
    hooks.before = [&](testsupport::PaletteWorld& world) {
        document = world.doc();
        // A multi-line text among the texts, in reach of the window the user drags.
        document->ModelSpace()->AddMText({0, -60, 0}, 40, QStringLiteral("B=2"));
        // The drawing made for the run is no step of it.
        document->changeSummary().report();
        document->undoHistory().clear();
        before = testsupport::DumpDrawing(*document);
        membersBefore = Members(world.entities());
    };
    hooks.after = [&](testsupport::PaletteWorld& world) {
        document->changeSummary().report();
        // What the run left is what stands once a text it flashes has dropped back.
        document->endPassingShows();
        const std::string after = testsupport::DumpDrawing(*document);
        const std::set<QString> written = Written(membersBefore, Members(world.entities()));
        for (const WrittenPart& part : WrittenParts()) {
            if (row.button == QString::fromUtf8(part.button)) {
                EXPECT_TRUE(written.contains(QString::fromUtf8(part.member))) << "the run no longer writes " << part.member;
            }
        }
        // A tool whose work shows in the drawing must have changed it, or its undo tests nothing.
        // A hand-over to the companion may change nothing of it: its link texts are no part of it.
        const ToolSetup& setup = SetupFor(row.button);
        const Reaches reaches = setup.reaches;
        if (reaches == Reaches::Drawing || reaches == Reaches::Layers) {
            EXPECT_NE(after, before) << "the run changed nothing";
        }
        // Each click that starts a run is a step of its own: the palette's button, then the
        // window's buttons pressed after it.
        const int clicks = 1 + (setup.action != nullptr ? 1 : 0) + (setup.then != nullptr ? 1 : 0);
        std::vector<QString> undone;
        while (static_cast<int>(undone.size()) < clicks) {
            const QString line = document->undoHistory().undo();
            if (!line.startsWith(QStringLiteral("Undo: "))) break;
            undone.push_back(line);
        }
        const std::string undoneDrawing = testsupport::DumpDrawing(*document);
        EXPECT_TRUE(undoneDrawing == before) << "after undo:\n" << testsupport::DumpDifference(before, undoneDrawing);
        if (after != before) {
            EXPECT_FALSE(undone.empty());
            // No click's run is more than one step.
            EXPECT_EQ(document->undoHistory().undo(), QStringLiteral("Nothing to undo."));
        }
        for (auto step = undone.rbegin(); step != undone.rend(); ++step) {
            const QString redone = document->undoHistory().redo();
            EXPECT_EQ(redone.mid(6), step->mid(6)) << redone.toStdString();
        }
        const std::string redoneDrawing = testsupport::DumpDrawing(*document);
        EXPECT_TRUE(redoneDrawing == after) << "after redo:\n" << testsupport::DumpDifference(after, redoneDrawing);
    };
    const RunResult run = runner.run(std::nullopt, -1, hooks);
    for (const QString& problem : run.problems) ADD_FAILURE() << problem.toStdString();
}

std::string RowName(const ::testing::TestParamInfo<forms::PaletteRow>& info) {
    // Test names are ASCII: the row's place in the table and the ASCII part of its button.
    std::string name = "Row" + std::to_string(info.index);
    for (const QChar c : info.param.button)
        if (c.isLetterOrNumber() && c.unicode() < 128) name += static_cast<char>(c.unicode());
    return name;
}

INSTANTIATE_TEST_SUITE_P(PaletteTable, FaultMatrix, ::testing::ValuesIn(MatrixRows()), RowName);
INSTANTIATE_TEST_SUITE_P(PaletteTable, UndoMatrix, ::testing::ValuesIn(MatrixRows()), RowName);

// A set-up for a button the palette no longer has, or a second one for a button (only the first
// is used), would silently test nothing; so would a set-up that looks for no work.
TEST(FaultMatrixTable, EverySetUpNamesARowOfThePaletteOnceAndTheWorkItLooksFor) {
    std::set<QString> buttons;
    for (const auto& row : MatrixRows()) buttons.insert(row.button);
    std::set<QString> named;
    for (const ToolSetup& setup : ToolSetups()) {
        const QString button = QString::fromUtf8(setup.button);
        EXPECT_TRUE(buttons.contains(button)) << setup.button;
        EXPECT_TRUE(named.insert(button).second) << setup.button << " has two set-ups";
        EXPECT_EQ(setup.reaches == Reaches::Window, setup.shows != nullptr) << setup.button;
        EXPECT_EQ(setup.reaches == Reaches::Nothing, setup.why != nullptr) << setup.button;
    }
    for (const WrittenPart& part : WrittenParts()) {
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(part.button))) << part.button;
    }
}

}  // namespace
