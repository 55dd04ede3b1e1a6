// Stored diets: the file's round trip, the rebuild from the food data base (bit for bit, after a
// divide and a multiply too), refused files, safe file names, the listing and the writes that
// fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "diet/data/stored_diet.h"
#include "diet/data/stored_diet_file.h"
#include "tests/diet/diet_screen_fixture.h"
#include "tests/diet/small_folder.h"

namespace dietrix::diet {
namespace {

using testing::kApple;
using testing::kHoney;
using testing::kMilk;
using testing::kNoFat;
using testing::kRice;
using testing::TempDataDir;

const std::vector<std::string>& portionNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n(21);
        n[0] = "1 SERVING";
        n[1] = "1 ITEM";
        n[2] = "1 SLICE";
        n[3] = "1 PIECE";
        return n;
    }();
    return names;
}

struct Fixture {
    TempDataDir dir;
    FoodDataBase db;
    Fixture() {
        testing::writeFixtureFoods(dir);
        db = loadFoodDataBase(dir.path());
    }

    // Adds `item` with list position `unit` (0: the default) and amount.
    void add(DietState& st, int item, int unit, float amount, int meal = kNoMealCode) const {
        DecodedFood f = *readFood(dir.path(), db.index, item);
        UnitList list = buildUnitList(st.entriesBasis, f.portionCode, portionNames());
        PortionChoice c =
            choosePortion(st.entriesBasis, list, unit, f.portionCode, f.portionWeight(), amount);
        ASSERT_EQ(addFood(st.diet, f, c, meal), DietError::None);
    }

    // A diet of five foods in several kinds of unit, with comments and an edited allowance.
    DietState sampleState() const {
        DietState st;
        st.entriesBasis = EntriesBasis::DietAnalysis;
        st.diet.name = "Mary B. 3-day";
        add(st, kApple, 0, 2, 'B');
        add(st, kMilk, 6, 250, 'L');  // MILLILITER
        add(st, kRice, 3, 1.5f);      // 100GRAM: 150 GRAMS
        add(st, kHoney, 7, 3, 'E');   // TSP
        add(st, kNoFat, 2, 1.25f);    // OUNCE, fat without data
        st.comments.count = 2;
        st.comments.lines[1] = "Drink more water \x82t\xe9 \xff";
        st.comments.lines[2] = std::string("a\0b", 3);
        st.allowances = AllowanceSet{};
        st.allowances.title = "RDA: ADULT FEMALE";
        for (int s = 0; s < kValueSlots; ++s) st.allowances.values[s] = 100.0f / 3 + s;
        st.allowances.values[7] = -1;
        return st;
    }

    RebuiltDiet rebuild(const StoredDiet& d) const {
        return rebuildDiet(d, dir.path(), db, portionNames());
    }
};

void expectSameDiet(const Diet& a, const Diet& b) {
    ASSERT_EQ(a.count, b.count);
    EXPECT_EQ(a.name, b.name);
    for (int s = 0; s <= kSlotCsi; ++s) EXPECT_EQ(a.totals[s], b.totals[s]) << "slot " << s;
    EXPECT_EQ(a.missing, b.missing);
    EXPECT_EQ(a.exchangeTotals, b.exchangeTotals);
    for (int p = 1; p <= a.count; ++p) {
        const DietFood& x = a.foods[p];
        const DietFood& y = b.foods[p];
        EXPECT_EQ(x.itemNumber, y.itemNumber);
        EXPECT_EQ(x.mealCode, y.mealCode);
        EXPECT_EQ(x.serving, y.serving) << "food " << p;
        EXPECT_EQ(x.portionText, y.portionText) << "food " << p;
        EXPECT_EQ(x.gramWeight, y.gramWeight) << "food " << p;
        EXPECT_EQ(x.scaleFactor, y.scaleFactor) << "food " << p;
        EXPECT_EQ(x.values, y.values) << "food " << p;
        EXPECT_EQ(x.exchange, y.exchange) << "food " << p;
    }
}

