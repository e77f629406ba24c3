// The text tools that change many texts, each run from its window as a user runs it (one window
// pick, then every picked text changed): the size (height), the thousands separators, the
// number series, find and replace, letter spacing, prefix, partial deletion and arithmetic
// with an operand; and the two that pair texts picked in several windows by their places in
// reading order: arithmetic of three groups (A + B written into C) and the copy of contents
// from sources onto targets. Beside each figure, bare_pick_ms: the same window picks of the
// texts through the host and nothing else, which any such tool has to do at the least;
// run_vs_bare_pick is how many times the picks the whole run costs (goal: 2 or less, at 10,000
// and 100,000 texts).
// The texts a tool rewrites differ from one another, as a drawing's do, so no tool gains from
// meeting the same contents again.
// PickVsSelect sets the bare pick beside a plain Select of the same texts.
// The pick and the run take turns, on the same drawing in the same state, and the ratio is the
// median of the turns' ratios: a machine whose load changes meanwhile moves both alike.
//
// The host records each run for undo, as the program runs it. Beside run_ms, the same run with
// the undo history off (no_undo_ms), made in the same turns, and undo_vs_none, how many times
// that the run with recording costs (goal: 1.2 or less).
//
// The run is timed up to the point where the host has taken in all of it: the change summary
// written and the spatial index brought up to date by the next selection. Before each run and
// each bare pick the texts get their old contents and height back and the event loop falls
// idle, as it does between two runs of the program (not timed): every run changes each text,
// and no pick meets the highlighted picks of the turn before still held.

#include "BenchMain.h"
#include "BenchSupport.h"
#include "PaletteBeside.h"
#include "forms/ToolForms.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/ScriptedInput.h"
#include "platform/cad/memory/UndoHistory.h"
#include "shell/FrmTolvane.h"
#include "text/Frm글자1증가.h"
#include "text/Frm글자내용복사.h"
#include "text/Frm글자띄어쓰기.h"
#include "text/Frm글자말머리.h"
#include "text/Frm글자부분삭제.h"
#include "text/Frm글자연산.h"
#include "text/Frm글자치환.h"
#include "text/Frm글자콤마.h"
#include "text/Frm글자크기.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kSpacing = 10.0;
constexpr double kHeight = 2.5;

// The settings of the host as the program runs it.
cad::memory::HostSettings programHost() {
    cad::memory::HostSettings settings;
    settings.recordCalls = false;
    return settings;
}

// The palette beside the built-in host, on a scripted desktop, with `count` texts in a grid and
// as many lines between them. Each text's contents are `pattern` with its number put in for
// "%1", if it has one, written with `digits` digits (zeros in front) when that is given.
struct TextDrawing : bench::PaletteBeside {
    TextDrawing(int count, const QString& pattern, int digits) : PaletteBeside(programHost()) {
        palette->SetTimer1Enabled(false);

        auto ms = running->document(0)->ModelSpace();
        const int columns = 100;
        for (int i = 0; i < count; ++i) {
            const double x = (i % columns) * kSpacing, y = -(i / columns) * kSpacing;
            contents.push_back(pattern.contains(QLatin1String("%1")) ? pattern.arg(i, digits, 10, QLatin1Char('0'))
                                                                     : pattern);
            texts.push_back(ms->AddText(contents.back(), {x, y, 0}, kHeight));
            ms->AddLine({x, y - 1, 0}, {x + 5, y - 1, 0});
        }
        // Room on the right for the longest contents of the last column.
        corner2 = {columns * kSpacing + 100, -(count / columns + 1) * kSpacing, 0};
        document().changeSummary().report();
        settle();
    }
    cad::memory::MemoryDocument& document() const { return *running->document(0); }
    // The next selection after a change: it brings the spatial index up to date.
    void settle() const { (void)document().modelSpace().pickAt({-100, -100, 0}, 1); }
    // The window picks the tool makes, each ended by Enter.
    void scriptWindowPicks(int picks) {
        for (int i = 0; i < picks; ++i) running->script().window(corner1, corner2).enter();
    }

    std::vector<QString> contents;
    std::vector<std::shared_ptr<cad::Text>> texts;
    cad::Point3 corner1{-kSpacing, kSpacing, 0}, corner2;
};

