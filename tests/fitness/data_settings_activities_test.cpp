#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/errors.h"
#include "fitness/data/activities.h"
#include "fitness/data/settings.h"

namespace dietrix::fitness {
namespace {

TEST(Settings, FiveNumbersByCommasOrLineEnds) {
    Settings s = parseSettings("3500,3500\n1, 2\n3\n");
    EXPECT_EQ(s.kcalPerPoundLost(), 3500);
    EXPECT_EQ(s.kcalPerPoundGained(), 3500);
    EXPECT_EQ(s.values[4], 3);
}

TEST(Settings, FewerThanFiveIsAnErrorNamingTheFile) {
    try {
        parseSettings("3500,3500,1");
        FAIL() << "accepted three numbers";
    } catch (const DataFileError& e) {
        EXPECT_STREQ(e.what(), "trimsets: 5 items expected, 3 found");
    }
}

TEST(Settings, SafeFloorsAreValuesSixAndSeven) {
    struct Case {
        const char* file;
        float women, men;
    } cases[] = {
        {"3500,3500,0,0,0\n", 1200, 1500},  // five values: the defaults
        {"3500,3500,0,0,0,1300,1600\n", 1300, 1600},
        {"3500,3500,0,0,0,1300\n", 1200, 1500},       // one floor alone is not a pair
        {"3500,3500,0,0,0,0,9000\n", 1200, 1500},     // out of range: the defaults
        {"3500,3500,0,0,0,800,2500,7\n", 800, 2500},  // the range's ends
    };
    for (const Case& c : cases) {
        Settings s = parseSettings(c.file);
        EXPECT_EQ(s.floor(1), c.women) << c.file;
        EXPECT_EQ(s.floor(2), c.men) << c.file;
    }
}

TEST(Settings, WrittenTextReadsBackWithValuesThreeToFiveKept) {
    Settings s = parseSettings("3000,3600,7.50,0,-2.333333333\n");
    s.floorMen = 1700;
    EXPECT_EQ(settingsText(s), "3000\n3600\n7.50\n0\n-2.333333333\n1200\n1700\n");
    Settings back = parseSettings(settingsText(s));
    EXPECT_EQ(back.values, s.values);
    EXPECT_EQ(back.floorWomen, 1200);
    EXPECT_EQ(back.floorMen, 1700);
}

TEST(Activities, CountThenNameAndMetPairs) {
    ActivityTable t = parseActivities("3\n\"Walking, brisk\",4.5\nSwimming,8\nSitting,1\n");
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t.entries[0].name, "Walking, brisk");
    EXPECT_EQ(t.entries[0].met, 4.5f);
    EXPECT_EQ(t.entries[2].name, "Sitting");
    EXPECT_EQ(t.selectedCount, 0);
    EXPECT_EQ(parseActivities("0").size(), 0);
}

TEST(Activities, BadCountsAreErrors) {
    for (const char* content : {"3\nA,1\nB,2\n", "201\n", "-1\n", ""}) {
        EXPECT_THROW(parseActivities(content), DataFileError) << content;
    }
}

TEST(Activities, SelectionCountFollowsTheFlags) {
    ActivityTable t = parseActivities("4,A,1,B,2,C,3,D,4");
    t.toggle(2);
    t.toggle(4);
    EXPECT_EQ(t.selectedCount, 2);
    EXPECT_EQ(t.selectedList(), (std::vector<int>{2, 4}));
    for (int i = 1; i <= 4; ++i) t.toggle(i);  // all of a page, twice, returns to the start
    for (int i = 1; i <= 4; ++i) t.toggle(i);
    EXPECT_EQ(t.selectedList(), (std::vector<int>{2, 4}));
    t.selectAll();
    EXPECT_EQ(t.selectedCount, 4);
    t.clearSelections();
    EXPECT_EQ(t.selectedCount, 0);
    EXPECT_TRUE(t.selectedList().empty());
}

TEST(Activities, KcalPerHourAtTheClientsWeight) {
    struct Case {
        float pounds, kg, met;
        long kcal;
        const char* title;
    } cases[] = {
        {0, 0, 6, 408, "Kcals/Hour for Body Weight of 150 Lbs"},
        {180, 180 * 0.453515f, 3.5f, 285, "Kcals/Hour for Body Weight of 180 Lbs"},
        {150, 150 * 0.453515f, 6, 408, "Kcals/Hour for Body Weight of 150 Lbs"},
    };
    for (const Case& c : cases) {
        RateWeight r = rateWeight(c.pounds, c.kg);
        EXPECT_EQ(kcalPerHour(c.met, r), c.kcal) << c.pounds;
        EXPECT_EQ(rateTitle(r), c.title);
    }
}

}  // namespace
}  // namespace dietrix::fitness

