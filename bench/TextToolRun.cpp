// The text tools that change many texts, each run from its window as a user runs it (one window
// pick, then every picked text changed): the size (height), the thousands separators, the
// number series, find and replace, letter spacing, prefix, partial deletion and arithmetic
// with an operand; and the two that pair texts picked in several windows by their places in
// reading order: arithmetic of three groups (A + B written into C) and the copy of contents
// from sources onto targets.
// Beside each run, floor_ms: the least the host and the strings need for the same result, the
// sum of three measures made in the same turn:
// - bare_pick_ms: the same window picks of the texts through the host and nothing else;
// - bare_write_ms: the host's bare write of the same results, the setter per changed text
//   with the results ready made, then the change summary and the next selection (which
//   brings the spatial index up to date), the undo history on as in the run;
// - make_ms: a plain loop making the same new contents with std::string from the old ones
//   (checked to be the tool's results, byte for byte).
// run_vs_floor is how many times the floor the whole run costs, the median of the turns'
// ratios (goal: 1.5 or less, at 10,000 and 100,000 texts).
// The texts a tool rewrites differ from one another, as a drawing's do, so no tool gains from
// meeting the same contents again.
// PickVsSelect sets the bare pick beside a plain Select of the same texts.
// The measures take turns, on the same drawing in the same state: a machine whose load changes
// meanwhile moves them alike.
//
// The host records each run for undo, as the program runs it. Beside run_ms, the same run with
// the undo history off (no_undo_ms), made in the same turns, and undo_vs_none, how many times
// that the run with recording costs (goal: 1.2 or less).
//
// The run is timed up to the point where the host has taken in all of it: the change summary
// written and the spatial index brought up to date by the next selection. Before each run and
// each measure of the floor the texts get their old contents and height back and the event
// loop falls idle, as it does between two runs of the program (not timed): every run changes
// each text, and no pick meets the highlighted picks of the turn before still held.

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
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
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

// The new contents of a text made with std::string, as plainly as they can be: from the old
// contents of the text they are made from (the text itself, or a copy's source) and the number
// a series gives the text. Null for a tool that changes no contents.
using MakeContents = std::string (*)(const std::string& from, long number);

// One tool: the contents its texts start with, how its window is set up and run, what the last
// text holds after a run, how its new contents are made plainly, how many window picks a run
// makes, and how many digits the texts' numbers are written with.
struct TextTool {
    const char* name;
    QString contents;
    std::function<std::function<void()>(TextDrawing&)> setUp;  // returns the OK button's action
    std::function<bool(cad::Text&, int count)> changed;
    MakeContents make;
    int picks = 1;
    int digits = 0;
};

// Digits with a comma before each group of three from the right.
std::string grouped(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string makeComma(const std::string& from, long) { return grouped(from); }
std::string makeSeries(const std::string&, long number) { return "N-" + std::to_string(number); }
std::string makeReplace(const std::string& from, long) {
    std::string out = from;
    for (std::size_t at = out.find("D13"); at != std::string::npos; at = out.find("D13", at + 3)) out[at + 2] = '6';
    return out;
}
// A space between each two characters (of UTF-8).
std::string makeSpacing(const std::string& from, long) {
    std::string out;
    out.reserve(from.size() * 2);
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (i > 0 && (static_cast<unsigned char>(from[i]) & 0xC0) != 0x80) out += ' ';
        out += from[i];
    }
    return out;
}
std::string makePrefix(const std::string& from, long) { return "A-" + from; }
std::string makePartialDelete(const std::string& from, long) { return from.substr(1); }
std::string makeSum(const std::string& from, long) {
    return grouped(std::to_string(std::strtol(from.c_str(), nullptr, 10) + 10));
}
std::string makeDouble(const std::string& from, long) {
    return grouped(std::to_string(2 * std::strtol(from.c_str(), nullptr, 10)));
}
std::string makeCopy(const std::string& from, long) { return from; }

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
         [](cad::Text& t, int) { return t.Height() == 5.0; },
         nullptr},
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
         makeComma, 1, 5},
        {"NumberSeries", QStringLiteral("T"),
         [](TextDrawing& d) {
             auto& form = shown<text::Frm글자1증가>(d, "Cmd글자1증가");
             form.Txt말머리->setText(QStringLiteral("N-"));
             return std::function<void()>([&form] { form.Cmd확인_Click(); });
         },
         [](cad::Text& t, int count) {
             return t.TextString() == QStringLiteral("N-%1").arg(count);
         },
         makeSeries},
        {"Replace", QStringLiteral("D13@%1"),
         [](TextDrawing& d) {
             auto& form = shown<text::Frm글자치환>(d, "Cmd글자치환");
             form.Txt찾을글자->setText(QStringLiteral("D13"));
             form.Txt바꿀글자->setText(QStringLiteral("D16"));
             return std::function<void()>([&form] { form.Cmd확인_Click(); });
         },
         [](cad::Text& t, int count) { return t.TextString() == QStringLiteral("D16@") + lastNumber(count); },
         makeReplace, 1, 5},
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
         makeSpacing, 1, 5},
        {"Prefix", QStringLiteral("T%1"),
         [](TextDrawing& d) {
             auto& form = shown<text::Frm글자말머리>(d, "Cmd말머리");
             form.Txt말머리->setText(QStringLiteral("A-"));
             form.Txt말꼬리->setText(QString());
             return std::function<void()>([&form] { form.Cmd확인_Click(); });
         },
         [](cad::Text& t, int count) { return t.TextString() == QStringLiteral("A-T") + lastNumber(count); },
         makePrefix, 1, 5},
        {"PartialDelete", QStringLiteral("D13@%1"),
         [](TextDrawing& d) {
             auto& form = shown<text::Frm글자부분삭제>(d, "Cmd글자부분삭제");
             form.Opt삭제->setChecked(true);
             form.OptLeft->setChecked(true);
             form.TxtLeft->setText(QStringLiteral("1"));
             return std::function<void()>([&form] { form.Cmd확인_Click(); });
         },
         [](cad::Text& t, int count) { return t.TextString() == QStringLiteral("13@") + lastNumber(count); },
         makePartialDelete, 1, 5},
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
         makeSum, 1, 5},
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
         makeDouble, 3},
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
         makeCopy, 2},
    };
    return tools;
}