// Saved, read back and rebuilt, a diet is the same to the last bit: entered food by food, and
// after a divide by 3 and a multiply by 2 (whose rounding a plain re-sum would not reproduce).
TEST(StoredDiet, RoundTripRebuildsTheSameDiet) {
    Fixture fx;
    for (bool multiplied : {false, true}) {
        SCOPED_TRACE(multiplied ? "divided and multiplied" : "entered");
        DietState st = fx.sampleState();
        if (multiplied) {
            multiplyDiet(st.diet, static_cast<float>(1.0 / 3));
            normaliseDietPortions(st.diet);
            multiplyDiet(st.diet, 2);
            normaliseDietPortions(st.diet);
            fx.add(st, kApple, 0, 1);  // a food entered after the multiplication
            multiplyDiet(st.diet, static_cast<float>(1.0 / 7));
        }
        StoredDiet saved = storedDietFromState(st, StoredKind::Diet, 1, "1990-10-01T12:00:00");
        const std::filesystem::path file = fx.dir.path() / "diets" / "mary.json";
        writeStoredDiet(file, saved, 0600);
        StoredDiet read = readStoredDiet(file);
        EXPECT_EQ(read, saved);
        RebuiltDiet rebuilt = fx.rebuild(read);
        EXPECT_TRUE(rebuilt.notes.empty());
        expectSameDiet(rebuilt.diet, st.diet);

        DietState loaded;
        takeStoredDiet(loaded, read, std::move(rebuilt));
        EXPECT_EQ(loaded.comments.count, 2);
        EXPECT_EQ(loaded.comments.lines[1], st.comments.lines[1]);
        EXPECT_EQ(loaded.comments.lines[2], st.comments.lines[2]);
        EXPECT_EQ(loaded.allowances.values, st.allowances.values);
        EXPECT_EQ(loaded.allowances.title, st.allowances.title);
        EXPECT_EQ(loaded.entriesBasis, EntriesBasis::DietAnalysis);
        EXPECT_NE(loaded.diet.savedMark, 0);
    }
}

// The file is plain JSON of the documented fields; texts are UTF-8.
TEST(StoredDiet, FileIsReadableJson) {
    Fixture fx;
    DietState st = fx.sampleState();
    std::string text = serialiseStoredDiet(storedDietFromState(st, StoredKind::Recipe, 4, "x"));
    nlohmann::json doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc["format"], "dietrix-stored-diet");
    EXPECT_EQ(doc["version"], 2);
    EXPECT_FALSE(doc.contains("client"));  // written only for a diet linked to a client
    EXPECT_EQ(doc["kind"], "recipe");
    EXPECT_EQ(doc["servings"], 4);
    EXPECT_EQ(doc["foods"][1]["unit"], "MILLILITER");
    EXPECT_EQ(doc["foods"][1]["meal"], "L");
    EXPECT_EQ(doc["foods"][2]["portion_text"], "GRAMS");
    EXPECT_EQ(doc["foods"][2]["unit"], "100GRAM");
    EXPECT_EQ(doc["comments"][0], "Drink more water \u00e9t\u0398 \u00a0");
}

std::string validText() {
    Fixture fx;
    return serialiseStoredDiet(
        storedDietFromState(fx.sampleState(), StoredKind::Diet, 1, "1990-10-01T12:00:00"));
}

