// Unit lists, the unit chooser, grams per unit and the normalisation of portions.
#include <gtest/gtest.h>

#include "diet/data/portion_normalise.h"
#include "diet/data/unit_chooser.h"
#include "diet/data/units.h"

namespace dietrix::diet {
namespace {

std::vector<std::string> portionNames() {
    std::vector<std::string> names = {"1 SERVING", "1 ITEM",    "1 SLICE", "1 PIECE",
                                      "1 TSP",     "1 TBSP",    "1 FL OZ", "1 CUP",
                                      "1 QUART",   "1 GALLON",  "1 OUNCE", "1 LITER",
                                      "1 100GRAM", "1 100MILL", "1 POUND", "1 KILO"};
    names.resize(21);
    return names;
}

TEST(UnitList, OffersTheUnitsThatFitThePortion) {
    struct Case {
        EntriesBasis basis;
        int code;
        int size;
        int defaultPosition;
        const char* last;
    };
    const Case cases[] = {
        {EntriesBasis::DietAnalysis, 10, 5, 2, "KILO"},
        {EntriesBasis::DietAnalysis, 12, 5, 3, "KILO"},
        {EntriesBasis::DietAnalysis, 14, 5, 4, "KILO"},
        {EntriesBasis::DietAnalysis, 15, 5, 5, "KILO"},
        {EntriesBasis::DietAnalysis, 0, 6, 6, "SERVING"},
        {EntriesBasis::DietAnalysis, 2, 6, 6, "SLICE"},
        {EntriesBasis::DietAnalysis, 4, 14, 7, "GALLON"},
        {EntriesBasis::DietAnalysis, 5, 14, 8, "GALLON"},
        {EntriesBasis::DietAnalysis, 6, 14, 9, "GALLON"},
        {EntriesBasis::DietAnalysis, 7, 14, 11, "GALLON"},
        {EntriesBasis::DietAnalysis, 8, 14, 12, "GALLON"},
        {EntriesBasis::DietAnalysis, 9, 14, 14, "GALLON"},
        {EntriesBasis::DietAnalysis, 11, 14, 13, "GALLON"},
        {EntriesBasis::DietAnalysis, 13, 14, 10, "GALLON"},
        {EntriesBasis::NotChosen, 7, 14, 11, "GALLON"},
        {EntriesBasis::FoodFrequency, 7, 3, 1, "MONTH"},
        {EntriesBasis::FoodFrequency, 2, 3, 1, "MONTH"},
    };
    for (const Case& c : cases) {
        UnitList list = buildUnitList(c.basis, c.code, portionNames());
        ASSERT_EQ(list.size(), c.size) << c.code;
        EXPECT_EQ(list.defaultPosition, c.defaultPosition) << c.code;
        EXPECT_EQ(list.names.back(), c.last) << c.code;
    }
    // The default of a volume or weight portion is the portion's own unit.
    for (int code = 4; code <= 15; ++code) {
        UnitList list = buildUnitList(EntriesBasis::DietAnalysis, code, portionNames());
        EXPECT_EQ(list.name(list.defaultPosition), portionNames()[code].substr(2)) << code;
    }
}

TEST(GramsPerUnit, WalksTheVolumeChainAndAppliesTheHundredRule) {
    const float kGallonInTsp = 3.78537f * 1.0567f * 4 * 2.36586f * 3.3815f * 2 * 3;
    ASSERT_NEAR(kGallonInTsp, 768, 0.1);
    struct Case {
        EntriesBasis basis;
        int code;
        float weight;
        int position;
        float amount;
        float grams;
        float amountKept;
        const char* text;
        float scale;
    };
    const EntriesBasis da = EntriesBasis::DietAnalysis;
    const Case cases[] = {
        // A cup of 240 g: a TBSP is a 16th of it.
        {da, 7, 240, 8, 16, 240 / 2.36586f / 3.3815f / 2, 16, "TBSPS", 1.0f},
        {da, 7, 240, 11, 1, 240, 1, "CUP", 1},
        // 100 ml of 100 g: a liter weighs about ten times as much.
        {da, 13, 100, 13, 1, 100 * 2.36586f * 4 * 1.0567f, 1, "LITER", 10.0f},
        // A gallon holds about 768 teaspoons.
        {da, 9, 3840, 7, 1, 3840 / kGallonInTsp, 1, "TSP", 1 / kGallonInTsp},
        {da, 4, 4.92878f, 6, 10, 1, 10, "MILLILITERS", 2.02890f},
        // 3 x 100GRAM are kept as 300 GRAMS of 1 g each.
        {da, 12, 100, 3, 3, 1, 300, "GRAMS", 3},
        {da, 12, 100, 3, 0.5f, 1, 50, "GRAMS", 0.5f},
        {da, 13, 100, 10, 2, 1, 200, "MILLILITERS", 2},
        {da, 10, 28.35f, 2, 1, 28.35f, 1, "OUNCE", 1},
        {da, 10, 28.35f, 4, 2, 453.6f, 2, "POUNDS", 32},
        {da, 2, 30, 6, 3, 30, 3, "SLICES", 3},
        {da, 2, 30, 1, 45, 1, 45, "GRAMS", 1.5f},
        // Food frequency: 14 servings per week are 2 a day.
        {EntriesBasis::FoodFrequency, 0, 50, 2, 14, 50 / 7.0f, 14, "WEEKS", 2},
        {EntriesBasis::FoodFrequency, 0, 50, 3, 1, 50 / 30.0f, 1, "MONTH", 1 / 30.0f},
        {EntriesBasis::FoodFrequency, 0, 50, 1, 1, 50, 1, "DAY", 1},
    };
    for (const Case& c : cases) {
        UnitList list = buildUnitList(c.basis, c.code, portionNames());
        PortionChoice p = choosePortion(c.basis, list, c.position, c.code, c.weight, c.amount);
        std::string where = std::string(c.text) + " of code " + std::to_string(c.code);
        EXPECT_NEAR(p.gramsPerUnit, c.grams, c.grams * 1e-5) << where;
        EXPECT_FLOAT_EQ(p.amount, c.amountKept) << where;
        EXPECT_EQ(p.portionText, paddedPortionText(c.text)) << where;
        EXPECT_NEAR(p.scaleFactor, c.scale, c.scale * 1e-4) << where;
    }
}

TEST(GramsPerUnit, PortionTextIsPaddedTo14) {
    EXPECT_EQ(paddedPortionText("CUPS"), "CUPS          ");
    EXPECT_EQ(paddedPortionText("A VERY LONG UNIT NAME"), "A VERY LONG UN");
}

TEST(AmountPrompt, NamesTheUnit) {
    EXPECT_EQ(amountPromptText(EntriesBasis::FoodFrequency, portionWord("1 SERVING"), "DAY"),
              "SERVINGS per DAY");
    EXPECT_EQ(amountPromptText(EntriesBasis::DietAnalysis, "", "CUP"), "CUPS");
    EXPECT_EQ(portionWord("1 SLICE   "), "SLICE");
    EXPECT_EQ(portionWord("1"), "");
}

TEST(UnitChooser, ArrowsMoveAndWrap) {
    UnitList volume = buildUnitList(EntriesBasis::DietAnalysis, 7, portionNames());
    UnitList count = buildUnitList(EntriesBasis::DietAnalysis, 2, portionNames());
    struct Case {
        const UnitList* list;
        int from;
        ChooserKey key;
        int to;
    };
    const Case cases[] = {
        {&volume, 14, ChooserKey::Right, 1}, {&volume, 1, ChooserKey::Left, 14},
        {&volume, 3, ChooserKey::Down, 10},  {&volume, 7, ChooserKey::Up, 14},
        {&volume, 8, ChooserKey::Up, 1},     {&volume, 14, ChooserKey::Down, 7},
        {&count, 6, ChooserKey::Right, 1},   {&count, 1, ChooserKey::Left, 6},
        {&count, 3, ChooserKey::Up, 3},      {&count, 3, ChooserKey::Down, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moveUnitSelection(*c.list, c.from, c.key), c.to) << c.from;
    }
}

TEST(UnitChooser, ShowsTheSelectionWhereItsNameStands) {
    UnitList volume = buildUnitList(EntriesBasis::DietAnalysis, 7, portionNames());
    for (int row = 23; row <= 25; ++row) {
        EXPECT_EQ(volumeChooserRow(row).text.size(), 80u) << row;
    }
    struct Case {
        int position, row, column;
    };
    const Case cases[] = {{1, 24, 21}, {3, 24, 37},  {6, 24, 61},  {7, 24, 72},
                          {8, 25, 21}, {10, 25, 37}, {13, 25, 61}, {14, 25, 72}};
    for (const Case& c : cases) {
        ChooserText t = selectedUnitText(volume, c.position);
        EXPECT_EQ(t.row, c.row) << c.position;
        EXPECT_EQ(t.column, c.column) << c.position;
        EXPECT_EQ(t.text, volume.name(c.position));
    }

    UnitList count = buildUnitList(EntriesBasis::DietAnalysis, 2, portionNames());
    ChooserText line = shortChooserLine(count);
    EXPECT_EQ(line.text, " [\x1b\x1a] GRAM OUNCE 100GRAM POUND KILO SLICE");
    EXPECT_EQ(selectedUnitText(count, 1).column, 8);
    EXPECT_EQ(selectedUnitText(count, 6).column, 38);
    EXPECT_EQ(selectedUnitText(count, 6).row, 24);
}

// A food's household measures come after the standard units: the arrows reach them by wrapping
// past either end, a count portion of a measure's weight opens on that measure, and a measure
// weighs what the food table says of it.
TEST(HouseholdMeasures, FollowTheStandardUnits) {
    const std::vector<HouseholdMeasure> banana = {{"cup, mashed", 225, ""},
                                                  {"medium (7\" to 7-7/8\" long)", 118, ""},
                                                  {"NLEA serving", 126, ""}};
    UnitList count = buildUnitList(EntriesBasis::DietAnalysis, 1, portionNames());
    addHouseholdMeasures(count, 1, 118, banana);
    ASSERT_EQ(count.size(), 9);
    EXPECT_EQ(count.defaultPosition, 8);  // "medium", of the portion's 118 g
    EXPECT_EQ(count.name(8), "MEDIUM");
    EXPECT_EQ(count.name(9), "SERVING");
    EXPECT_EQ(count.name(7), "CUP MASHED");  // not the CUP of the standard units

    UnitList volume = buildUnitList(EntriesBasis::DietAnalysis, 7, portionNames());
    addHouseholdMeasures(volume, 7, 225, banana);
    EXPECT_EQ(volume.defaultPosition, 11);  // a volume portion keeps its own unit
    struct Case {
        const UnitList* list;
        int from;
        ChooserKey key;
        int to;
    };
    const Case cases[] = {
        {&volume, 14, ChooserKey::Right, 15}, {&volume, 17, ChooserKey::Right, 1},
        {&volume, 1, ChooserKey::Left, 17},   {&volume, 16, ChooserKey::Up, 16},
        {&volume, 16, ChooserKey::Down, 16},  {&count, 6, ChooserKey::Right, 7},
        {&count, 9, ChooserKey::Right, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moveUnitSelection(*c.list, c.from, c.key), c.to) << c.from;
    }

    // Two mediums weigh 236 g; against the portion of 225 g (a cup) that is 236 / 225 of it.
    PortionChoice two = choosePortion(EntriesBasis::DietAnalysis, volume, 16, 7, 225, 2);
    EXPECT_FLOAT_EQ(two.gramsPerUnit, 118);
    EXPECT_EQ(two.portionText, "MEDIUMS       ");
    EXPECT_FLOAT_EQ(two.scaleFactor, 236.0f / 225);

    EXPECT_EQ(shortChooserLine(count).text,
              " [\x1b\x1a] GRAM OUNCE 100GRAM POUND KILO ITEM  + 3 household measures");
    EXPECT_EQ(measureChooserLine(count, 8).text,
              " [\x1b\x1a] Measure 2 of 3: 1 medium (7\" to 7-7/8\" long) = 118 g");
    ChooserText marked = selectedUnitText(count, 8);
    EXPECT_EQ(marked.text, "medium (7\" to 7-7/8\" long)");
    EXPECT_EQ(marked.column, 2 + 24);
}

TEST(HouseholdMeasures, TheWordKeptInTheDiet) {
    const std::pair<const char*, const char*> cases[] = {
        {"medium (7\" to 7-7/8\" long)", "MEDIUM"},
        {"NLEA serving", "SERVING"},
        // A word that names a standard unit takes the next one too.
        {"cup, chopped", "CUP CHOPPED"},
        {"fl oz", "FL OZ"},
        {"extra large (9\" or longer)", "EXTRA"},
        {"slice, large (4-1/2\" x 2-1/2\")", "SLICE LARGE"},
        {"(1/2)", "MEASURE"},
    };
    for (auto [name, word] : cases) EXPECT_EQ(measureUnitWord(name), word) << name;
}

TEST(Normalise, RewritesAmountsIntoReadableSizes) {
    struct Case {
        float amount;
        const char* text;
        float grams;
        float wantAmount;
        const char* wantText;
    };
    const Case cases[] = {
        // Volumes climb the chain...
        {20, "CUPS", 4800, 1.25f, "GALLONS"},  // 2 CUPS multiplied by 10
        {8, "QUARTS", 7600, 2, "GALLONS"},
        {20, "TBSPS", 300, 1.25f, "CUPS"},
        {6, "TEASPOONS", 30, 1, "FL OZ"},
        {12, "TABLESPOONS", 180, 6, "FL OZS"},  // stops at 100MILL, which goes back to FL OZ
        // ... or descend it.
        {0.1f, "GALLON", 380, 1.6f, "CUPS"},
        {0.2f, "TBSP", 3, 0.6f, "TSP"},
        // Metric volumes.
        {5000, "MILLILITERS", 5000, 5, "LITERS"},
        {2000, "ML", 2000, 2, "LITERS"},
        {0.2f, "LITER", 200, 200, "MILLILITERS"},
        {0.1f, "100MILL", 10, 10, "MILLILITERS"},
        // Weights and counts follow the gram weight.
        {2000, "GRAMS", 2000, 2, "KILOS"},
        {3000, "GRAMS", 3000, 3, "KILOS"},  // 300 GRAMS multiplied by 10
        {300, "GRAMS", 300, 300, "GRAMS"},
        {0.2f, "KILO", 200, 200, "GRAMS"},
        {0.125f, "SLICE", 20, 20, "GRAMS"},  // 0.5 SLICE divided by 4
        {0.125f, "SLICE", 100, 3.52734f, "OUNCES"},
        {0.125f, "SLICE", 500, 1.102295f, "POUNDS"},
        {30, "OUNCES", 850.5f, 1.875f, "POUNDS"},
        // Between 0.25 and 4 only the plural changes.
        {2, "CUP", 480, 2, "CUPS"},
        {0.5f, "CUPS", 120, 0.5f, "CUPS"},
        {1, "SLICE", 30, 1, "SLICE"},
    };
    for (const Case& c : cases) {
        NormalisedPortion n = normalisePortion(c.amount, paddedPortionText(c.text), c.grams);
        std::string where = std::to_string(c.amount) + " " + c.text;
        EXPECT_FALSE(n.stop) << where;
        EXPECT_NEAR(n.amount, c.wantAmount, c.wantAmount * 1e-3) << where;
        EXPECT_EQ(n.portionText, paddedPortionText(c.wantText)) << where;
    }
}

TEST(Normalise, StopsAtAPortionTextWithASlash) {
    NormalisedPortion n = normalisePortion(20, paddedPortionText("1/2 CUPS"), 100);
    EXPECT_TRUE(n.stop);
    EXPECT_FLOAT_EQ(n.amount, 20);
    EXPECT_EQ(n.portionText, paddedPortionText("1/2 CUPS"));
}

}  // namespace
}  // namespace dietrix::diet