// What a run of the tool writes: the texts it changes, their new contents (or height), and for
// the plain making of the contents the text each is made from and its number in a series.
struct RunResults {
    std::vector<std::size_t> texts, from;
    std::vector<long> numbers;
    std::vector<QString> contents;
};

RunResults resultsOf(const TextDrawing& d, const TextTool& tool) {
    RunResults r;
    QHash<QString, std::size_t> placeOf;
    for (std::size_t i = 0; i < d.contents.size(); ++i) placeOf.insert(d.contents[i], i);
    for (std::size_t i = 0; i < d.texts.size(); ++i) {
        const QString now = d.texts[i]->TextString();
        if (now == d.contents[i] && d.texts[i]->Height() == kHeight) continue;
        r.texts.push_back(i);
        r.contents.push_back(now);
        r.from.push_back(tool.make == makeCopy ? placeOf.value(now, i) : i);
        r.numbers.push_back(tool.make == makeSeries ? now.mid(now.lastIndexOf(QLatin1Char('-')) + 1).toLong() : 0);
    }
    return r;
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
    // than any later one: made once first, it counts in no figure. What it wrote is what the
    // floor writes.
    barePick();
    timedRun(false);
    timedRun(true);
    const RunResults results = resultsOf(d, tool);
    // The host's bare write of the results, recorded for undo as the run is.
    auto bareWrite = [&] {
        restoreTexts(d);
        return bench::timed([&] {
            for (std::size_t k = 0; k < results.texts.size(); ++k) {
                cad::Text& text = *d.texts[results.texts[k]];
                if (tool.make)
                    text.setTextString(results.contents[k]);
                else
                    text.setHeight(5.0);
            }
            d.document().changeSummary().report();
            d.settle();
        });
    };
    // The new contents made plainly, from the old ones as std::string.
    std::vector<std::string> olds, made;
    for (const QString& c : d.contents) olds.push_back(c.toStdString());
    auto makeContents = [&] {
        return bench::timed([&] {
            made.clear();
            if (!tool.make) return;
            made.reserve(results.texts.size());
            for (std::size_t k = 0; k < results.texts.size(); ++k)
                made.push_back(tool.make(olds[results.from[k]], results.numbers[k]));
            benchmark::DoNotOptimize(made.data());
        });
    };
    makeContents();
    for (std::size_t k = 0; k < made.size(); ++k)
        if (made[k] != results.contents[k].toStdString()) {
            static std::string message;
            message = "the plain loop made \"" + made[k] + "\" where the tool wrote \"" +
                      results.contents[k].toStdString() + "\"";
            state.SkipWithError(message.c_str());
            return;
        }
    std::vector<double> bares, writes, makes, floors, runs, without, ratios, undoRatios;
    for (auto _ : state) {
        state.PauseTiming();
        bares.push_back(barePick());
        writes.push_back(bareWrite());
        makes.push_back(makeContents());
        floors.push_back(bares.back() + writes.back() + makes.back());
        without.push_back(timedRun(false));
        state.ResumeTiming();
        runs.push_back(timedRun(true));
        ratios.push_back(runs.back() / floors.back());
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
    state.counters["changed"] = static_cast<double>(results.texts.size());
    state.counters["bare_pick_ms"] = bench::median(bares) * 1e3;
    state.counters["bare_write_ms"] = bench::median(writes) * 1e3;
    state.counters["make_ms"] = bench::median(makes) * 1e3;
    state.counters["floor_ms"] = bench::median(floors) * 1e3;
    state.counters["run_ms"] = bench::median(runs) * 1e3;
    state.counters["run_vs_floor"] = bench::median(ratios);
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