// The texts get their old contents and height back and the host takes that in, unrecorded,
// and the event loop falls idle as it does between two runs: the picks of the last run are no
// longer shown (not timed). The set a bare pick leaves is deleted here too, as a run deletes
// its own: otherwise the run after a bare pick would pay for deleting it, and the runs with and
// without undo would not start alike.
void restoreTexts(TextDrawing& d) {
    host::DeleteSelectionSetIfExists(host::ScratchSetName);
    cad::memory::HostSettings& settings = d.running->state()->settings;
    const int steps = settings.undoSteps;
    settings.undoSteps = 0;
    for (std::size_t i = 0; i < d.texts.size(); ++i) {
        d.texts[i]->setTextString(d.contents[i]);
        d.texts[i]->setHeight(kHeight);
    }
    d.document().changeSummary().report();
    d.settle();
    QCoreApplication::processEvents();
    settings.undoSteps = steps;
}

// One tool: the contents its texts start with, how its window is set up and run, what the last
// text holds after a run, how many window picks a run makes, and how many digits the texts'
// numbers are written with.
struct TextTool {
    const char* name;
    QString contents;
    std::function<std::function<void()>(TextDrawing&)> setUp;  // returns the OK button's action
    std::function<bool(cad::Text&, int count)> changed;
    int picks = 1;
    int digits = 0;
};

// The last text's number, as the texts with five-digit numbers write it.
QString lastNumber(int count) { return QStringLiteral("%1").arg(count - 1, 5, 10, QLatin1Char('0')); }

template <class Form>
Form& shown(TextDrawing& d, const char* button) {
    auto& form = forms::Forms().Get<Form>();
    d.palette->ShowToolForm(form, d.palette->Button(QString::fromUtf8(button)));
    return form;
}

