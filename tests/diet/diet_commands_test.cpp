// Commands on the whole diet: average and expand, the entries basis, delete, rename, rename the
// allowance set, and the unsaved-diet guard before deleting.
#include <gtest/gtest.h>

#include "tests/diet/diet_screen_fixture.h"

namespace dietrix::diet::testing {
namespace {

using test::cells;

constexpr uint8_t kBright = 0x1F;

std::function<void(Session&)> withFoods(std::initializer_list<std::pair<int, float>> foods,
                                        const std::string& name = "Untitled") {
    std::vector<std::pair<int, float>> list(foods);
    return handedBack([list, name](Session& session, DietState& state) {
        for (auto [item, amount] : list) addFixtureFood(session, state, item, amount);
        state.diet.name = name;
    });
}

TEST(AverageExpand, ScreenAndPrompt) {
    FixtureData data;
    DietRun choice = runDiet("3", data.path(), withFoods({{kApple, 1}}));
    const Screen& s = choice.screen;
    EXPECT_EQ(cells(s, 2, 24, 32), "\xBA  Average/Expand Diet/Recipe  \xBA");  // title box
    EXPECT_EQ(cells(s, 11, 28, 32), "1)  Average (Divide) Diet/Recipe");
    EXPECT_EQ(s.attrAt(11, 28), kBright);
    EXPECT_EQ(cells(s, 13, 28, 33), "2)  Expand (Multiply) Diet/Recipe");
    EXPECT_EQ(cells(s, 20, 34, 12), "Select one: ");
    EXPECT_EQ(cells(s, 25, 29, 22), "Press <Esc> to Back Up");

    DietRun number = runDiet("31", data.path(), withFoods({{kApple, 1}}));
    EXPECT_EQ(cells(number.screen, 20, 20, 38),
              "Please enter number to divide by: \xB0\xB0\xB0\xB0");
    EXPECT_EQ(number.screen.attrAt(20, 20), kBright);
    DietRun times = runDiet("32", data.path(), withFoods({{kApple, 1}}));
    EXPECT_EQ(cells(times.screen, 20, 20, 36), "Please enter number to multiply by: ");

    // Other keys beep; 0, an empty Enter and a blank beep at the number; Esc goes back.
    DietRun refused = runDiet("3x10<Enter><Enter> <Esc>", data.path(), withFoods({{kApple, 1}}));
    EXPECT_EQ(refused.beeps, 4);
    EXPECT_EQ(cells(refused.screen, 11, 28, 2), "1)");
    EXPECT_FLOAT_EQ(stateOf(refused).diet.foods[1].serving, 1);
    DietRun back = runDiet("3<Esc>", data.path(), withFoods({{kApple, 1}}));
    EXPECT_EQ(cells(back.screen, 4, 25, 3), "[1]");
}

TEST(AverageExpand, DividingHalvesEverythingAndRenames) {
    FixtureData data;
    DietRun run = runDiet("3112<Enter>", data.path(), withFoods({{kApple, 1}, {kMilk, 2}}));
    const Diet& d = stateOf(run).diet;
    EXPECT_EQ(d.name, "Untitled/12");
    EXPECT_NEAR(d.totals[3], (72 + 2 * 149) / 12.0, 1e-3);
    // A twelfth of an apple is too small a count: it is written as its weight, 11.5 grams.
    EXPECT_NEAR(d.foods[1].gramWeight, 138 / 12.0, 1e-4);
    EXPECT_NEAR(d.foods[1].serving, 11.5, 1e-4);
    EXPECT_EQ(d.foods[1].portionText, "GRAMS         ");
    EXPECT_EQ(stateOf(run).currentValues[3], static_cast<float>(d.totals[3]));
    EXPECT_EQ(cells(run.screen, 1, 30, 20), "Untitled/12: 2 Foods");

    DietRun halved = runDiet("312<Enter>", data.path(), withFoods({{kApple, 1}}));
    EXPECT_EQ(stateOf(halved).diet.name, "Untitled/2");
    EXPECT_FLOAT_EQ(stateOf(halved).diet.foods[1].serving, 0.5f);
    EXPECT_EQ(stateOf(halved).diet.foods[1].portionText, "ITEM          ");
    EXPECT_DOUBLE_EQ(stateOf(halved).diet.totals[3], 36);
}

// Multiplying by 9999 again and again: once the servings would pass 999900 it is refused with a
// message and the number is asked again; no total becomes infinite.
TEST(AverageExpand, AMultiplicationPastTheLimitsIsRefused) {
    FixtureData data;
    const std::string times = "329999<Enter>";
    DietRun once = runDiet(times, data.path(), withFoods({{kRice, 1}}));
    EXPECT_EQ(once.beeps, 0);
    EXPECT_EQ(stateOf(once).diet.name, "Untitledx9999");
    // 999900 grams are kept as 999.9 kilos; times 9999 passes the largest serving.
    DietRun twice = runDiet(times + times, data.path(), withFoods({{kRice, 1}}));
    EXPECT_EQ(twice.beeps, 1);
    EXPECT_NE(test::rowText(twice.screen, 12).find(dietErrorMessage(DietError::ServingTooLarge)),
              std::string::npos);
    DietRun asked = runDiet(times + times + "<Enter>", data.path(), withFoods({{kRice, 1}}));
    EXPECT_EQ(cells(asked.screen, 20, 20, 36), "Please enter number to multiply by: ");
    DietRun many = runDiet(times + times + "<Enter>9999<Enter><Enter>9999<Enter><Enter><Esc><Esc>",
                           data.path(), withFoods({{kRice, 1}}));
    const Diet& d = stateOf(many).diet;
    EXPECT_EQ(d.name, "Untitledx9999");
    EXPECT_NEAR(d.totals[0], 999900, 1);
    EXPECT_NEAR(d.totals[3], 1299870, 1);
    EXPECT_EQ(many.beeps, 3);
}

// Dividing by 99 five times: the name keeps whole factors only.
TEST(AverageExpand, ALongNameKeepsWholeFactors) {
    FixtureData data;
    std::string keys;
    for (int i = 0; i < 5; ++i) keys += "3199<Enter>";
    DietRun run = runDiet(keys, data.path(), withFoods({{kRice, 1}}));
    EXPECT_EQ(stateOf(run).diet.name, "Untitled/99/99/99/99");
    EXPECT_EQ(test::rowText(run.screen, 1).find("/9/"), std::string::npos);
}

TEST(AverageExpand, MultiplyingRenamesAndNormalisesThePortions) {
    FixtureData data;
    DietRun run = runDiet("323<Enter>", data.path(), withFoods({{kApple, 1}}));
    EXPECT_EQ(stateOf(run).diet.name, "Untitledx3");
    EXPECT_DOUBLE_EQ(stateOf(run).diet.totals[3], 216);
    // Milk: 2 cups times 10 climb the chain to 1.25 gallons; rice: 300 grams times 10 are 3000
    // grams, which become 3 kilos.
    DietRun ten = runDiet("3210<Enter>", data.path(), withFoods({{kMilk, 2}, {kRice, 3}}));
    const Diet& d = stateOf(ten).diet;
    EXPECT_NEAR(d.foods[1].serving, 1.25, 1e-4);
    EXPECT_EQ(d.foods[1].portionText, "GALLONS       ");
    EXPECT_NEAR(d.foods[2].serving, 3, 1e-4);
    EXPECT_EQ(d.foods[2].portionText, "KILOS         ");
    // A name is cut to 19 characters before the sign and the number.
    DietRun cut =
        runDiet("3112<Enter>", data.path(), withFoods({{kApple, 1}}, "ABCDEFGHIJKLMNOPQRSTUV"));
    EXPECT_EQ(stateOf(cut).diet.name, "ABCDEFGHIJKLMNOPQRS/12");
    DietRun seventeen =
        runDiet("3112<Enter>", data.path(), withFoods({{kApple, 1}}, "ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(stateOf(seventeen).diet.name, "ABCDEFGHIJKLMNOPQ/12");
}

TEST(EntriesBasis, AskedBeforeTheFirstFood) {
    FixtureData data;
    DietRun run = runDiet("2", data.path());
    const Screen& s = run.screen;
    EXPECT_EQ(cells(s, 2, 25, 30), "\xBA  Enter Foods and Servings  \xBA");
    EXPECT_EQ(cells(s, 9, 18, 17), "Entries based on:");
    EXPECT_EQ(cells(s, 12, 33, 18), "1)  Food Frequency");
    EXPECT_EQ(cells(s, 15, 33, 17), "2)  Diet Analysis");
    EXPECT_EQ(cells(s, 21, 34, 12), "Select one: ");
    EXPECT_EQ(runDiet("2x3", data.path()).beeps, 2);
    DietRun esc = runDiet("2<Esc>", data.path());
    EXPECT_EQ(cells(esc.screen, 4, 25, 3), "[1]");
    EXPECT_EQ(stateOf(esc).entriesBasis, EntriesBasis::NotChosen);

    // Food frequency: servings per day, week or month; 14 a week is twice a day's serving.
    DietRun entry = runDiet("21", data.path());
    EXPECT_EQ(cells(entry.screen, 2, 19, 41), "Enter Foods and Servings - Food Frequency");
    DietRun prompt = runDiet("21101<Enter>", data.path());
    EXPECT_EQ(cells(prompt.screen, 22, 1, 15), "ITEMS per DAY: ");
    EXPECT_EQ(cells(prompt.screen, 24, 2, 20), " [\x1B\x1A] DAY WEEK MONTH");
    DietRun week = runDiet("21101<Enter><Right>14<Enter>", data.path());
    const DietFood& f = stateOf(week).diet.foods[1];
    EXPECT_FLOAT_EQ(f.scaleFactor, 2);
    EXPECT_EQ(f.portionText, "WEEKS         ");

    // With a basis and a food the question is not asked again; with an empty diet it is.
    DietRun direct = runDiet("2", data.path(), withFoods({{kApple, 1}}));
    EXPECT_EQ(cells(direct.screen, 4, 1, 9), "Enter by:");
    DietRun emptyAgain = runDiet("2", data.path(), handedBack([](Session&, DietState&) {}));
    EXPECT_EQ(cells(emptyAgain.screen, 9, 18, 17), "Entries based on:");
}

TEST(DeleteDiet, AsksFirstAndEmptiesTheDiet) {
    FixtureData data;
    auto foods = withFoods({{kApple, 1}, {kNoFat, 1}}, "Friday");
    DietRun asked = runDiet("7", data.path(), foods);
    EXPECT_NE(test::rowText(asked.screen, 25).find("Current diet not saved"), std::string::npos);
    DietRun kept = runDiet("7<Esc>", data.path(), foods);
    EXPECT_EQ(stateOf(kept).diet.count, 2);
    DietRun gone = runDiet("7<Enter>", data.path(), foods);
    const DietState& s = stateOf(gone);
    EXPECT_EQ(s.diet.count, 0);
    EXPECT_EQ(s.diet.name, "Untitled");
    for (int slot = 0; slot <= 61; ++slot) {
        EXPECT_EQ(s.diet.totals[slot], 0) << slot;
        EXPECT_EQ(s.diet.missing[slot], 0) << slot;
        EXPECT_EQ(s.currentValues[slot], 0) << slot;
    }
    EXPECT_EQ(s.diet.foods[1].itemNumber, 0);
    EXPECT_EQ(cells(gone.screen, 1, 23, 21), "Dietrix Diet Analysis");
    // An empty diet is deleted without a question.
    DietRun empty = runDiet("7", data.path());
    EXPECT_EQ(cells(empty.screen, 25, 26, 28), "[Esc] Program Selection Menu");
    EXPECT_EQ(empty.beeps, 0);
}

TEST(RenameDiet, TakesANewNameOfUpTo19Characters) {
    FixtureData data;
    DietRun screen = runDiet("<Enter>F", data.path());
    const Screen& s = screen.screen;
    EXPECT_EQ(cells(s, 2, 27, 25), "\xBA  Rename Current Diet  \xBA");
    EXPECT_EQ(cells(s, 12, 29, 22), "Current name: Untitled");
    EXPECT_EQ(cells(s, 14, 16, 23), "Please enter new name: ");
    EXPECT_EQ(s.attrAt(14, 16), kBright);
    EXPECT_EQ(cells(s, 14, 39, 20), std::string(19, '\xB0') + " ");
    EXPECT_EQ(cells(s, 25, 29, 22), "Press <Esc> to Back Up");

    DietRun renamed = runDiet("<Enter>F<Enter> Monday lunch<Enter>", data.path());
    EXPECT_EQ(renamed.beeps, 2);  // the empty Enter and the blank
    EXPECT_EQ(stateOf(renamed).diet.name, "Monday lunch");
    EXPECT_EQ(cells(renamed.screen, 4, 6, 3), "[A]");  // back on the menu it came from
    DietRun longName = runDiet("<Enter>FABCDEFGHIJKLMNOPQRSTUVWXYZ<Enter>", data.path());
    EXPECT_EQ(stateOf(longName).diet.name, "ABCDEFGHIJKLMNOPQRZ");  // the last place is overwritten
    DietRun esc = runDiet("<Enter>FNew<Esc>", data.path());
    EXPECT_EQ(stateOf(esc).diet.name, "Untitled");
}

TEST(RenameAllowanceSet, ChangesTheTitle) {
    FixtureData data;
    DietRun screen = runDiet("<Enter>Q", data.path());
    EXPECT_EQ(cells(screen.screen, 2, 30, 20), "\xBA  Rename RDA Set  \xBA");
    EXPECT_EQ(cells(screen.screen, 12, 18, 44), "Current name: RDA: ADULT FEMALE 25-50       ");
    EXPECT_EQ(cells(screen.screen, 14, 39, 31), std::string(30, '\xB0') + " ");
    DietRun renamed = runDiet("<Enter>QTeenage set for June<Enter>", data.path());
    EXPECT_EQ(stateOf(renamed).allowances.title, "Teenage set for June");
    DietRun esc = runDiet("<Enter>QX<Esc>", data.path());
    EXPECT_EQ(stateOf(esc).allowances.title, "RDA: ADULT FEMALE 25-50       ");
}

}  // namespace
}  // namespace dietrix::diet::testing
