// The tour file and the synthetic data base.
#include "bench/tour.h"

#include <gtest/gtest.h>

#include <fstream>

#include "bench/synthetic_data.h"
#include "diet/data/categories.h"
#include "diet/data/food_decode.h"
#include "diet/data/food_texts.h"
#include "diet/data/record_file.h"

namespace dietrix::bench {
namespace {

namespace fs = std::filesystem;

fs::path writeTour(const ScratchDir& dir, const std::string& text) {
    const fs::path file = dir.path() / "tour.keys";
    std::ofstream(file) << text;
    return file;
}

TEST(Tour, StepsKeysAndWhatTheyShow) {
    ScratchDir dir("tour-test");
    const Tour t = loadTour(writeTour(dir,
                                      "# comment\n\nmenu: 1<Enter>\n  shows: Main Menu\n"
                                      "list: <Down><<x\n"));
    ASSERT_EQ(t.steps.size(), 2u);
    EXPECT_EQ(t.steps[0].shows, "Main Menu");
    EXPECT_EQ(t.steps[1].shows, "");
    EXPECT_EQ(t.keyCount(), 5);  // 1, Enter, Down, <, x
    EXPECT_EQ(t.keyStep, (std::vector<int>{0, 0, 1, 1, 1}));
    EXPECT_EQ(t.screens, (std::vector<std::string>{"menu", "list"}));
}

TEST(Tour, AWrongLineIsNamed) {
    ScratchDir dir("tour-test");
    const char* bad[] = {"menu 1\n", "menu: <Nope>\n", "  shows: X\nmenu: 1\n"};
    for (const char* text : bad) {
        try {
            loadTour(writeTour(dir, text));
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 1"), std::string::npos) << e.what();
        }
    }
}

TEST(SyntheticData, FillsTheItemRangeWithReadableFoods) {
    ScratchDir dir("synthetic-test");
    const fs::path demo = fs::path(DIETRIX_BUILD_DIR) / "demo";
    makeSyntheticDataDir(demo, dir.path(), kFullItemRange);
    EXPECT_TRUE(fs::exists(dir.path() / "nut$file.usr"));
    const diet::FoodDataBase db = diet::loadFoodDataBase(dir.path());
    ASSERT_EQ(db.index.count(), kFullItemRange);
    EXPECT_EQ(db.index.items.front(), 0);
    EXPECT_EQ(db.index.items.back(), 2025);
    for (int category = 0; category < diet::kCategories; ++category) {
        EXPECT_GT(db.categories.foodCounts[category], 0) << category;
    }
    diet::RecordFile file(dir.path(), diet::kFoodFileName);
    EXPECT_EQ(file.recordCount(), kFullItemRange);
    const diet::DecodedFood f = diet::decodeFood(file.readFood(1000), 999);
    EXPECT_GT(f.portionWeight(), 0);
    EXPECT_TRUE(fs::exists(dir.path() / "descriptions"));
    EXPECT_EQ(diet::loadDescriptions(dir.path()).size(), static_cast<size_t>(kFullItemRange));
    EXPECT_THROW(makeSyntheticDataDir(demo, dir.path(), kLargestDataBase + 1),
                 std::invalid_argument);
}

}  // namespace
}  // namespace dietrix::bench
