// A stored diet across processes, as a counsellor uses it: one run of the suite enters a diet,
// edits an allowance and writes comments, and saves; a new run loads it. Every screen that shows
// the diet must be the same cell for cell and attribute for attribute.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "diet/data/categories.h"
#include "diet/data/stored_diet.h"
#include "launcher/config_files.h"
#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

// The dump of a run of the dietrix program on `dir` with `keys`: 25 text lines, 25 attribute
// lines and the cursor (the beep count left out).
std::string runDump(const std::filesystem::path& dir, const std::string& keys) {
    const std::filesystem::path keysFile = dir / "keys.txt";
    const std::filesystem::path dumpFile = dir / "dump.txt";
    {
        std::ofstream out(keysFile, std::ios::binary | std::ios::trunc);
        out << keys;
    }
    std::string cmd = std::string(DIETRIX_BUILD_DIR) + "/dietrix --data '" + dir.string() +
                      "' --today 10-01-1990 --keys-file '" + keysFile.string() + "' --dump '" +
                      dumpFile.string() + "' --dump-attrs 2>&1";
    int st = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << cmd;
    std::ifstream in(dumpFile, std::ios::binary);
    std::string dump((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(keysFile);
    std::filesystem::remove(dumpFile);
    return dump.substr(0, dump.rfind(", beeps"));
}

std::string firstLine(const std::string& dump) {
    return dump.substr(0, dump.find('\n'));
}

// Launcher [1]; allowance energy 1800; four foods in several units and meals; comments; back to
// the main menu.
const std::string kFoods =
    "11<Enter>1800<Enter><Enter>"
    "22921<Enter><Enter>104L<Enter>3<Enter>278B<Enter><Right><Enter>656<Enter><Left>2<Enter><Esc>";
const std::string kComments = "<Enter>REat more greens.<Enter>Walk daily.<Esc><Enter>";
const std::string kDivideMultiply = "313<Enter>322<Enter>";

// What is looked at, from the main menu: the menu itself, the diet list, the graphic analysis in
// each display mode and with its charts, the energy distribution, one meal, the comments and
// the allowance values.
const std::pair<const char*, const char*> kViews[] = {
    {"main menu", ""},
    {"diet list", "2"},
    {"graphic analysis", "4"},
    {"display mode 2", "4<Enter>"},
    {"display mode 3", "4<Enter><Enter>"},
    {"display mode 4", "4<Enter><Enter><Enter>"},
    {"missing counts", "4U"},
    {"scrolled", "4<PgDn>"},
    {"components chart", "4C"},
    {"fat profile chart", "4F"},
    {"ratios chart", "4R"},
    {"energy distribution", "4B"},
    {"breakfast", "4<Ctrl+B>"},
    {"comments", "<Enter>R"},
    {"allowance values", "11<Enter>"},
};

TEST(StoredDietRoundTrip, NewProcessShowsTheSameDiet) {
    for (const std::string& variant : {std::string(), kDivideMultiply}) {
        SCOPED_TRACE(variant.empty() ? "entered food by food" : "divided by 3, multiplied by 2");
        test::TempDataDir data;
        const std::string build = "1" + kFoods + variant + kComments;
        const std::string title = firstLine(runDump(data.path(), build));
        EXPECT_NE(title.find(variant.empty() ? "Untitled: 4 Foods" : "Untitled/3x2: 4 Foods"),
                  std::string::npos)
            << title;
        runDump(data.path(), build + "9<Enter><Enter><Enter>");
        ASSERT_EQ(diet::listStoredDiets(data.path()).size(), 1u);
        std::string previous;
        for (auto [name, view] : kViews) {
            SCOPED_TRACE(name);
            const std::string before = runDump(data.path(), build + view);
            const std::string loaded = runDump(data.path(), "18<Enter>" + std::string(view));
            EXPECT_EQ(loaded, before);
            EXPECT_NE(before, previous);  // each view shows something of its own
            previous = before;
        }
    }
}

// A recipe of 4 servings saved in one run, 2 servings of it loaded into a diet in another and
// saved: the diet's totals are half the recipe's.
TEST(StoredDietRoundTrip, TwoServingsOfAFourServingRecipeAreHalf) {
    test::TempDataDir data;
    runDump(data.path(), "1" + kFoods + "9Soup<Enter>R4<Enter><Enter>");
    const std::string loaded = runDump(data.path(), "1<Enter>D<Enter>2<Enter><Enter>");
    EXPECT_NE(firstLine(loaded).find("Untitled: 4 Foods"), std::string::npos) << loaded;
    runDump(data.path(), "1<Enter>D<Enter>2<Enter><Enter><Enter>9Half<Enter><Enter><Enter>");

    diet::FoodDataBase db = diet::loadFoodDataBase(data.path());
    CommonArea area;
    launcher::loadConfiguration(area, data.path(), false);
    const std::vector<std::string>& portionNames = area.tier2.portionNames;
    auto totals = [&](const std::string& name) {
        diet::StoredDiet d = diet::readStoredDiet(diet::storedDietFile(data.path(), name).path);
        return diet::rebuildDiet(d, data.path(), db, portionNames).diet.totals;
    };
    const diet::SlotTotals soup = totals("Soup");
    const diet::SlotTotals half = totals("Half");
    ASSERT_GT(soup[diet::kSlotWeight], 0);
    for (int s = 0; s <= diet::kLastTotalSlot; ++s) {
        EXPECT_NEAR(half[s], soup[s] / 2, 1e-6 * std::fabs(soup[s])) << "slot " << s;
    }
}

// Names that look like paths stay inside diets/.
TEST(StoredDietRoundTrip, PathLikeNamesStayInside) {
    test::TempDataDir data;
    for (const char* name : {"../../x", "a/b"}) {
        runDump(data.path(),
                std::string("12") + "2921<Enter><Enter><Esc>9" + name + "<Enter><Enter><Enter>");
    }
    const std::filesystem::path folder = data.path() / "diets";
    EXPECT_TRUE(std::filesystem::exists(folder / "x.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / "ab.json"));
    EXPECT_EQ(diet::readStoredDiet(folder / "x.json").name, "../../x");
    EXPECT_FALSE(std::filesystem::exists(data.path().parent_path().parent_path() / "x.json"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "a"));
}

}  // namespace
}  // namespace dietrix