// A file that is garbled, cut short, newer or out of range is refused with a reason.
TEST(StoredDiet, BadFilesAreRefusedWithAReason) {
    const std::string good = validText();
    nlohmann::json doc = nlohmann::json::parse(good);
    auto with = [&](auto change) {
        nlohmann::json d = doc;
        change(d);
        return d.dump();
    };
    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {good.substr(0, good.size() / 2), "cut short"},
        {"{\"format\": \"dietrix-stored-diet\", ]", "garbled at byte"},
        {"[1, 2]", "not a stored diet"},
        {"{\"format\": -6888e8888}", "garbled: a number is out of range"},
        {with([](auto& d) { d["format"] = "other"; }), "not a stored diet"},
        {with([](auto& d) { d["version"] = 3; }), "newer format (version 3)"},
        {with([](auto& d) { d["foods"][0]["meal"] = "X"; }), "food 1: meal code \"X\""},
        {with([](auto& d) { d["foods"][1]["serving"] = 0; }), "food 2: \"serving\""},
        {with([](auto& d) { d["foods"][1]["serving"] = -3; }), "food 2: \"serving\""},
        {with([](auto& d) { d["foods"][2]["item"] = 32768; }), "food 3: \"item\" is 32768"},
        {with([](auto& d) { d["foods"][0]["unit"] = ""; }), "food 1: the unit is empty"},
        {with([](auto& d) { d["foods"][0]["amount_entered"] = 1e7; }), "\"amount_entered\""},
        {with([](auto& d) { d["foods"][0].erase("unit"); }), "\"unit\" is missing"},
        {with([](auto& d) { d["foods"][0]["multiplied_by"] = {0}; }), "factor"},
        {with([](auto& d) { d["servings"] = 100; }), "\"servings\" is 100"},
        {with([](auto& d) { d["name"] = std::string(25, 'a'); }), "longer than 24"},
        {with([](auto& d) {
             d["allowances"]["values"] = {1, 2};
         }),
         "64 numbers"},
        {with([](auto& d) {
             for (int k = 0; k < 96; ++k) d["foods"].push_back(d["foods"][0]);
         }),
         "more than 99 foods"},
        {with([](auto& d) {
             d["client"] = {{"number", 0}, {"name", "A"}, {"starting_date", ""}};
         }),
         "\"number\" is 0"},
        {with([](auto& d) {
             d["client"] = {{"number", 3}, {"name", std::string(26, 'a')}, {"starting_date", ""}};
         }),
         "\"name\" is longer than 25"},
        {with([](auto& d) {
             d["client"] = {{"number", 3}, {"name", "A"}};
         }),
         "\"starting_date\" is missing"},
        {"{\"format\":\"dietrix-stored-diet\",\"version\":1,\"name\":\"\xff\"}", "garbled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        try {
            parseStoredDiet(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const StoredDietError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// File names keep letters, digits, blanks, "-" and "_"; no name leaves diets/; two names of one
// stem get files of their own.
TEST(StoredDiet, FileNamesStayInsideTheFolder) {
    const std::pair<const char*, const char*> stems[] = {
        {"../../x", "x"},
        {"a/b", "ab"},
        {"...", "diet"},
        {"  ", "diet"},
        {"Mary's 3-day", "Marys 3-day"},
        {" x_y ", "x_y"},
        {"\x82t\xe9", "t"},
        {"/", "diet"},
    };
    for (auto [name, stem] : stems) EXPECT_EQ(storedDietStem(name), stem) << name;

    Fixture fx;
    DietState st = fx.sampleState();
    const std::filesystem::path folder = fx.dir.path() / "diets";
    for (const char* name : {"../../x", "a/b", "ab", "a b", "a/b"}) {
        st.diet.name = name;
        StoredDietFile f = storedDietFile(fx.dir.path(), name);
        EXPECT_EQ(f.path.parent_path(), folder) << name;
        writeStoredDiet(f.path, storedDietFromState(st, StoredKind::Diet, 1, "t"), 0600);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "x.json"));
    EXPECT_EQ(readStoredDiet(folder / "ab.json").name, "a/b");
    EXPECT_EQ(readStoredDiet(folder / "ab-2.json").name, "ab");
    EXPECT_EQ(readStoredDiet(folder / "a b.json").name, "a b");
    EXPECT_TRUE(storedDietFile(fx.dir.path(), "a/b").exists);
    EXPECT_EQ(storedDietFile(fx.dir.path(), "a/b").path, folder / "ab.json");
    EXPECT_EQ(listStoredDiets(fx.dir.path()).size(), 4u);  // "a/b" replaced, not doubled
    EXPECT_FALSE(std::filesystem::exists(fx.dir.path().parent_path() / "x.json"));
}

// The list is newest first; a file that cannot be read is listed with its reason.
TEST(StoredDiet, ListIsNewestFirst) {
    Fixture fx;
    DietState st = fx.sampleState();
    const std::filesystem::path folder = fx.dir.path() / "diets";
    const char* saves[][2] = {{"old", "1990-01-01T08:00:00"},
                              {"newest", "1990-03-01T08:00:00"},
                              {"middle", "1990-02-01T08:00:00"}};
    for (auto [name, when] : saves) {
        st.diet.name = name;
        writeStoredDiet(folder / (std::string(name) + ".json"),
                        storedDietFromState(st, StoredKind::Diet, 1, when), 0600);
    }
    fx.dir.write("diets/broken.json", "{\"format\":");
    fx.dir.write("diets/.old.json.AbC123", "temporary of a save");
    fx.dir.write("diets/notes.txt", "not a diet");
    std::vector<StoredDietEntry> list = listStoredDiets(fx.dir.path());
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].diet.name, "newest");
    EXPECT_EQ(list[1].diet.name, "middle");
    EXPECT_EQ(list[2].diet.name, "old");
    EXPECT_FALSE(list[3].readable);
    EXPECT_EQ(list[3].reason, "broken.json: cut short");
    EXPECT_TRUE(listStoredDiets(fx.dir.path() / "nowhere").empty());
}

