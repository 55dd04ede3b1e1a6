// R) of the food data base editor: a food made from a stored recipe, one serving of it, with the
// values that a food of the recipe lacks kept as no data and marked.
#include <gtest/gtest.h>

#include "dbedit/food_base.h"
#include "tests/support/headless_run.h"
#include "tools/check.h"

namespace dietrix {
namespace {

using test::rowText;
using test::runKeys;

std::string repeat(const std::string& key, int n) {
    std::string keys;
    for (int k = 0; k < n; ++k) keys += key;
    return keys;
}

TEST(FoodFromRecipe, OneServingOfTheRecipeWithPartialTotalsLeftAsNoData) {
    test::TempDataDir dir;
    test::RunSpec run(dir.path());
    const int soup = dbedit::lowestFreeItem(dbedit::readFoodBase(dir.path()).index);
    // Two foods of the editor's own: a cup of 245 g with energy 120 and protein 6, and a slice of
    // 30 g with energy 80 and no protein figure.
    HeadlessResult made =
        runKeys("6A<Enter>TEST SOUP<Enter><Down><Down><Down><Enter>" + repeat("<Down>", 7) +
                    "<Enter><Enter>245<Enter>" + repeat("<Down>", 8) +
                    "<Enter>120<Enter><Enter>6<Enter><F10><Enter>A<Enter>TEST BREAD<Enter>" +
                    repeat("<Down>", 4) + "<Enter>30<Enter>" + repeat("<Down>", 8) +
                    "<Enter>80<Enter><F10>",
                run);
    ASSERT_EQ(made.status, 0) << made.error;
    // A recipe of one portion of each, for two servings, saved by the diet program.
    HeadlessResult saved =
        runKeys("122" + std::to_string(soup) + "<Enter><Enter>" + std::to_string(soup + 1) +
                    "<Enter><Enter><Esc>9Soup<Enter>R2<Enter><Enter><Enter><Enter>",
                run);
    ASSERT_EQ(saved.status, 0) << saved.error;

    HeadlessResult form = runKeys("6R<Enter>", run);
    EXPECT_NE(rowText(form.screen, 5).find("SOUP"), std::string::npos) << rowText(form.screen, 5);
    EXPECT_NE(rowText(form.screen, 8).find("Recipe calculation"), std::string::npos);
    EXPECT_NE(rowText(form.screen, 10).find("137.5"), std::string::npos)
        << rowText(form.screen, 10);
    EXPECT_EQ(rowText(form.screen, 19).substr(39, 24), "        100        72.73")
        << rowText(form.screen, 19);
    EXPECT_NE(rowText(form.screen, 20).find("* partial"), std::string::npos)
        << rowText(form.screen, 20);

    // Saved as it stands, and again with the protein typed: the mark goes and the value is kept.
    runKeys("6R<Enter><F10>", run);
    runKeys("6R<Enter>" + repeat("<Down>", 15) + "<Enter>3<Enter><F10>", run);
    const dbedit::FoodBase base = dbedit::readFoodBase(dir.path());
    const diet::FoodRecord plain = base.record(diet::findRecord(base.index, soup + 2));
    const diet::FoodRecord typed = base.record(diet::findRecord(base.index, soup + 3));
    EXPECT_EQ(trimRight(plain.name), "SOUP");
    EXPECT_FLOAT_EQ(diet::decodeWord(plain.words[0]), 137.5f);
    EXPECT_FLOAT_EQ(diet::decodeWord(plain.words[3]), 100.0f);
    EXPECT_TRUE(diet::isNoDataWord(plain.words[4]));  // not the partial 6 / 2
    EXPECT_FLOAT_EQ(diet::decodeWord(typed.words[4]), 3.0f);
    EXPECT_TRUE(tools::checkDataDirectory(dir.path()).empty());
}

TEST(FoodFromRecipe, WithoutARecipeTheEditorSaysSo) {
    test::TempDataDir dir;
    std::filesystem::remove_all(dir.file("diets"));
    HeadlessResult r = runKeys("6R", test::RunSpec(dir.path()));
    EXPECT_NE(rowText(r.screen, 12).find("There is no stored recipe."), std::string::npos);
}

}  // namespace
}  // namespace dietrix