#include "fitness/data/saved_selections.h"

namespace dietrix::fitness {
namespace {

// The shipped activities: seventy, each within the editor's limits, and a few of the rates
// that came from the current compendium where the earlier figure differed.
TEST(ShippedActivities, SeventyWithinTheLimitsAndCurrentRates) {
    ActivityTable t = readActivities(std::filesystem::path(DIETRIX_BUILD_DIR) / "demo");
    ASSERT_EQ(t.size(), 70);
    for (const Activity& a : t.entries) {
        EXPECT_FALSE(a.name.empty());
        EXPECT_LE(a.name.size(), 25u) << a.name;
        EXPECT_GE(a.met, 0.5f) << a.name;
        EXPECT_LE(a.met, 25.0f) << a.name;
    }
    struct Rate {
        const char* name;
        float met;
    } rates[] = {
        {"Weight training, circuit", 7.5f},  // its own circuit entry, not resistance training
        {"Food shopping", 3.3f},
        {"Sweeping outside", 3.0f},
        {"Raking lawn or leaves", 4.0f},
        {"Stair-treadmill", 9.3f},
        {"Aerobics, low impact", 4.8f},
        {"Aerobics, high impact", 8.0f},
        {"Yoga, Hatha", 2.3f},
        {"Pilates", 2.8f},
        {"Running 8 mph", 12.0f},
        {"Sleeping", 1.0f},
    };
    for (const Rate& r : rates) {
        auto it = std::find_if(t.entries.begin(), t.entries.end(),
                               [&](const Activity& a) { return a.name == r.name; });
        ASSERT_NE(it, t.entries.end()) << r.name;
        EXPECT_FLOAT_EQ(it->met, r.met) << r.name;
    }
}

TEST(SavedSelections, LinesOfNumberTabName) {
    SavedSelections s = parseSelections("# comment\n2\tSwimming\n\n1\tRunning, 6 mph\r\n2\tYoga\n");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1], std::vector<std::string>{"Running, 6 mph"});
    EXPECT_EQ(s[2], (std::vector<std::string>{"Swimming", "Yoga"}));
    EXPECT_EQ(parseSelections(selectionsText(s)), s);
    struct Case {
        const char* content;
        const char* error;
    } cases[] = {
        {"1 Swimming\n", "trimacts: line 1: no tab after the client number"},
        {"#\n0\tSwimming\n", "trimacts: line 2: the client number must be 1 to 32767"},
        {"32768\tSwimming\n", "trimacts: line 1: the client number must be 1 to 32767"},
        {"x\tSwimming\n", "trimacts: line 1: the client number must be 1 to 32767"},
        {"1\t\n", "trimacts: line 1: no activity name"},
        {"1\tA\rB\n", "trimacts: line 1: a carriage return inside the name"},
    };
    for (const Case& c : cases) {
        try {
            parseSelections(c.content);
            ADD_FAILURE() << "accepted " << c.content;
        } catch (const DataFileError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // A name that cannot be written one a line is left out.
    EXPECT_EQ(selectionsText({{1, {"A\nB", "C"}}}).substr(77), "1\tC\n");
}

}  // namespace
}  // namespace dietrix::fitness
