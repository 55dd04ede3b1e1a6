// R) of the food data base editor: a food made from a stored recipe, one serving of it, with the
// values that a food of the recipe lacks kept as no data and marked.
#include "dbedit/from_recipe.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "dbedit/food_base.h"
#include "diet/data/categories.h"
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
    const dbedit::OpenFoodBase base = dbedit::openFoodBase(dir.path());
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

// The recipe's own part of the base: the same index and the same household measures of its foods
// as the whole base loaded by the diet program, and no measures of the other foods.
TEST(FoodFromRecipe, ItsFoodsHaveTheMeasuresOfTheWholeBase) {
    test::TempDataDir dir;
    const diet::FoodDataBase whole = diet::loadFoodDataBase(dir.path());
    ASSERT_GT(whole.measures.size(), 3u);
    // The first food with measures, one with several, and the last: lines far apart in the file.
    std::vector<int> items = {whole.measures.front().item, whole.measures.back().item};
    for (size_t k = 1; k < whole.measures.size(); ++k) {
        if (whole.measures[k].item == whole.measures[k - 1].item) {
            items.push_back(whole.measures[k].item);
            break;
        }
    }
    ASSERT_EQ(items.size(), 3u);
    diet::StoredDiet recipe;
    for (int item : items) {
        diet::StoredFood f;
        f.itemNumber = item;
        recipe.foods.push_back(f);
    }
    const diet::FoodDataBase own = dbedit::recipeFoodBase(dir.path(), recipe);
    EXPECT_EQ(own.index.items, whole.index.items);
    ASSERT_NE(own.foodFile, nullptr);
    EXPECT_EQ(own.foodFile->readRaw(1), whole.foodFile->readRaw(1));
    for (int item : items) {
        const auto a = diet::householdMeasures(whole, item);
        const auto b = diet::householdMeasures(own, item);
        ASSERT_EQ(a.size(), b.size()) << item;
        ASSERT_FALSE(a.empty()) << item;
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(a[k].name, b[k].name) << item;
            EXPECT_EQ(a[k].gramsPerUnit, b[k].gramsPerUnit) << item;
        }
    }
    size_t kept = 0;
    for (const diet::FoodMeasure& m : whole.measures) {
        kept += std::count(items.begin(), items.end(), m.item) > 0 ? 1 : 0;
    }
    EXPECT_EQ(own.measures.size(), kept);
}

TEST(FoodFromRecipe, MeasuresOfOtherFoodsAreSkippedButTheLinesKeepTheirNumbers) {
    const std::string text =
        "# dietrix measures 1\n# a comment\n5\t1\t10\tcup\n50\t1\t20\tslice\n7\tbad\n"
        "12\t2\t30\tpiece\n5\t1\t5\tspoon";
    struct Case {
        std::vector<int> items;
        const char* expected;
    } cases[] = {
        {{5, 12}, "# dietrix measures 1\n\n5\t1\t10\tcup\n\n\n12\t2\t30\tpiece\n5\t1\t5\tspoon"},
        {{5, 5}, "# dietrix measures 1\n\n5\t1\t10\tcup\n\n\n\n5\t1\t5\tspoon"},
        {{50}, "# dietrix measures 1\n\n\n50\t1\t20\tslice\n"},
        {{8}, "# dietrix measures 1\n"},
        {{}, "# dietrix measures 1\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dbedit::measuresOfItems(text, c.items), c.expected) << c.items.size();
    }
    // An item number written with zeros before it is still that item's.
    EXPECT_EQ(dbedit::measuresOfItems("# h\n05\t1\t10\tcup\n5\t1\t2\tx\n6\t1\t1\ty\n", {5}),
              "# h\n05\t1\t10\tcup\n5\t1\t2\tx\n");
    // Item 50 is not item 5; the bad line of another food is no fault of this recipe.
    EXPECT_EQ(diet::parseMeasures(dbedit::measuresOfItems(text, {5}), "measures").size(), 2u);
    try {
        diet::parseMeasures(dbedit::measuresOfItems(text, {7}), "measures");
        ADD_FAILURE() << "a bad line of the recipe's food was taken";
    } catch (const DataFileError& e) {
        EXPECT_NE(std::string(e.what()).find("line 5"), std::string::npos) << e.what();
    }
    // Another first line is still refused.
    EXPECT_THROW(diet::parseMeasures(dbedit::measuresOfItems("5\t1\t10\tcup\n", {5}), "m"),
                 DataFileError);
}

}  // namespace
}  // namespace dietrix
