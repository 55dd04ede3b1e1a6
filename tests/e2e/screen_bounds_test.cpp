// Nothing runs over a frame or into the next row: every diet and sort screen is driven with units
// and abbreviations of 1, 4 and 12 characters, foods whose values reach the largest totals and an
// allowance set of 0.001 for every nutrient. Against the run with 1-character units, a longer unit
// may change what a row says but never a frame or divider cell, the start of a row, or a blank
// row; and no screen shows a number in the "%" overflow form, "inf" or "nan".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/programs.h"
#include "tests/diet/analysis_fixtures.h"
#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

using test::rowText;

// The headless terminal, keeping every screen it is shown.
class KeepingTerminal : public HeadlessTerminal {
  public:
    explicit KeepingTerminal(std::vector<ScriptToken> script)
        : HeadlessTerminal(std::move(script), nullptr, false) {}
    void present(const Screen& screen) override {
        HeadlessTerminal::present(screen);
        screens.push_back(screen);
    }
    std::vector<Screen> screens;
};

// The demo configuration with every unit and abbreviation replaced by `unit` and `abbrev` (the
// abbreviations stay as they are when `abbrev` is empty).
void writeNames(const std::filesystem::path& dir, const std::string& unit,
                const std::string& abbrev) {
    std::ifstream in(test::demoDir() / "nut$file.usr", std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    std::istringstream lines(all.str());
    std::string out, line;
    for (int k = 0; std::getline(lines, line); ++k) {
        const bool cr = !line.empty() && line.back() == '\r';
        if (k >= 62 && k < 124) line = "\"" + unit + "\"" + (cr ? "\r" : "");
        if (k >= 124 && k < 186 && !abbrev.empty()) line = "\"" + abbrev + "\"" + (cr ? "\r" : "");
        out += line + "\n";
    }
    std::ofstream(dir / "nut$file.usr", std::ios::binary | std::ios::trunc) << out;
}

// A food of 2767000 (the largest value word) in every slot per 100 g portion, so that three
// servings come near the largest total, and one of 0.001; the allowance is 0.001 everywhere.
test::FixtureData extremeData() {
    diet::FoodRecord big = test::fixtureFood("BIG FOOD", {});
    diet::FoodRecord tiny = test::fixtureFood("TINY FOOD", {});
    diet::AllowanceRecord rda = test::fixtureAllowances("TINY ALLOWANCES", {});
    for (int s = 1; s <= 60; ++s) {
        big.words[s] = diet::encodeWord(2767000);
        tiny.words[s] = diet::encodeWord(0.001);
    }
    for (int s = 0; s <= 60; ++s) rda.words[s] = diet::encodeWord(0.001);
    return test::FixtureData({{101, big}, {102, tiny}}, rda);
}

// Every screen shown while the keys run, from the program selection menu on.
std::vector<Screen> screensOf(const std::filesystem::path& dir, const std::string& keys) {
    static const ProgramRegistry registry = suitePrograms();
    KeepingTerminal terminal(parseKeyScript(keys));
    Options options;
    options.dataDir = dir;
    Session session(terminal, options, registry);
    try {
        runPrograms(session, "dqintro");
    } catch (const ScriptEnded&) {
    }
    terminal.screens.push_back(session.ui.screen);
    return terminal.screens;
}

bool isBoxCell(uint8_t c) {
    return c >= 0xB3 && c <= 0xDA;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// What no screen may show: a number in the "%" overflow form, "inf" or "nan" as a word, and on a
// framed screen (all four corners drawn) anything but a frame character or a blank in column 80.
std::string faultOf(const Screen& s) {
    for (int r = 1; r <= kRows; ++r) {
        const std::string row = rowText(s, r);
        for (size_t c = 0; c + 1 < row.size(); ++c) {
            const char n = row[c + 1];
            if (row[c] == '%' && ((n >= '0' && n <= '9') || n == '$' || n == '-')) {
                return "row " + std::to_string(r) + " holds an overflow: " + row;
            }
        }
        for (const char* word : {"inf", "nan"}) {
            for (size_t at = row.find(word); at != std::string::npos; at = row.find(word, at + 1)) {
                if ((at == 0 || !isLetter(row[at - 1])) &&
                    (at + 3 >= row.size() || !isLetter(row[at + 3]))) {
                    return "row " + std::to_string(r) + " shows " + word + ": " + row;
                }
            }
        }
    }
    const bool framed = isBoxCell(s.charAt(1, 1)) && isBoxCell(s.charAt(1, kCols)) &&
                        isBoxCell(s.charAt(kRows, 1)) && isBoxCell(s.charAt(kRows, kCols));
    for (int r = 2; framed && r < kRows; ++r) {
        const uint8_t c = s.charAt(r, kCols);
        if (!isBoxCell(c) && c != ' ') {
            return "the frame is written over on row " + std::to_string(r) + ": " + rowText(s, r);
        }
    }
    return "";
}

// What a longer unit may not change against the same screen with a 1-character one.
std::string differenceOf(const Screen& base, const Screen& s) {
    for (int r = 1; r <= kRows; ++r) {
        const std::string a = rowText(base, r), b = rowText(s, r);
        for (int c = 1; c <= kCols; ++c) {
            if (isBoxCell(base.charAt(r, c)) && s.charAt(r, c) != base.charAt(r, c)) {
                return "the frame cell at row " + std::to_string(r) + ", column " +
                       std::to_string(c) + " is written over: " + b;
            }
        }
        if (a.substr(0, 5) != b.substr(0, 5)) {
            return "row " + std::to_string(r) + " starts with text of another row: " + b;
        }
        if (trimRight(a).empty() && !trimRight(b).empty()) {
            return "row " + std::to_string(r) + " runs on from the row above: " + b;
        }
    }
    return "";
}

// From the program selection menu: three servings of the big food (meal L) and one of the tiny
// one entered, back on the main menu.
const std::string kDiet = "122101L<Enter>3<Enter>102<Enter><Enter><Enter>";

struct Scenario {
    const char* screen;
    std::string keys;
};

const Scenario kScenarios[] = {
    {"graphic analysis, four modes and the missing counts",
     kDiet + "4<Enter><Enter><Enter><Enter>U<Enter>U<Enter>U<Enter>U"},
    {"charts in four modes", kDiet + "4CGFGRG<Enter>CGFGRG<Enter>CGFGRG<Enter>CGFGRG"},
    {"energy distribution", kDiet + "4B<Enter>"},
    {"meal analysis", kDiet + "4<CtrlDown>L<CtrlUp><Enter><Enter><Enter>"},
    {"food entry with the food panel and the diet list", kDiet + "22101<Enter>"},
    {"a food looked at", kDiet + "<Enter>G101<Enter>3<Enter><Enter><Enter><Enter>"},
    {"allowance values", kDiet + "11<Enter>"},
    {"sort of the current diet", kDiet + "64<Enter>3y"},
    {"sort of the data base", kDiet + "65<Enter>1y"},
    {"sort by exchange group", kDiet + "<Enter>K13y"},
    {"sort by a ratio", kDiet + "<Enter>L53y"},
    {"nutrient values of the diet", kDiet + "<Enter>NS<Right>S<Down>S<Right>S<Down>S<Enter>3"},
    {"food exchanges of the diet", kDiet + "<Enter>O3"},
    {"diet nutrient table", kDiet + "5<Enter> "},
};

// The first fault of one run, against the run with 1-character units (`base`, none for that one).
void checkRun(const std::vector<Screen>& screens, const std::vector<Screen>* base) {
    if (base) {
        ASSERT_EQ(screens.size(), base->size());
    }
    for (size_t i = 0; i < screens.size(); ++i) {
        ASSERT_EQ(faultOf(screens[i]), "") << "screen " << i;
        if (base) {
            ASSERT_EQ(differenceOf((*base)[i], screens[i]), "") << "screen " << i;
        }
    }
}

TEST(ScreenBounds, NothingRunsOverAFrameOrIntoTheNextRow) {
    test::FixtureData data = extremeData();
    struct Names {
        const char* unit;
        const char* abbrev;
    };
    const Names variants[] = {{"g", ""}, {"kcal", "ABCD"}, {"abcdefghijkl", "ABCDEFGHIJKL"}};
    std::vector<std::vector<std::vector<Screen>>> runs;  // [variant][scenario][screen]
    for (const Names& n : variants) {
        writeNames(data.path(), n.unit, n.abbrev);
        runs.emplace_back();
        for (const Scenario& sc : kScenarios) {
            runs.back().push_back(screensOf(data.path(), sc.keys));
        }
    }
    for (size_t v = 0; v < runs.size(); ++v) {
        for (size_t k = 0; k < runs[v].size(); ++k) {
            SCOPED_TRACE(std::string(kScenarios[k].screen) + ", unit \"" + variants[v].unit + "\"");
            checkRun(runs[v][k], v == 0 ? nullptr : &runs[0][k]);
        }
    }
}

}  // namespace
}  // namespace dietrix