// Stored files are private to their owner, or to the group in a group-writable data directory.
TEST(StoredDiet, FilesArePrivate) {
    Fixture fx;
    const std::filesystem::path folder = fx.dir.path() / "diets";
    const std::filesystem::path file = folder / "a.json";
    writeStoredDiet(file, storedDietFromState(fx.sampleState(), StoredKind::Diet, 1, "t"),
                    storedDietFileMode(fx.dir.path()));
    struct stat sb {};
    ASSERT_EQ(::stat(file.c_str(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(folder.c_str(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777, 0700u);
    ::chmod(fx.dir.path().c_str(), 0770);
    EXPECT_EQ(storedDietFileMode(fx.dir.path()), 0660u);
}

// A write that fails (read-only folder, full disk) throws, and leaves the old file whole and no
// temporary behind.
TEST(StoredDiet, FailedWriteKeepsTheOldFile) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full disk" : "read-only folder");
        Fixture fx;
        DietState st = fx.sampleState();
        const std::filesystem::path folder = fx.dir.path() / "diets";
        testing::SmallFolder small(folder);
        const std::filesystem::path file = folder / "a.json";
        const StoredDiet first = storedDietFromState(st, StoredKind::Diet, 1, "first");
        writeStoredDiet(file, first, 0600);
        if (!(full ? small.fill() : small.makeReadOnly())) {
            ::chmod(folder.c_str(), 0700);
            GTEST_SKIP() << "cannot make the folder " << (full ? "full" : "read-only") << " here";
        }
        const auto before = std::distance(std::filesystem::directory_iterator(folder), {});
        // Long comments make the new file larger than the room left.
        for (int k = 1; k <= 100; ++k) st.comments.lines[k] = std::string(77, 'c');
        st.comments.count = 100;
        try {
            writeStoredDiet(file, storedDietFromState(st, StoredKind::Diet, 1, "second"), 0600);
            ADD_FAILURE() << "the write succeeded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("a.json: cannot be written: "), std::string::npos)
                << e.what();
        }
        ::chmod(folder.c_str(), 0700);
        EXPECT_EQ(readStoredDiet(file), first);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), before);
    }
}

// A food gone from the data base is left out, a renamed one loads with a note.
TEST(StoredDiet, ChangedDataBaseIsReported) {
    Fixture fx;
    StoredDiet d = storedDietFromState(fx.sampleState(), StoredKind::Diet, 1, "t");
    d.foods[0].name = "APPLE,OLD NAME";
    d.foods[1].itemNumber = 999;  // not in the fixture's index
    d.foods[3].unit = "BUCKET";
    RebuiltDiet r = fx.rebuild(d);
    ASSERT_EQ(r.notes.size(), 3u);
    EXPECT_EQ(r.notes[0], "101 APPLE,OLD NAME: now named APPLE,RAW,WITH SKIN");
    EXPECT_EQ(r.notes[1], "999 MILK,WHOLE,3.25% FAT: not in the food data base: left out");
    EXPECT_EQ(r.notes[2], "272 HONEY,STRAINED: unit BUCKET no longer offered: left out");
    EXPECT_EQ(r.diet.count, 3);
    DietState st;
    takeStoredDiet(st, d, std::move(r));
    EXPECT_EQ(st.diet.savedMark, 0);  // the diet is not what the file holds
}