const std::vector<TextTool>& textTools() {
    static const std::vector<TextTool> tools{
        {"Height", QStringLiteral("T"),
         [](TextDrawing& d) {
             auto& form = shown<text::Frm글자크기>(d, "Cmd글자크기");
             form.Txt글자크기->setText(QStringLiteral("5"));
             form.Opt글자높이->setChecked(true);
             return std::function<void()>([&form] { form.Cmd확인_Click(); });
         },
         [](cad::Text& t, int) { return t.Height() == 5.0; }},
        {"Comma", QStringLiteral("12%1"),
         [](TextDrawing& d) {
             auto& form = shown<text::Frm글자콤마>(d, "Cmd콤마삽입");
             form.Opt콤마->setChecked(true);
             return std::function<void()>([&form] { form.Cmd확인_Click(); });
         },
         [](cad::Text& t, int count) {
             const QString n = QStringLiteral("12") + lastNumber(count);
             return t.TextString() == n.left(1) + QLatin1Char(',') + n.mid(1, 3) + QLatin1Char(',') + n.mid(4);
         },
         1, 5},
        {"NumberSeries", QStringLiteral("T"),
         [](TextDrawing& d) {
             auto& form = shown<text::Frm글자1증가>(d, "Cmd글자1증가");
             form.Txt말머리->setText(QStringLiteral("N-"));
             return std::function<void()>([&form] { form.Cmd확인_Click(); });
         },
         [](cad::Text& t, int count) {
             return t.TextString() == QStringLiteral("N-%1").arg(count);
         }},
        {"Replace", QStringLiteral("D13@%1"),
         [](TextDrawing& d) {
             auto& form = shown<text::Frm글자치환>(d, "Cmd글자치환");
             form.Txt찾을글자->setText(QStringLiteral("D13"));
             form.Txt바꿀글자->setText(QStringLiteral("D16"));
             return std::function<void()>([&form] { form.Cmd확인_Click(); });
         },
         [](cad::Text& t, int count) { return t.TextString() == QStringLiteral("D16@") + lastNumber(count); },
         1, 5},
        {"LetterSpacing", QStringLiteral("철근%1"),
         [](TextDrawing& d) {
             auto& form = shown<text::Frm글자띄어쓰기>(d, "Cmd띄어쓰기");
             form.Txt공백->setText(QStringLiteral("1"));
             return std::function<void()>([&form] { form.Cmd확인_Click(); });
         },
         [](cad::Text& t, int count) {
             QString spaced = QStringLiteral("철 근");
             for (const QChar c : lastNumber(count)) spaced += QLatin1Char(' ') + c;
             return t.TextString() == spaced;
         },
         1, 5},
        {"Prefix", QStringLiteral("T%1"),
         [](TextDrawing& d) {
             auto& form = shown<text::Frm글자말머리>(d, "Cmd말머리");
             form.Txt말머리->setText(QStringLiteral("A-"));
             form.Txt말꼬리->setText(QString());
             return std::function<void()>([&form] { form.Cmd확인_Click(); });
         },
         [](cad::Text& t, int count) { return t.TextString() == QStringLiteral("A-T") + lastNumber(count); },
         1, 5},
        {"PartialDelete", QStringLiteral("D13@%1"),
         [](TextDrawing& d) {
             auto& form = shown<text::Frm글자부분삭제>(d, "Cmd글자부분삭제");
             form.Opt삭제->setChecked(true);
             form.OptLeft->setChecked(true);
             form.TxtLeft->setText(QStringLiteral("1"));
             return std::function<void()>([&form] { form.Cmd확인_Click(); });
         },
         [](cad::Text& t, int count) { return t.TextString() == QStringLiteral("13@") + lastNumber(count); },
         1, 5},
        {"Arithmetic", QStringLiteral("12%1"),
         [](TextDrawing& d) {
             auto& form = shown<text::Frm글자연산>(d, "Cmd숫자연산");
             form.ApplyButtonDefaults();
             form.Chk대응->setChecked(false);
             form.Opt더하기->setChecked(true);
             form.Txt값->setText(QStringLiteral("10"));
             return std::function<void()>([&form] { form.Cmd확인_Click(); });
         },
         [](cad::Text& t, int count) { return t.TextString() != QStringLiteral("12") + lastNumber(count); },
         1, 5},
        {"ArithmeticOfGroups", QStringLiteral("%1"),
         [](TextDrawing& d) {
             auto& form = shown<text::Frm글자연산>(d, "Cmd숫자연산");
             form.ApplyButtonDefaults();
             form.Chk대응->setChecked(true);
             form.Opt더하기->setChecked(true);
             form.Opt가로->setChecked(true);
             return std::function<void()>([&form] { form.Cmd확인_Click(); });
         },
         // The last text in the pick is the last from the left too: it is doubled.
         [](cad::Text& t, int count) {
             return QString(t.TextString()).remove(QLatin1Char(',')) == QString::number(2 * (count - 1));
         },
         3},
        {"ContentCopy", QStringLiteral("%1"),
         [](TextDrawing& d) {
             auto& form = shown<text::Frm글자내용복사>(d, "Cmd내용복사");
             form.Chk대응->setChecked(true);
             form.Chk등호->setChecked(false);
             form.Opt원본가로->setChecked(true);
             form.Opt대상세로->setChecked(true);
             return std::function<void()>([&form] { form.Cmd확인_Click(); });
         },
         // Sources left to right, targets top to bottom: the last target (bottom row, rightmost)
         // takes the contents of the last source from the left.
         [](cad::Text& t, int) { return !t.TextString().isEmpty(); },
         2},
    };
    return tools;
}

