// A diet for a client of the client files: the allowance set and energy the link gives, the
// link kept in a stored diet and dropped when the client file no longer holds that client, the
// choose client screen, the diet capacity setting, and several stored days combined into their
// average. All on a private copy of the demo data.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/settings_file.h"
#include "diet/client_link.h"
#include "diet/data/client_allowances.h"
#include "diet/data/stored_diet.h"
#include "diet/data/stored_diet_file.h"
#include "fitness/data/client_files.h"
#include "fitness/data/planned_intake.h"
#include "fitness/data/settings.h"
#include "tests/diet/diet_screen_fixture.h"

namespace dietrix::diet::testing {
namespace {

using test::rowText;

// A client whose plan asks for 400 kcal a day less than the maintenance of REE 1880 at an
// activity factor of 55 %: 2914 - 400 = 2514 kcal.
fitness::Client makeClient(int number, const std::string& name, const std::string& sex, int age) {
    fitness::Client c = fitness::newClient();
    c.number = number;
    std::vector<std::string> fields = {
        "10-01-90", name,  sex,  std::to_string(age), "64", "180", "160", "1880", "1750", "55",
        "2914",     "120", "400"};
    for (int k = 1; k <= fitness::kFieldCount; ++k) c.field(k) = fields[size_t(k - 1)];
    fitness::appendVisit(c, 180, "10-01-90");
    fitness::appendVisit(c, 175, "11-01-90");
    return c;
}

void store(const std::filesystem::path& dir, const fitness::Client& c) {
    fitness::saveClient(dir, c, fitness::ClientMode::Create);
}

DietState freshState(const std::filesystem::path& dir) {
    DietState st;
    loadFoodDataAndAllowances(st, dir);
    return st;
}

bool shows(const Screen& s, const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
        if (rowText(s, row).find(text) != std::string::npos) return true;
    }
    return false;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(ClientLink, SexAndAgeChooseTheLifeStageSetAndThePlanTheEnergy) {
    test::TempDataDir dir;
    struct Case {
        std::string sex;
        int age;
        std::string set;
    };
    const Case cases[] = {
        {"F", 35, "Woman 31-50 (DRI)"}, {"M", 75, "Man 71+ (DRI)"},
        {"M", 18, "Boy 14-18 (DRI)"},  // 18 is the last year of 14-18
        {"F", 19, "Woman 19-30 (DRI)"}, {"F", 99, "Woman 71+ (DRI)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex + std::to_string(c.age));
        const fitness::Client client = makeClient(4, "Jane Doe", c.sex, c.age);
        DietState st = freshState(dir.path());
        const std::vector<std::string> lines = linkDietToClient(st, dir.path(), client);
        EXPECT_EQ(trimRight(st.allowances.name), c.set);
        EXPECT_EQ(st.client, (ClientLink{4, "Jane Doe", "10-01-90"}));
        // The client's planned intake, with fat 35 % and saturated fat 10 % of it.
        EXPECT_EQ(st.allowances.values[kSlotEnergy], 2514);
        EXPECT_EQ(st.allowances.values[kSlotFat], 98);           // 2514 x 0.35 / 9 = 97.8
        EXPECT_EQ(st.allowances.values[kSlotSaturatedFat], 28);  // 2514 x 0.10 / 9 = 27.9
        // The other values are the set's own.
        const AllowanceSet set = readAllowanceSet(dir.path(), st.allowances.recordNumber);
        EXPECT_EQ(st.allowances.values[kSlotProtein], set.values[kSlotProtein]);
        EXPECT_EQ(joined(lines),
                  c.set + ": the client's sex and age\n2514 kcal: the client's planned intake\n");
    }
}

TEST(ClientLink, IncompleteClientDataKeepsWhatItCannotDecide) {
    test::TempDataDir dir;
    struct Case {
        int field;
        std::string value;
        const char* expected;  // the line that names the missing field
        bool setChosen;
    };
    const Case cases[] = {
        {10, "", "Energy not from the client: the client data lacks Activity Factor.", true},
        {8, "", "Energy not from the client: the client data lacks REE.", true},
        {3, "", "The allowance set stays: the client data lacks Sex.", false},
        {4, "", "The allowance set stays: the client data lacks Age.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        fitness::Client client = makeClient(2, "Ann Lee", "F", 35);
        client.field(c.field) = c.value;
        DietState st = freshState(dir.path());
        st.allowances.values[kSlotEnergy] = 1777;  // as the counsellor typed it
        const std::string before = st.allowances.name;
        const std::string lines = joined(linkDietToClient(st, dir.path(), client));
        EXPECT_NE(lines.find(c.expected), std::string::npos) << lines;
        EXPECT_EQ(st.allowances.name != before, c.setChosen);
        // The energy is the set's own; without a new set it stays as typed.
        const float energy =
            c.setChosen
                ? readAllowanceSet(dir.path(), st.allowances.recordNumber).values[kSlotEnergy]
                : 1777;
        if (c.field == 10 || c.field == 8) {
            EXPECT_EQ(st.allowances.values[kSlotEnergy], energy);
        }
        EXPECT_TRUE(st.client.linked());
    }
}

TEST(ClientLink, ThePlanIsHeldAtTheSafeFloor) {
    test::TempDataDir dir;
    fitness::Client client = makeClient(1, "Jo Small", "F", 40);
    client.field(8) = "1000";  // maintenance 1550: 400 less is below the floor of 1200
    DietState st = freshState(dir.path());
    const std::string lines = joined(linkDietToClient(st, dir.path(), client));
    EXPECT_EQ(st.allowances.values[kSlotEnergy], 1200);
    EXPECT_NE(lines.find("1200 kcal: the client's planned intake, held at the safe floor"),
              std::string::npos)
        << lines;
}

TEST(ClientLink, AStoredLinkHoldsOnlyWhileTheClientFileHoldsThatClient) {
    test::TempDataDir dir;
    store(dir.path(), makeClient(1, "Jane Doe", "F", 35));
    const ClientLink link{1, "Jane Doe", "10-01-90"};
    EXPECT_FALSE(staleLinkReason(link, dir.path()));
    EXPECT_FALSE(staleLinkReason(ClientLink{}, dir.path()));
    struct Case {
        ClientLink link;
        const char* reason;
    };
    const Case cases[] = {
        {{1, "Jane Roe", "10-01-90"}, "is now another client"},
        {{1, "Jane Doe", "10-02-90"}, "is now another client"},
        {{5, "Jane Doe", "10-01-90"}, "is no longer in the client files"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> why = staleLinkReason(c.link, dir.path());
        ASSERT_TRUE(why);
        EXPECT_NE(why->find(c.reason), std::string::npos) << *why;
    }
    // A client file that cannot be read links nothing.
    std::filesystem::remove(dir.file(fitness::kClientFile));
    std::filesystem::create_directory(dir.file(fitness::kClientFile));
    std::optional<std::string> why = staleLinkReason(link, dir.path());
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("cannot be read"), std::string::npos) << *why;
}

TEST(StoredDietClient, TheLinkIsKeptAndAVersionOneFileReadsUnlinked) {
    test::TempDataDir dir;
    DietState st = freshState(dir.path());
    st.client = {12, "Ann \x82lise", "03-01-26"};
    StoredDiet d = storedDietFromState(st, StoredKind::Diet, 1, "2026-03-01T10:00:00");
    const StoredDiet back = parseStoredDiet(serialiseStoredDiet(d));
    EXPECT_EQ(back.client, st.client);
    nlohmann::json doc = nlohmann::json::parse(serialiseStoredDiet(d));
    doc.erase("client");
    doc["version"] = 1;
    EXPECT_FALSE(parseStoredDiet(doc.dump()).client.linked());
}

// --- the screens ---------------------------------------------------------------------------

std::function<void(Session&)> withFoods(std::vector<int> items,
                                        std::function<void(DietState&)> more = nullptr) {
    return handedBack([items, more](Session& session, DietState& state) {
        for (int item : items) addFixtureFood(session, state, item);
        if (more) more(state);
    });
}

std::vector<int> demoItems(const std::filesystem::path& dir, size_t from, size_t n) {
    const FoodIndex index = loadFoodIndex(dir);
    std::vector<int> items;
    for (size_t k = from; k < index.items.size() && items.size() < n; ++k) {
        std::optional<DecodedFood> f = readFood(dir, index, index.items[k]);
        if (f && f->portionWeight() > 0) items.push_back(index.items[k]);
    }
    return items;
}

TEST(ChooseClientScreen, EnterLinksEscLeavesAndTheFirstEntryUnlinks) {
    test::TempDataDir dir;
    store(dir.path(), makeClient(1, "Bob Stone", "M", 75));
    store(dir.path(), makeClient(2, "Jane Doe", "F", 35));
    const std::vector<int> foods = demoItems(dir.path(), 0, 2);

    // Second client: the outcome, then the main screen names the client.
    DietRun run = runDiet("<Enter>t<Down><Down><Enter>", dir.path(), withFoods(foods));
    EXPECT_TRUE(shows(run.screen, "The diet is for client #2 Jane Doe."));
    EXPECT_TRUE(shows(run.screen, "Woman 31-50 (DRI): the client's sex and age"));
    EXPECT_TRUE(shows(run.screen, "2514 kcal: the client's planned intake"));
    EXPECT_EQ(stateOf(run).client.number, 2);

    run = runDiet("<Enter>t<Down><Enter><Enter>", dir.path(), withFoods(foods));
    EXPECT_NE(rowText(run.screen, 2).find("Client #1 Bob Stone"), std::string::npos);
    EXPECT_EQ(trimRight(stateOf(run).allowances.name), "Man 71+ (DRI)");

    // The list: number, name, sex, age and the latest weight.
    run = runDiet("<Enter>t", dir.path(), withFoods(foods));
    EXPECT_NE(rowText(run.screen, 8).find("1  Bob Stone"), std::string::npos);
    EXPECT_NE(rowText(run.screen, 8).find("M     75     175"), std::string::npos)
        << rowText(run.screen, 8);

    // Esc leaves the diet as it was; the first entry unlinks.
    auto linked = [](DietState& s) { s.client = {2, "Jane Doe", "10-01-90"}; };
    run = runDiet("<Enter>t<Up><Esc>", dir.path(), withFoods(foods, linked));
    EXPECT_EQ(stateOf(run).client.number, 2);
    run = runDiet("<Enter>t<Home><Enter>", dir.path(), withFoods(foods, linked));
    EXPECT_FALSE(stateOf(run).client.linked());
    EXPECT_EQ(rowText(run.screen, 2).find("Client"), std::string::npos);
}

TEST(ChooseClientScreen, UnreadableClientFilesGiveAMessageAndNoLink) {
    test::TempDataDir dir;
    std::filesystem::create_directory(dir.file(fitness::kClientFile));
    DietRun run = runDiet("<Enter>t", dir.path(), withFoods(demoItems(dir.path(), 0, 1)));
    EXPECT_TRUE(shows(run.screen, "Cannot read the client files"));
    EXPECT_FALSE(stateOf(run).client.linked());
    EXPECT_TRUE(std::filesystem::is_directory(dir.file(fitness::kClientFile)));
}

void storeDiet(const std::filesystem::path& dir, const std::string& name,
               const std::vector<int>& items, const ClientLink& client,
               const std::string& savedAt) {
    DietState st = freshState(dir);
    st.entriesBasis = EntriesBasis::DietAnalysis;
    // The foods as the food entry adds them, in their own portion.
    HeadlessTerminal terminal({}, nullptr, false);
    Options options;
    options.dataDir = dir;
    ProgramRegistry registry;
    Session session(terminal, options, registry);
    test::loadConfig(session, dir);
    for (int item : items) {
        std::optional<DecodedFood> food = readFood(dir, st.foods.index, item);
        UnitList list =
            buildUnitList(st.entriesBasis, food->portionCode, session.area.tier2.portionNames);
        PortionChoice portion = choosePortion(st.entriesBasis, list, list.defaultPosition,
                                              food->portionCode, food->portionWeight(), 1);
        ASSERT_EQ(addFood(st.diet, *food, portion, ' ', kMostDietFoods), DietError::None);
    }
    st.diet.name = name;
    st.client = client;
    StoredDiet d = storedDietFromState(st, StoredKind::Diet, 1, savedAt);
    writeStoredDiet(storedDietFile(dir, name).path, d, 0600);
}

TEST(LoadScreenClient, TheClientsDietsComeFirstAndAStaleLinkLoadsUnlinked) {
    test::TempDataDir dir;
    store(dir.path(), makeClient(3, "Jane Doe", "F", 35));
    const std::vector<int> items = demoItems(dir.path(), 0, 2);
    storeDiet(dir.path(), "Jane day 1", items, {3, "Jane Doe", "10-01-90"}, "2026-01-01T10:00:00");
    storeDiet(dir.path(), "Other", items, {}, "2026-02-01T10:00:00");
    storeDiet(dir.path(), "Old Jane", items, {3, "Jane Doe", "09-01-90"}, "2026-03-01T10:00:00");

    auto linked = [](DietState& s) { s.client = {3, "Jane Doe", "10-01-90"}; };
    DietRun run = runDiet("8", dir.path(), handedBack([&](Session&, DietState& s) { linked(s); }));
    EXPECT_NE(rowText(run.screen, 7).find("Jane day 1"), std::string::npos);
    EXPECT_NE(rowText(run.screen, 7).find("#3 Jane Doe"), std::string::npos);
    EXPECT_NE(rowText(run.screen, 8).find("Old Jane"), std::string::npos);  // newest otherwise
    EXPECT_NE(rowText(run.screen, 9).find("Other"), std::string::npos);
    EXPECT_NE(rowText(run.screen, 9).find("RDA: "), std::string::npos);

    // Loaded: the link holds. "Old Jane" names an earlier client of number 3.
    run = runDiet("8<End><Enter>", dir.path());
    EXPECT_EQ(stateOf(run).client, (ClientLink{3, "Jane Doe", "10-01-90"}));
    EXPECT_NE(rowText(run.screen, 2).find("Client #3 Jane Doe"), std::string::npos);
    run = runDiet("8<Enter>", dir.path());  // newest first: "Old Jane" is first
    EXPECT_TRUE(shows(run.screen, "is now another client; loaded for no client."));
    run = runDiet("8<Enter><Enter>", dir.path());
    EXPECT_FALSE(stateOf(run).client.linked());
    EXPECT_EQ(stateOf(run).diet.count, 2);
}

// --- the diet capacity ---------------------------------------------------------------------

TEST(DietCapacity, TheSettingIsTwentyUnlessAWholeNumberUpTo99IsGiven) {
    struct Case {
        const char* text;
        int capacity;
        bool message;
    };
    const Case cases[] = {
        {"", 20, false},
        {"diet-capacity = 60\n", 60, false},
        {"diet-capacity = 99\n", 99, false},
        {"diet-capacity = 100\n", 20, true},
        {"diet-capacity = 0\n", 20, true},
        {"diet-capacity = sixty\n", 20, true},
        {"diet-capacity = -5\n", 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InstallationSettings s = parseSettings(c.text);
        EXPECT_EQ(s.dietCapacity, c.capacity);
        EXPECT_EQ(s.messages.empty(), !c.message);
    }
}

void writeSettingsFile(const test::TempDataDir& dir, const std::string& text) {
    std::ofstream(dir.file(kSettingsFile)) << text;
}

// From the main menu: [2], diet analysis, then the foods by number with their own portion.
std::string enterByNumber(const std::vector<int>& items) {
    std::string keys = "22";
    for (int item : items) keys += std::to_string(item) + "<Enter><Enter>";
    return keys;
}

TEST(DietCapacity, TheFoodEntryTakesFoodsUpToTheSetting) {
    test::TempDataDir dir;
    std::filesystem::remove(dir.file(kSettingsFile));
    const std::vector<int> items = demoItems(dir.path(), 0, 21);
    ASSERT_EQ(items.size(), 21u);
    DietRun run = runDiet(enterByNumber(items), dir.path());
    EXPECT_EQ(stateOf(run).diet.count, 20);

    writeSettingsFile(dir, "diet-capacity = 21\n");
    run = runDiet(enterByNumber(items), dir.path());
    EXPECT_EQ(stateOf(run).diet.count, 21);
}

TEST(DietCapacity, AStoredDietOfMoreFoodsIsListedButNotLoaded) {
    test::TempDataDir dir;
    writeSettingsFile(dir, "diet-capacity = 30\n");
    storeDiet(dir.path(), "Big", demoItems(dir.path(), 0, 30), {}, "2026-01-01T10:00:00");
    std::filesystem::remove(dir.file(kSettingsFile));
    DietRun run = runDiet("8", dir.path());
    EXPECT_NE(rowText(run.screen, 7).find("Big"), std::string::npos);
    EXPECT_NE(rowText(run.screen, 7).find(" 30 "), std::string::npos);
    run = runDiet("8<Enter>", dir.path());
    EXPECT_TRUE(shows(run.screen, "Big holds 30 foods, the diet at most 20: not loaded."));
    EXPECT_EQ(stateOf(run).diet.count, 0);
}

// --- combine days --------------------------------------------------------------------------

TEST(CombineDays, ThreeDaysOfFifteenFoodsAverageIntoOneDiet) {
    test::TempDataDir dir;
    writeSettingsFile(dir, "diet-capacity = 60\n");
    const ClientLink client{};
    std::vector<std::vector<int>> days = {
        demoItems(dir.path(), 0, 15), demoItems(dir.path(), 20, 15), demoItems(dir.path(), 40, 15)};
    storeDiet(dir.path(), "Mon", days[0], client, "2026-01-03T10:00:00");
    storeDiet(dir.path(), "Tue", days[1], client, "2026-01-02T10:00:00");
    storeDiet(dir.path(), "Wed", days[2], client, "2026-01-01T10:00:00");

    // Space marks and steps down: Mon, Tue, Wed.
    DietRun run = runDiet("<Enter>u   <Enter>", dir.path());
    const DietState& st = stateOf(run);
    ASSERT_EQ(st.diet.count, 45);
    EXPECT_EQ(st.diet.name, "Mon avg 3 days");
    EXPECT_EQ(st.diet.savedMark, 0);  // the average is stored nowhere yet
    // Its totals are the mean of the three days' totals.
    SlotTotals sum{};
    for (const char* name : {"Mon", "Tue", "Wed"}) {
        DietState day = freshState(dir.path());
        StoredDiet d = readStoredDiet(storedDietFile(dir.path(), name).path);
        HeadlessTerminal terminal({}, nullptr, false);
        Options options;
        options.dataDir = dir.path();
        ProgramRegistry registry;
        Session session(terminal, options, registry);
        test::loadConfig(session, dir.path());
        RebuiltDiet rebuilt =
            rebuildDiet(d, dir.path(), day.foods, session.area.tier2.portionNames);
        for (int s = 0; s <= kLastTotalSlot; ++s) sum[size_t(s)] += rebuilt.diet.totals[size_t(s)];
    }
    for (int s : {kSlotEnergy, kSlotProtein, kSlotFat, kSlotCarbohydrate, kSlotSaturatedFat}) {
        SCOPED_TRACE(s);
        EXPECT_NEAR(st.diet.totals[size_t(s)], sum[size_t(s)] / 3,
                    std::max(1e-3, sum[size_t(s)] * 1e-5));
    }
    EXPECT_GT(st.diet.totals[kSlotEnergy], 0);
}

TEST(CombineDays, FewerThanTwoDaysOrTooManyFoodsAreRefused) {
    test::TempDataDir dir;
    std::filesystem::remove(dir.file(kSettingsFile));
    storeDiet(dir.path(), "Mon", demoItems(dir.path(), 0, 12), {}, "2026-01-03T10:00:00");
    storeDiet(dir.path(), "Tue", demoItems(dir.path(), 20, 12), {}, "2026-01-02T10:00:00");
    DietRun run = runDiet("<Enter>u <Enter>", dir.path());
    EXPECT_TRUE(shows(run.screen, "Mark two days or more with Space"));
    run = runDiet("<Enter>u  <Enter>", dir.path());
    EXPECT_TRUE(shows(run.screen, "The days hold 24 foods, a diet at most 20: not combined."));
    EXPECT_EQ(stateOf(run).diet.count, 0);
    // Esc goes back with the diet as it was.
    run = runDiet("<Enter>u  <Esc>", dir.path());
    EXPECT_EQ(stateOf(run).diet.count, 0);
    EXPECT_TRUE(run.scriptUsedUp);
}

TEST(CombineDays, TheFirstDayGivesNameAllowancesCommentsAndClient) {
    StoredDiet a, b;
    a.name = "Jane Doe 1/2x3";
    a.client = {3, "Jane Doe", "10-01-90"};
    a.comments = {"Less salt"};
    a.allowances.title = "RDA: Woman";
    StoredFood f;
    f.unit = "CUP";
    f.amountEntered = f.gramWeight = f.scaleFactor = 1;
    f.serving = 3;
    f.multipliedBy = {2};
    a.foods = {f};
    b.foods = {f, f};
    b.name = "Other";
    StoredDiet c = combineStoredDays({a, b});
    // Cut to 24 characters by dropping whole factors from the front of the history.
    EXPECT_EQ(c.name, "Jane Doe 1x3 avg 2 days");
    b.name = "Mon";
    EXPECT_EQ(combineStoredDays({b, a, a}).name, "Mon avg 3 days");
    EXPECT_EQ(c.foods.size(), 3u);
    EXPECT_FLOAT_EQ(c.foods[0].serving, 1.5f);
    EXPECT_EQ(c.foods[2].multipliedBy, (std::vector<float>{2, 0.5f}));
    EXPECT_EQ(c.totalsMultipliedBy, std::vector<float>{0.5f});
    EXPECT_EQ(c.client, a.client);
    EXPECT_EQ(c.comments, a.comments);
    EXPECT_EQ(c.allowances.title, "RDA: Woman");
    // The file reads back: the factors of the foods and the totals agree.
    EXPECT_NO_THROW(parseStoredDiet(serialiseStoredDiet(c)));
}

}  // namespace
}  // namespace dietrix::diet::testing