// Two servings of a four-serving recipe add half of every total; a recipe that does not fit adds
// nothing.
TEST(StoredDiet, RecipeServingsScaleTheFoods) {
    Fixture fx;
    DietState recipe = fx.sampleState();
    RebuiltDiet r = fx.rebuild(storedDietFromState(recipe, StoredKind::Recipe, 4, "t"));
    Diet other;
    ASSERT_TRUE(addRecipe(other, r.diet, static_cast<float>(2.0 / 4), 'D').added());
    ASSERT_EQ(other.count, recipe.diet.count);
    for (int s = 0; s <= kLastTotalSlot; ++s) {
        EXPECT_NEAR(other.totals[s], recipe.diet.totals[s] / 2, 1e-5 * recipe.diet.totals[s]) << s;
    }
    EXPECT_EQ(other.missing, recipe.diet.missing);
    for (int p = 1; p <= other.count; ++p) EXPECT_EQ(other.foods[p].mealCode, 'D');

    Diet full = other;
    for (int k = 0; k < 3; ++k) addRecipe(full, r.diet, 1, kNoMealCode);
    const int before = full.count;
    EXPECT_EQ(addRecipe(full, r.diet, 1, kNoMealCode).notFitting, before + 5 - kDietCapacity);
    EXPECT_EQ(full.count, before);
    // A serving past the largest one the diet holds: nothing is added.
    Diet small;
    RecipeAdded huge = addRecipe(small, r.diet, 99 * 99 * 99, kNoMealCode);
    EXPECT_NE(huge.error, DietError::None);
    EXPECT_EQ(small.count, 0);
}

// The saved mark goes with the first change of anything the file holds.
TEST(StoredDiet, SavedMarkClearsOnChange) {
    Fixture fx;
    const std::function<void(DietState&)> changes[] = {
        [](DietState& s) { s.diet.name = "Other"; },
        [](DietState& s) { s.comments.lines[1] += "!"; },
        [](DietState& s) { s.allowances.values[5] = 1; },
        [](DietState& s) { s.allowances.title = "RDA: X"; },
        [](DietState& s) { multiplyDiet(s.diet, 2); },
        [](DietState& s) { removeFood(s.diet, 2); },
        [&](DietState& s) { fx.add(s, kApple, 0, 1); },
    };
    for (const auto& change : changes) {
        DietState st = fx.sampleState();
        markSaved(st);
        refreshSavedMark(st);
        EXPECT_NE(st.diet.savedMark, 0);
        change(st);
        refreshSavedMark(st);
        EXPECT_EQ(st.diet.savedMark, 0);
    }
}

}  // namespace
}  // namespace dietrix::diet

namespace dietrix::diet {
namespace {

// A file of format version 1 as written by earlier saves keeps loading.
TEST(StoredDiet, VersionOneFileLoads) {
    const std::filesystem::path fixture =
        std::filesystem::path(DIETRIX_FIXTURES) / "stored-diet-v1.json";
    StoredDiet d = readStoredDiet(fixture);
    EXPECT_EQ(d.name, "Lunch 2");
    EXPECT_EQ(d.kind, StoredKind::Recipe);
    EXPECT_EQ(d.servings, 4);
    EXPECT_EQ(d.comments[0], "Boil the rice.\xff");
    Fixture fx;
    RebuiltDiet r = fx.rebuild(d);
    EXPECT_TRUE(r.notes.empty()) << r.notes[0];
    ASSERT_EQ(r.diet.count, 2);
    EXPECT_FLOAT_EQ(r.diet.foods[1].gramWeight, 150);
    EXPECT_FLOAT_EQ(r.diet.foods[2].gramWeight, 14.175f);
    EXPECT_FLOAT_EQ(r.diet.totals[kSlotWeight], 164.175f);
    EXPECT_EQ(r.diet.foods[1].serving, 150);
    EXPECT_EQ(r.diet.foods[1].mealCode, 'L');
}

}  // namespace
}  // namespace dietrix::diet

