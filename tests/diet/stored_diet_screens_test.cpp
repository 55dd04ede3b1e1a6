// The save, load and load-recipe screens run in the diet program on the small fixture data:
// what each question does, the saved mark and the unsaved-diet guard, the list and its keys, and
// the messages for an empty diet, a failed save, a bad file and a changed food data base.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "diet/data/stored_diet.h"
#include "tests/diet/diet_screen_fixture.h"
#include "tests/diet/small_folder.h"

namespace dietrix::diet::testing {
namespace {

using test::rowText;

// From the main menu of an empty diet: [2], diet analysis, foods by number with amount 1, back
// to the menu.
std::string enterFoods(std::initializer_list<int> items) {
    std::string keys = "22";
    for (int item : items) keys += std::to_string(item) + "<Enter><Enter>";
    return keys + "<Esc>";
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool shows(const Screen& s, const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
        if (rowText(s, row).find(text) != std::string::npos) return true;
    }
    return false;
}

std::filesystem::path folder(const FixtureData& d) {
    return d.path() / "diets";
}

std::vector<std::string> storedNames(const FixtureData& d) {
    std::vector<std::string> names;
    for (const StoredDietEntry& e : listStoredDiets(d.path())) names.push_back(e.diet.name);
    return names;
}

TEST(SaveScreen, SavesUnderTheNameAndSetsTheSavedMark) {
    FixtureData data;
    const std::string foods = enterFoods({kApple, kMilk});
    struct Case {
        const char* keys;  // after "9"
        const char* name;
        StoredKind kind;
        int servings;
    };
    const Case cases[] = {
        {"<Enter><Enter>", "Untitled", StoredKind::Diet, 1},      // Enter keeps the name
        {"Week 1<Enter>d", "Week 1", StoredKind::Diet, 1},        // typing replaces it
        {"Soup<Enter>R4<Enter>", "Soup", StoredKind::Recipe, 4},  // a recipe of 4 servings
        {"Stew<Enter>r0<Enter>12<Enter>", "Stew", StoredKind::Recipe, 12},  // 0 beeps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        DietRun run = runDiet(foods + "9" + c.keys, data.path());
        EXPECT_TRUE(shows(run.screen, std::string(c.name) + " is saved as a " +
                                          (c.kind == StoredKind::Diet ? "diet." : "recipe.")));
        StoredDiet d = readStoredDiet(storedDietFile(data.path(), c.name).path);
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.servings, c.servings);
        EXPECT_EQ(d.foods.size(), 2u);
        EXPECT_EQ(stateOf(run).diet.name, c.name);
        EXPECT_NE(stateOf(run).diet.savedMark, 0);
    }
    EXPECT_EQ(runDiet(foods + "9Stew<Enter>r0<Enter>", data.path()).beeps, 1);

