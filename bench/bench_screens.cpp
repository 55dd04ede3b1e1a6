// The screen costs: full draws of the graphic analysis, the energy distribution and the diet
// nutrient table (a diet of 20 foods), the editor's re-flow over a full comment table, and the
// start-up from the program selection menu to the diet program's main menu.
#include <benchmark/benchmark.h>

#include "app/suite.h"
#include "bench/bench_setup.h"
#include "diet/analysis_common.h"
#include "diet/energy_distribution.h"
#include "diet/graphic_analysis.h"
#include "editor/comment_text.h"
#include "editor/editor_model.h"
#include "editor/line_text.h"
#include "sort/diet_nutrient_table.h"

namespace dietrix::bench {

namespace {

// Runs one screen function until its keys are used up.
template <typename Fn>
void runScreen(DietSession& s, std::vector<Key> keys, Fn&& fn) {
    s.terminal().load(std::move(keys));
    try {
        fn();
    } catch (const ScriptEnded&) {
    }
}

void graphicAnalysis(benchmark::State& st, const DataBase& d) {
    DietSession s(d.dir);
    for (auto _ : st) {
        runScreen(s, {Key::ch(keycode::Esc)}, [&] {
            diet::runGraphicAnalysis(s.session(), s.state(), diet::dietProgramScreens(),
                                     diet::AnalysisSubject::Diet);
        });
    }
}

void energyDistribution(benchmark::State& st, const DataBase& d) {
    DietSession s(d.dir);
    const diet::CountBasis basis = diet::countBasis(s.state(), nullptr, 0);
    for (auto _ : st) {
        runScreen(s, {Key::ch(keycode::Esc)},
                  [&] { diet::runEnergyDistribution(s.session(), s.state(), basis); });
    }
}

// Both pages: the foods by meal, then the nutrients.
void dietNutrientTable(benchmark::State& st, const DataBase& d) {
    DietSession s(d.dir);
    for (auto _ : st) {
        s.state().output.headingPrinted = false;
        runScreen(s, {Key::ch(keycode::Enter), Key::ch(' '), Key::ch(' ')},
                  [&] { sort::runDietNutrientTable(s.session(), s.state()); });
    }
}

// Full lines of words: each holds 77 characters and ends with a blank.
std::vector<std::string> fullLines(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
        std::string line;
        for (int w = 0; w < 12; ++w)
            line += std::string(5, static_cast<char>('a' + (i + w) % 26)) + " ";
        line += "word ";
        lines.push_back(line);
    }
    return lines;
}

// A word put in front of the first of 100 full lines: every line hands its last word on.
void reflowForward(benchmark::State& st) {
    editor::CommentText base;
    base.stored = fullLines(100);
    for (auto _ : st) {
        st.PauseTiming();
        editor::CommentText text = base;
        std::string& first = text.stored[0];
        first.insert(0, "xx ");
        const int p = editor::wrapPosition(first);
        std::string carry = first.substr(p);
        first.erase(p);
        st.ResumeTiming();
        benchmark::DoNotOptimize(editor::reflowForward(text, 1, carry, -1));
    }
}

// Two words taken from the first of 100 full lines: every line pulls words up from the next.
void reflowBackward(benchmark::State& st) {
    editor::CommentText base;
    base.stored = fullLines(100);
    base.stored[0].erase(0, 12);
    for (auto _ : st) {
        st.PauseTiming();
        editor::CommentText text = base;
        st.ResumeTiming();
        editor::reflowBackward(text, 1);
        benchmark::DoNotOptimize(text);
    }
}

// The key that does it in the editor: a letter typed at the top of the most lines it types into.
void editorKeyAtTop(benchmark::State& st) {
    ReportComments comments;
    const std::vector<std::string> lines = fullLines(97);
    for (int i = 0; i < 97; ++i) comments.lines[i + 1] = lines[i];
    comments.count = 97;
    editor::EditorModel base(comments);
    while (base.currentLine() > 1) base.press(Key::ext(scan::Up));
    base.press(Key::ext(scan::Home));
    for (auto _ : st) {
        st.PauseTiming();
        editor::EditorModel model = base;
        st.ResumeTiming();
        benchmark::DoNotOptimize(model.press(Key::ch('x')));
    }
}

void startUp(benchmark::State& st, const DataBase& d) {
    Options options;
    options.dataDir = d.dir;
    options.today = "10-01-1990";
    for (auto _ : st) {
        HeadlessResult r = runHeadless(options, parseKeyScript("1"), nullptr, false);
        if (r.status != 0) st.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r);
    }
}

}  // namespace

void registerScreenBenchmarks(const std::vector<DataBase>& dataBases) {
    for (const DataBase& d : dataBases) {
        const std::string at = "@" + d.label;
        benchmark::RegisterBenchmark(
            ("Screens, diet of 20 foods|graphic analysis, full draw" + at).c_str(), graphicAnalysis,
            d);
        benchmark::RegisterBenchmark(
            ("Screens, diet of 20 foods|energy distribution, full draw" + at).c_str(),
            energyDistribution, d);
        benchmark::RegisterBenchmark(
            ("Screens, diet of 20 foods|diet nutrient table, both pages" + at).c_str(),
            dietNutrientTable, d);
        benchmark::RegisterBenchmark(("Start-up|selection menu to diet main menu" + at).c_str(),
                                     startUp, d);
    }
    benchmark::RegisterBenchmark("Comments editor|re-flow forward over 100 lines@any",
                                 reflowForward);
    benchmark::RegisterBenchmark("Comments editor|re-flow backward over 100 lines@any",
                                 reflowBackward);
    benchmark::RegisterBenchmark("Comments editor|letter typed atop 97 full lines@any",
                                 editorKeyAtTop);
}

}  // namespace dietrix::bench
