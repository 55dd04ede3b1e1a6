#include <gtest/gtest.h>

#include "launcher/config_files.h"
#include "sort/listing_lines.h"
#include "sort/sort_table.h"
#include "tests/support/headless_run.h"

namespace dietrix::sort {
namespace {

class SortListing : public ::testing::Test {
  protected:
    void SetUp() override { launcher::loadConfiguration(area, test::demoDir(), false); }

    FoodValues food(int item, const char* name) {
        FoodValues f;
        f.itemNumber = f.reference = item;
        f.name = name;
        f.name.resize(26, ' ');
        f.portionText = "SERVING       ";
        f.values.fill(0);
        return f;
    }

    CommonArea area;
};

TEST_F(SortListing, RatioOptionsNameTheEnergySharesAndTheConfiguredRatios) {
    std::vector<RatioOption> o = ratioOptions(area.tier1, area.tier2);
    ASSERT_EQ(o.size(), 7u);
    EXPECT_EQ(o[0].text, "Protein (Kcal):Energy");
    EXPECT_EQ(o[3].text, "Alcohol (Kcal):Energy");
    EXPECT_EQ(o[3].factor, 7);
    EXPECT_EQ(o[4].text, "Calcium:Phosphorus");
    EXPECT_EQ(o[4].numerator, 14);
    EXPECT_EQ(o[4].denominator, 15);
    EXPECT_EQ(o[4].factor, 1);
}

TEST_F(SortListing, RatioKeyMarksMissingAndNotMeaningful) {
    struct Case {
        double b, a, key;
    } cases[] = {{-1, -1, -1}, {-4, 0, 0}, {40, 0, 0}, {0, 200, 0}, {40, -1, 0}, {40, 200, 0.2}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ratioKey(c.b, c.a), c.key) << c.b << "/" << c.a;
}

TEST_F(SortListing, RatioLineShowsNotMeaningfulAndMissing) {
    SortChoice c;
    c.mode = SortMode::Ratio;
    c.numerator = 4;
    c.denominator = 3;
    c.factor = 4;
    c.energyShare = true;
    const std::string start = "        12    FOOD B                      ";

    FoodValues noEnergy = food(12, "FOOD B");
    noEnergy.values[4] = 10;
    SortEntry e = sortEntry(noEnergy, c, 0.1);
    EXPECT_EQ(sortListingLine(noEnergy, e, c, Scope::DataBase, area.tier1, {}),
              start + "40.000" + "    " + " 0.000" + "       " + " " + "   N/M");

    FoodValues unknown = food(12, "FOOD B");
    unknown.values[3] = unknown.values[4] = -1;
    e = sortEntry(unknown, c, 0.1);
    EXPECT_EQ(sortListingLine(unknown, e, c, Scope::DataBase, area.tier1, {}),
              start + "   -  " + "    " + "   -  " + "       " + " " + "   -  ");

    FoodValues known = food(12, "FOOD B");
    known.values[3] = 200;
    known.values[4] = 10;
    e = sortEntry(known, c, 0.1);
    EXPECT_EQ(sortListingLine(known, e, c, Scope::DataBase, area.tier1, {}),
              start + "40.000" + "    " + "   200" + "       " + " " + " 0.200:1");
}

TEST_F(SortListing, RatioHeadingPutsTheMembersAtColumns52And66) {
    SortChoice c;
    c.mode = SortMode::Ratio;
    c.numerator = 4;
    c.denominator = 3;
    c.energyShare = true;
    std::string h = sortColumnHeading(c, area.tier1);
    EXPECT_EQ(h, std::string(kFoodColumns) + "Prot-kc   Kcal-kc       Prot:Kcal");
    EXPECT_EQ(h.find("Kcal-kc"), 51u);
    EXPECT_EQ(h.find("Prot:Kcal"), 65u);

    c.numerator = 14;
    c.denominator = 15;
    c.energyShare = false;
    EXPECT_EQ(sortColumnHeading(c, area.tier1).substr(41), "Ca-mg     P-mg          Ca:P");
}

TEST_F(SortListing, NutrientLineWithTheShareOfTheDietTotal) {
    SortChoice c;
    c.mode = SortMode::Nutrient;
    c.slot = 4;
    c.label = "Protein";
    EXPECT_EQ(sortColumnHeading(c, area.tier1),
              std::string(kFoodColumns) + kServingColumns + "   Protein");

    diet::Diet d;
    d.totals[4] = 8;
    FoodValues f = food(11, "FOOD A");
    f.mealLetter = 'L';
    f.serving = 2;
    f.portionText = "SERVINGS      ";
    f.values[4] = 6;
    SortEntry e = sortEntry(f, c, 0.1);
    const std::string line = sortListingLine(f, e, c, Scope::Diet, area.tier1, d);
    EXPECT_EQ(line,
              "        11 L  FOOD A                       2.000  SERVINGS       6.000 g (75%)");

    // Outside the diet there is no share column.
    EXPECT_EQ(sortListingLine(f, e, c, Scope::DataBase, area.tier1, d),
              "        11 L  FOOD A                       2.000  SERVINGS       6.000 g");
}

TEST_F(SortListing, ShareIsZeroForNothingOfNothingAndADashForMissing) {
    struct Case {
        double key, total;
        const char* share;
    } cases[] = {{6, 8, "75"}, {1, 3, "33"}, {1, 8, "13"}, {8, 8, "100"},
                 {0, 0, "0"},  {-1, 8, "-"}, {-1, 0, "-"}, {2, 0, "-"}};
    for (const Case& c : cases) EXPECT_EQ(sharePercent(c.key, c.total), c.share);
}

TEST_F(SortListing, ExchangeLineRoundsToTenths) {
    SortChoice c;
    c.mode = SortMode::Exchange;
    c.group = 2;
    FoodValues f = food(7, "FOOD G");
    f.exchange = {0, 0.140625f, 0, 0, 0, 0};
    SortEntry e = sortEntry(f, c, 0.1);
    EXPECT_NEAR(e.key, 0.1, 1e-9);
    EXPECT_EQ(sortListingLine(f, e, c, Scope::Category, area.tier1, {}).substr(42),
              " 1.000  SERVING          0.1 ");
    f.exchange[1] = 0;
    e = sortEntry(f, c, 0.1);
    EXPECT_EQ(sortListingLine(f, e, c, Scope::Category, area.tier1, {}).substr(64), "       ");
}

}  // namespace
}  // namespace dietrix::sort