    // Saved, Esc leaves for the selection menu without the guard's question; after a rename the
    // guard asks again.
    EXPECT_EQ(runDiet(foods + "9Kept<Enter><Enter><Enter><Esc>", data.path()).handedTo, "dqintro");
    DietRun renamed =
        runDiet(foods + "9Kept<Enter><Enter>Y<Enter><Enter>FOther<Enter><Esc>", data.path());
    EXPECT_TRUE(renamed.handedTo.empty());
    EXPECT_TRUE(shows(renamed.screen, "Current diet not saved"));
}

TEST(SaveScreen, ReplacesOnlyAfterYes) {
    FixtureData data;
    runDiet(enterFoods({kApple}) + "9Mine<Enter><Enter><Enter>", data.path());
    const std::string twoFoods = enterFoods({kApple, kMilk}) + "9Mine<Enter><Enter>";
    DietRun asked = runDiet(twoFoods, data.path());
    EXPECT_TRUE(shows(asked.screen, "Replace the stored Mine? (Y/N)"));
    for (const char* answer : {"N", "<Esc>"}) {
        DietRun no = runDiet(twoFoods + answer, data.path());
        EXPECT_EQ(stateOf(no).diet.savedMark, 0);
        EXPECT_EQ(readStoredDiet(folder(data) / "Mine.json").foods.size(), 1u);
    }
    DietRun yes = runDiet(twoFoods + "Y<Enter>", data.path());
    EXPECT_NE(stateOf(yes).diet.savedMark, 0);
    EXPECT_EQ(readStoredDiet(folder(data) / "Mine.json").foods.size(), 2u);
    EXPECT_EQ(storedNames(data).size(), 1u);
}

TEST(SaveScreen, EmptyDietAndFailedSaveSaveNothing) {
    FixtureData data;
    DietRun empty = runDiet("9", data.path());
    EXPECT_TRUE(shows(empty.screen, "The diet holds no foods: there is nothing to save."));
    EXPECT_FALSE(std::filesystem::exists(folder(data)));

    // A data directory where diets/ cannot be made: the error is shown and the diet keeps its
    // name and its unsaved state.
    data.write("diets", "a file in the way");
    DietRun failed = runDiet(enterFoods({kApple}) + "9New name<Enter><Enter>", data.path());
    EXPECT_TRUE(shows(failed.screen, "Not saved: ")) << rowText(failed.screen, 12);
    EXPECT_EQ(stateOf(failed).diet.name, "Untitled");
    EXPECT_EQ(stateOf(failed).diet.savedMark, 0);
    EXPECT_EQ(stateOf(failed).diet.count, 1);
}

// A read-only diets/ or a full disk: the save says so, the stored file stays as it was, and the
// diet keeps its name, its foods and its unsaved state.
TEST(SaveScreen, ReadOnlyFolderOrFullDiskKeepsTheDietUnsaved) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full disk" : "read-only folder");
        FixtureData data;
        SmallFolder small(folder(data));
        runDiet(enterFoods({kApple}) + "9Kept<Enter><Enter><Enter>", data.path());
        const std::string before = fileText(folder(data) / "Kept.json");
        ASSERT_FALSE(before.empty());
        if (!(full ? small.fill() : small.makeReadOnly())) {
            ::chmod(folder(data).c_str(), 0700);
            GTEST_SKIP() << "cannot make the folder " << (full ? "full" : "read-only") << " here";
        }
        // Many comment lines make the new file larger than the room left.
        DietRun failed = runDiet(enterFoods({kApple, kMilk}) + "9Kept<Enter><Enter>Y", data.path(),
                                 handedBack([](Session&, DietState& st) {
                                     st.comments.count = 100;
                                     for (int k = 1; k <= 100; ++k) {
                                         st.comments.lines[k] = std::string(77, 'c');
                                     }
                                 }));
        EXPECT_TRUE(shows(failed.screen, "Not saved: Kept.json: cannot be written: "));
        EXPECT_EQ(stateOf(failed).diet.name, "Untitled");
        EXPECT_EQ(stateOf(failed).diet.count, 2);
        EXPECT_EQ(stateOf(failed).diet.savedMark, 0);
        ::chmod(folder(data).c_str(), 0700);
        EXPECT_EQ(fileText(folder(data) / "Kept.json"), before);
    }
}

TEST(LoadScreen, ListsNewestFirstAndLoadsTheChosenDiet) {
    FixtureData data;
    EXPECT_TRUE(shows(runDiet("8", data.path()).screen, "No diets are stored."));
    runDiet(enterFoods({kApple}) + "9First<Enter><Enter><Enter>", data.path());
    runDiet(enterFoods({kApple, kMilk, kRice}) + "9Second<Enter>R2<Enter><Enter>", data.path());
    data.write("diets/zz broken.json", "{\"format\": \"dietrix-stored-diet\"");
    // Both saves may fall in one second; the file times order them then.
    DietRun list = runDiet("8", data.path());
    EXPECT_EQ(rowText(list.screen, 7).substr(1, 47),
              " Second                    R     3   " + systemDate());
    EXPECT_EQ(list.screen.attrAt(7, 2), kReverseAttribute);
    EXPECT_EQ(rowText(list.screen, 8).substr(2, 5), "First");
    EXPECT_EQ(rowText(list.screen, 9).substr(2, 42), "zz broken                 (cannot be read)");

    DietRun second = runDiet("8<Enter>", data.path());
    EXPECT_EQ(rowText(second.screen, 1).find("Second: 3 Foods") != std::string::npos, true);
    EXPECT_EQ(stateOf(second).diet.count, 3);
    EXPECT_NE(stateOf(second).diet.savedMark, 0);
    DietRun first = runDiet("8<Down><Enter>", data.path());
    EXPECT_EQ(stateOf(first).diet.name, "First");
    DietRun bad = runDiet("8<End><Enter>", data.path());
    EXPECT_TRUE(shows(bad.screen, "Cannot load zz broken.json: cut short"));
    EXPECT_EQ(stateOf(bad).diet.count, 0);
    EXPECT_EQ(runDiet("8<Esc>", data.path()).tier3 != nullptr, true);
    EXPECT_EQ(stateOf(runDiet("8<Esc>", data.path())).diet.count, 0);
}