namespace dietrix::diet {
namespace {

// A process saving a diet over and over, killed at many moments: the file is always the old
// diet or the new one, whole.
TEST(StoredDiet, SaveKilledAtAnyMomentLeavesOldOrNew) {
    Fixture fx;
    DietState st = fx.sampleState();
    const StoredDiet one = storedDietFromState(st, StoredKind::Diet, 1, "one");
    st.comments.count = 60;
    for (int k = 1; k <= 60; ++k) st.comments.lines[k] = std::string(70, 'x');
    const StoredDiet two = storedDietFromState(st, StoredKind::Recipe, 3, "two");
    const std::filesystem::path file = fx.dir.path() / "diets" / "a.json";
    writeStoredDiet(file, one, 0600);
    std::mt19937 rng(7);
    for (int round = 0; round < 25; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (long k = 0;; ++k) writeStoredDiet(file, k % 2 ? one : two, 0600);
        }
        ::usleep(1000 + rng() % 20000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const StoredDiet now = readStoredDiet(file);
        EXPECT_TRUE(now == one || now == two) << "round " << round;
    }
    EXPECT_EQ(listStoredDiets(fx.dir.path()).size(), 1u);  // the temporaries are not listed
}

}  // namespace
}  // namespace dietrix::diet

namespace dietrix::diet {
namespace {

// A food entered in a household measure keeps that very measure, also when another measure of
// the food has the same unit word; a measure gone from the food table loads by its saved weight.
TEST(StoredDiet, HouseholdMeasuresLoadByTheirName) {
    Fixture fx;
    const std::string measures =
        "# dietrix measures 1\n101\t1\t150\tcup, sliced\n"
        "101\t1\t110\tcup, chopped\n";
    fx.dir.write("measures", measures);
    fx.db = loadFoodDataBase(fx.dir.path());
    DietState st;
    st.entriesBasis = EntriesBasis::DietAnalysis;
    DecodedFood apple = *readFood(fx.dir.path(), fx.db.index, kApple);
    UnitList list = buildUnitList(st.entriesBasis, apple.portionCode, portionNames());
    addHouseholdMeasures(list, apple.portionCode, apple.portionWeight(),
                         householdMeasures(fx.db, kApple));
    const int chopped = list.size();  // the last one
    ASSERT_EQ(list.measure(chopped).name, "cup, chopped");
    PortionChoice c =
        choosePortion(st.entriesBasis, list, chopped, apple.portionCode, apple.portionWeight(), 2);
    ASSERT_EQ(addFood(st.diet, apple, c, 'B'), DietError::None);
    const StoredDiet saved = storedDietFromState(st, StoredKind::Diet, 1, "t");
    EXPECT_EQ(parseStoredDiet(serialiseStoredDiet(saved)), saved);
    EXPECT_EQ(saved.foods[0].measureName, "cup, chopped");

    RebuiltDiet same = fx.rebuild(saved);
    EXPECT_TRUE(same.notes.empty());
    expectSameDiet(same.diet, st.diet);
    EXPECT_FLOAT_EQ(same.diet.foods[1].gramWeight, 220);

    fx.dir.write("measures", "# dietrix measures 1\n101\t1\t150\tcup, sliced\n");
    fx.db = loadFoodDataBase(fx.dir.path());
    RebuiltDiet gone = fx.rebuild(saved);
    ASSERT_EQ(gone.notes.size(), 1u);
    EXPECT_EQ(gone.notes[0],
              "101 APPLE,RAW,WITH SKIN: measure \"cup, chopped\" no longer listed: "
              "110 g each, as saved");
    EXPECT_FLOAT_EQ(gone.diet.foods[1].gramWeight, 220);
}

}  // namespace
}  // namespace dietrix::diet