void BM_TextToolRun(benchmark::State& state, const TextTool& tool) {
    TextDrawing d(static_cast<int>(state.range(0)), tool.contents, tool.digits);
    const int picks = tool.picks;
    const std::function<void()> run = tool.setUp(d);
    cad::memory::HostSettings& settings = d.running->state()->settings;
    const int steps = settings.undoSteps;
    // One run of the tool from its window pick, with the undo history on or off.
    auto timedRun = [&](bool recording) {
        restoreTexts(d);
        d.scriptWindowPicks(picks);
        settings.undoSteps = recording ? steps : 0;
        const double seconds = bench::timed([&] {
            run();
            d.document().changeSummary().report();
            d.settle();
        });
        settings.undoSteps = steps;
        return seconds;
    };
    // The bare picks: what the tool's own picks find, each starting as the run does, with no
    // scratch set left to delete.
    auto barePick = [&] {
        restoreTexts(d);
        d.scriptWindowPicks(picks);
        return bench::timed([&] {
            for (int i = 0; i < picks; ++i) benchmark::DoNotOptimize(host::SelectTextsOnScreen()->Count());
        });
    };
    // The first turn finds the caches and the allocator cold, and its pick several times slower
    // than any later one: made once first, it counts in no figure.
    barePick();
    timedRun(false);
    timedRun(true);
    std::vector<double> bares, runs, without, ratios, undoRatios;
    for (auto _ : state) {
        state.PauseTiming();
        bares.push_back(barePick());
        without.push_back(timedRun(false));
        state.ResumeTiming();
        runs.push_back(timedRun(true));
        ratios.push_back(runs.back() / bares.back());
        undoRatios.push_back(runs.back() / without.back());
    }
    if (!tool.changed(*d.texts.back(), static_cast<int>(d.texts.size()))) {
        static std::string message;
        message = "the texts were not changed: the last holds \"" + d.texts.back()->TextString().toStdString() + "\"";
        for (const auto& shown : d.dialogs.messages()) message += "; a message: " + shown.text.toStdString();
        state.SkipWithError(message.c_str());
    }
    if (d.document().undoHistory().undoCount() == 0) state.SkipWithError("the runs were not recorded for undo");
    state.counters["texts"] = static_cast<double>(d.texts.size());
    state.counters["bare_pick_ms"] = bench::median(bares) * 1e3;
    state.counters["run_ms"] = bench::median(runs) * 1e3;
    state.counters["run_vs_bare_pick"] = bench::median(ratios);
    state.counters["no_undo_ms"] = bench::median(without) * 1e3;
    state.counters["undo_vs_none"] = bench::median(undoRatios);
}

// The bare pick against a plain Select of the same texts: a window with the texts filter
// through the host, into the scratch set made anew, without the user's window and Enter, the
// highlight of the picks or the previous selection that the pick keeps besides.
// pick_vs_select is the median of the turns' ratios (goal: 1.5 or less).
void BM_PickVsSelect(benchmark::State& state) {
    TextDrawing d(static_cast<int>(state.range(0)), QStringLiteral("T"), 0);
    auto barePick = [&] {
        restoreTexts(d);
        d.scriptWindowPicks(1);
        return bench::timed([&] { benchmark::DoNotOptimize(host::SelectTextsOnScreen()->Count()); });
    };
    auto select = [&] {
        restoreTexts(d);
        return bench::timed([&] {
            host::DeleteSelectionSetIfExists(host::ScratchSetName);
            const cad::SelectionSetPtr set = d.document().SelectionSets()->Add(host::ScratchSetName);
            set->Select(cad::SelectWindow, d.corner1, d.corner2, {-4, 0, 0, -4},
                        {QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("MTEXT"), QStringLiteral("OR>")});
            benchmark::DoNotOptimize(set->Count());
        });
    };
    // The first turn finds the caches and the allocator cold: it counts in no figure.
    barePick();
    select();
    std::vector<double> picks, selects, ratios;
    for (auto _ : state) {
        selects.push_back(select());
        picks.push_back(barePick());
        ratios.push_back(picks.back() / selects.back());
    }
    if (d.document().previousSelection().size() != d.texts.size())
        state.SkipWithError("the pick did not take every text");
    state.counters["texts"] = static_cast<double>(d.texts.size());
    state.counters["pick_ms"] = bench::median(picks) * 1e3;
    state.counters["select_ms"] = bench::median(selects) * 1e3;
    state.counters["pick_vs_select"] = bench::median(ratios);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("PickVsSelect", BM_PickVsSelect)
        ->Arg(10'000)
        ->Arg(100'000)
        ->Iterations(9)
        ->Unit(benchmark::kMillisecond);
    for (const TextTool& tool : textTools()) {
        benchmark::RegisterBenchmark((std::string("TextToolRun/") + tool.name).c_str(), BM_TextToolRun, tool)
            ->Arg(10'000)
            ->Arg(100'000)
            ->Iterations(7)
            ->Unit(benchmark::kMillisecond);
    }
    return bench::runBenchmarks<QApplication>(argc, argv);
}