TEST(LoadScreen, GuardAsksBeforeAnUnsavedDietIsReplaced) {
    FixtureData data;
    runDiet(enterFoods({kApple}) + "9Saved<Enter><Enter><Enter>", data.path());
    const std::string unsaved = enterFoods({kMilk, kRice}) + "8";
    DietRun asked = runDiet(unsaved, data.path());
    EXPECT_TRUE(shows(asked.screen, "Current diet not saved"));
    DietRun backed = runDiet(unsaved + "<Esc>", data.path());
    EXPECT_EQ(stateOf(backed).diet.count, 2);
    DietRun loaded = runDiet(unsaved + "<Enter><Enter>", data.path());
    EXPECT_EQ(stateOf(loaded).diet.name, "Saved");
    EXPECT_EQ(stateOf(loaded).diet.count, 1);
}

TEST(LoadScreen, DelDeletesAfterYes) {
    FixtureData data;
    runDiet(enterFoods({kApple}) + "9One<Enter><Enter><Enter>", data.path());
    runDiet(enterFoods({kApple}) + "9Two<Enter><Enter><Enter>", data.path());
    DietRun asked = runDiet("8<Del>", data.path());
    EXPECT_TRUE(shows(asked.screen, "Delete the stored Two? (Y/N)"));
    runDiet("8<Del>N", data.path());
    EXPECT_EQ(storedNames(data).size(), 2u);
    DietRun deleted = runDiet("8<Del>Y", data.path());
    EXPECT_EQ(storedNames(data), std::vector<std::string>{"One"});
    EXPECT_EQ(rowText(deleted.screen, 7).substr(2, 3), "One");
    runDiet("8<Del>Y", data.path());
    EXPECT_TRUE(storedNames(data).empty());
}

TEST(LoadScreen, ChangedFoodsAreListedAndTheFileIsKept) {
    FixtureData data;
    runDiet(enterFoods({kApple, kMilk}) + "9Old<Enter><Enter><Enter>", data.path());
    const std::filesystem::path file = folder(data) / "Old.json";
    StoredDiet d = readStoredDiet(file);
    d.foods[0].name = "APPLE,AS IT WAS";
    d.foods.push_back(d.foods[1]);
    d.foods[2].itemNumber = 999;
    writeStoredDiet(file, d, 0600);
    const std::string before = fileText(file);
    DietRun run = runDiet("8<Enter>", data.path());
    EXPECT_TRUE(shows(run.screen, "101 APPLE,AS IT WAS: now named APPLE,RAW,WITH SKIN"));
    EXPECT_TRUE(shows(run.screen, "999 MILK,WHOLE,3.25% FAT: not in the food data base: left out"));
    EXPECT_TRUE(shows(run.screen, "The stored file is not changed."));
    EXPECT_EQ(stateOf(run).diet.count, 2);
    EXPECT_EQ(stateOf(run).diet.savedMark, 0);
    EXPECT_EQ(fileText(file), before);
}

TEST(LoadRecipeScreen, AddsTheServingsWantedUnderOneMeal) {
    FixtureData data;
    runDiet(enterFoods({kApple, kMilk}) + "9Shake<Enter>R4<Enter><Enter>", data.path());
    runDiet(enterFoods({kRice}) + "9Plain diet<Enter><Enter><Enter>", data.path());
    DietRun list = runDiet("<Enter>D", data.path());
    EXPECT_EQ(rowText(list.screen, 7).substr(2, 5), "Shake");
    EXPECT_EQ(rowText(list.screen, 8).substr(2, 5), std::string(5, ' '));  // diets not listed

    DietRun asked = runDiet(enterFoods({kRice}) + "<Enter>D<Enter>", data.path());
    EXPECT_TRUE(shows(asked.screen, "Servings of Shake to add: 1"));
    DietRun added = runDiet(enterFoods({kRice}) + "<Enter>D<Enter>2<Enter>d", data.path());
    const Diet& diet = stateOf(added).diet;
    ASSERT_EQ(diet.count, 3);
    EXPECT_EQ(diet.foods[2].mealCode, 'D');
    EXPECT_EQ(diet.foods[3].mealCode, 'D');
    EXPECT_FLOAT_EQ(diet.foods[2].gramWeight, 138 * 0.5f);
    EXPECT_EQ(diet.savedMark, 0);

    // Eight copies of the two foods leave room for two more foods, not four.
    // Three foods and eight times the recipe's two leave room for one more food, not two.
    std::string keys = enterFoods({kRice, kRice, kRice}) + "<Enter>";
    for (int k = 0; k < 8; ++k) keys += "D<Enter>4<Enter><Enter>";
    DietRun full = runDiet(keys + "D<Enter>1<Enter><Enter>", data.path());
    EXPECT_EQ(stateOf(full).diet.count, 19);
    EXPECT_TRUE(shows(full.screen, "1 food of Shake would not fit in the diet (at most 20)"));
}

}  // namespace
}  // namespace dietrix::diet::testing
