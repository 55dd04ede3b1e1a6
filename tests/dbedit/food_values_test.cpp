// What the food form stores and shows: value texts, typed values, words for values typed per
// portion or per 100 g, and the base's add, change and delete in memory and on disk.
#include "dbedit/food_values.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <set>

#include "common/errors.h"
#include "common/file_layer.h"
#include "dbedit/food_base.h"
#include "diet/data/categories.h"
#include "diet/data/record_file.h"
#include "tests/support/headless_run.h"
#include "tools/check.h"

namespace dietrix::dbedit {
namespace {

TEST(FoodValues, TextsKeepFourSignificantDigitsAndBlankIsNoData) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {{-1, ""},           {0, "0"},         {120, "120"},     {2.44898, "2.449"},
                 {48.9796, "48.98"}, {0.001, "0.001"}, {12340, "12340"}, {2767000, "2767000"},
                 {123.4, "123.4"},   {6.0, "6"}};
    for (const Case& c : cases) EXPECT_EQ(valueText(c.v), c.text) << c.v;
}

TEST(FoodValues, TypedValues) {
    EXPECT_EQ(parseValue(""), -1.0);
    EXPECT_EQ(parseValue("   "), -1.0);
    EXPECT_EQ(parseValue(" 12.5 "), 12.5);
    EXPECT_EQ(parseValue("0"), 0.0);
    for (const char* bad : {"-3", "1e5", "abc", "1.2.3", ".", "12,5"}) {
        EXPECT_FALSE(parseValue(bad)) << bad;
    }
}

TEST(FoodValues, AWordStoresWhatTheFormShowsBack) {
    // 10 g per 100 g of a 245 g portion is 24.5 g per portion; values beyond the word are refused.
    auto w = wordForTyped(10, true, 245);
    ASSERT_TRUE(w);
    EXPECT_FLOAT_EQ(diet::decodeWord(*w), 24.5f);
    EXPECT_NEAR(per100g(*w, 245), 10.0, 1e-6);
    EXPECT_EQ(*wordForTyped(-1, false, 245), diet::kNoDataWord);
    EXPECT_TRUE(wordForTyped(kLargestValue, false, 100));
    EXPECT_FALSE(wordForTyped(kLargestValue + 1, false, 100));
    EXPECT_FALSE(wordForTyped(2000000, true, 245));  // 4.9 million per portion
    // Digits past the fourth are not kept, and the value shown is the one kept.
    auto kept = wordForTyped(123456, false, 100);
    ASSERT_TRUE(kept);
    EXPECT_EQ(valueText(diet::decodeWord(*kept)), "123500");
}

std::string problems(const std::filesystem::path& dir) {
    std::string out;
    for (const auto& p : tools::checkDataDirectory(dir)) out += p.file + ": " + p.what + "\n";
    return out;
}

diet::FoodRecord named(const std::string& name) {
    FoodDraft d = blankFood(0);
    d.record.name = padRight(name, diet::kNameLength);
    d.record.words[0] = 100;
    return d.record;
}

// The records a reader of `dir` finds, record k at (k - 1) x 160.
std::string readerRecords(const std::filesystem::path& dir) {
    return openFoodBase(dir).indexedBytes();
}

diet::FoodRecord readerRecord(const std::filesystem::path& dir, int k) {
    return openFoodBase(dir).record(k);
}

std::string fileBytes(const test::TempDataDir& dir, const char* name) {
    return readFileBoundedIfPresent(dir.file(name), file_limit::kRecordFile).value_or("(none)");
}

TEST(FoodBase, AddChangeDeleteKeepTheOtherFoodsAndTheBaseClean) {
    test::TempDataDir dir;
    const std::string shipped = fileBytes(dir, "demovals");
    FoodBase base = readFoodBase(dir.path());
    const int count = base.index.count();
    ASSERT_GT(count, 2);
    const int firstItem = base.index.items[0], secondItem = base.index.items[1];
    const int lastItem = base.index.items.back();
    const diet::FoodRecord lastRecord = readerRecord(dir.path(), count);

    const int item = lowestFreeItem(base.index);
    ASSERT_GT(item, 0);
    EXPECT_EQ(diet::findRecord(base.index, item), 0);
    addFood(base, item, named("TEST SOUP"));
    commitFoodBase(dir.path(), base);
    FoodBase added = readFoodBase(dir.path());
    EXPECT_EQ(added.index.count(), count + 1);
    EXPECT_EQ(trimRight(readerRecord(dir.path(), diet::findRecord(added.index, item)).name),
              "TEST SOUP");
    EXPECT_NE(lowestFreeItem(added.index), item);
    EXPECT_EQ(fileBytes(dir, "userfoods"), diet::serialiseFoodRecord(named("TEST SOUP")));
    EXPECT_EQ(problems(dir.path()), "");

    // A shipped food changed: withdrawn where it stood, its new record after the others.
    replaceFood(added, 1, firstItem, named("CHANGED FIRST"));
    commitFoodBase(dir.path(), added);
    FoodBase changed = readFoodBase(dir.path());
    EXPECT_EQ(changed.index.count(), count + 1);
    EXPECT_EQ(changed.index.items[0], secondItem);
    EXPECT_EQ(changed.index.items.back(), firstItem);
    EXPECT_EQ(trimRight(readerRecord(dir.path(), count + 1).name), "CHANGED FIRST");
    EXPECT_EQ(changed.index.withdrawn, (std::vector<diet::WithdrawnEntry>{{1, firstItem}}));
    EXPECT_EQ(problems(dir.path()), "");

    // A user food changed keeps its place; twice changed, it is still one record.
    const int soup = diet::findRecord(changed.index, item);
    for (const char* name : {"SOUP ONE", "SOUP TWO"}) {
        replaceFood(changed, soup, item, named(name));
        commitFoodBase(dir.path(), changed);
        changed = readFoodBase(dir.path());
        EXPECT_EQ(diet::findRecord(changed.index, item), soup);
        EXPECT_EQ(trimRight(readerRecord(dir.path(), soup).name), name);
    }
    EXPECT_EQ(changed.userBytes.size(), 2 * diet::kRecordSize);

    // Deletes: the changed shipped food (its user record goes) and the second shipped food.
    removeFood(changed, diet::findRecord(changed.index, firstItem));
    commitFoodBase(dir.path(), changed, Renumbering{firstItem, 0});
    FoodBase removed = readFoodBase(dir.path());
    removeFood(removed, 1);
    commitFoodBase(dir.path(), removed, Renumbering{secondItem, 0});
    removed = readFoodBase(dir.path());
    EXPECT_EQ(removed.index.count(), count - 1);
    EXPECT_EQ(diet::findRecord(removed.index, firstItem), 0);
    EXPECT_EQ(diet::findRecord(removed.index, secondItem), 0);
    EXPECT_EQ(fileBytes(dir, "userfoods"), diet::serialiseFoodRecord(named("SOUP TWO")));
    // Every other food keeps its item number and its record.
    const int last = diet::findRecord(removed.index, lastItem);
    ASSERT_GT(last, 0);
    EXPECT_EQ(diet::serialiseFoodRecord(readerRecord(dir.path(), last)),
              diet::serialiseFoodRecord(lastRecord));
    EXPECT_EQ(problems(dir.path()), "");
    // Not one save wrote the shipped food file.
    EXPECT_EQ(fileBytes(dir, "demovals"), shipped);
}

// Each way of reading the base numbers the same records: the editor's open base, the diet
// program's base, and the joined records of the files in memory.
TEST(FoodBase, EveryReaderAgreesOnTheRecordsOfAnEditedBase) {
    test::TempDataDir dir;
    FoodBase base = readFoodBase(dir.path());
    const int count = base.index.count();
    replaceFood(base, 3, base.index.items[2], named("CHANGED THIRD"));
    removeFood(base, 1);
    addFood(base, lowestFreeItem(base.index), named("ADDED"));
    commitFoodBase(dir.path(), base);

    const OpenFoodBase open = openFoodBase(dir.path());
    ASSERT_EQ(open.index.count(), count);
    const std::string joined = open.indexedBytes();
    const diet::FoodDataBase db = diet::loadFoodDataBase(dir.path());
    EXPECT_EQ(db.index.items, open.index.items);
    EXPECT_EQ(*db.foodBytes, joined);
    EXPECT_EQ(diet::indexedFoodRecords(
                  open.index, readFileBounded(dir.file("demovals"), file_limit::kRecordFile),
                  readFileBounded(dir.file("userfoods"), file_limit::kRecordFile)),
              joined);
    std::string oneByOne;
    for (int k = count; k >= 1; --k) {  // backwards: no record comes from a block read ahead
        oneByOne.insert(0, diet::serialiseFoodRecord(open.record(k)));
    }
    EXPECT_EQ(oneByOne, joined);
    EXPECT_EQ(trimRight(open.record(count - 1).name), "CHANGED THIRD");
    EXPECT_EQ(trimRight(open.record(count).name), "ADDED");
    EXPECT_EQ(problems(dir.path()), "");
}

// The lines of "descriptions" and "measures" follow the item numbers: a deleted food of
// "demovals" keeps them (the delete writes no text) until its number is taken by another food,
// whose save marks them void in "fd" (without writing the texts either).
TEST(FoodBase, TheTextsOfAWithdrawnFoodStayUntilItsNumberIsTaken) {
    test::TempDataDir dir;
    auto texts = [&] { return fileBytes(dir, "descriptions") + fileBytes(dir, "measures"); };
    auto linesOf = [&](int item) {
        const std::string all = "\n" + texts(), key = "\n" + std::to_string(item) + "\t";
        size_t n = 0;
        for (size_t at = all.find(key); at != std::string::npos; at = all.find(key, at + 1)) ++n;
        return n;
    };
    const FoodBase shipped = readFoodBase(dir.path());
    const int one = shipped.index.items[0], two = shipped.index.items[1];
    const int three = shipped.index.items[2];
    const size_t linesOfTwo = linesOf(two), linesOfThree = linesOf(three);
    ASSERT_GT(linesOf(one), 0u);
    ASSERT_GT(linesOfTwo, 0u);
    ASSERT_GT(linesOfThree, 0u);
    const std::string before = texts();

    // Deleted: nothing of the texts is written, and the base is clean.
    for (int item : {one, two}) {
        FoodBase base = readFoodBase(dir.path());
        removeFood(base, diet::findRecord(base.index, item));
        commitFoodBase(dir.path(), base, Renumbering{item, 0});
    }
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(problems(dir.path()), "");

    // A new food takes the first number: the old lines are void from its first save.
    FoodBase base = readFoodBase(dir.path());
    ASSERT_EQ(lowestFreeItem(base.index), one);
    addFood(base, one, named("NEW FOOD"));
    commitFoodBase(dir.path(), base, std::nullopt, one);
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(readFoodBase(dir.path()).index.voidTexts, std::vector<int>{one});
    EXPECT_EQ(linesOf(two), linesOfTwo);
    const diet::FoodDataBase db = diet::loadFoodDataBase(dir.path());
    EXPECT_TRUE(diet::householdMeasures(db, one).empty());
    EXPECT_EQ(diet::descriptionOf(db.search, one), "");
    EXPECT_EQ(problems(dir.path()), "");

    // A shipped food renumbered to the second number takes it with its own lines only; the texts
    // written lose the void lines of the first for good.
    base = readFoodBase(dir.path());
    replaceFood(base, diet::findRecord(base.index, three), two, named("THIRD AS TWO"));
    commitFoodBase(dir.path(), base, Renumbering{three, two});
    EXPECT_EQ(linesOf(three), 0u);
    EXPECT_EQ(linesOf(two), linesOfThree);
    EXPECT_EQ(linesOf(one), 0u);
    EXPECT_EQ(problems(dir.path()), "");

    // Deleted from the user food file, the number is still withdrawn in "fd": the lines stay
    // until the next food takes it.
    base = readFoodBase(dir.path());
    removeFood(base, diet::findRecord(base.index, two));
    commitFoodBase(dir.path(), base, Renumbering{two, 0});
    EXPECT_EQ(linesOf(two), linesOfThree);
    EXPECT_EQ(problems(dir.path()), "");
    base = readFoodBase(dir.path());
    addFood(base, two, named("ANOTHER NEW FOOD"));
    commitFoodBase(dir.path(), base, std::nullopt, two);
    EXPECT_EQ(readFoodBase(dir.path()).index.voidTexts, (std::vector<int>{one, two}));
    const diet::FoodDataBase taken = diet::loadFoodDataBase(dir.path());
    EXPECT_TRUE(diet::householdMeasures(taken, two).empty());
    EXPECT_EQ(diet::descriptionOf(taken.search, two), "");
    EXPECT_EQ(problems(dir.path()), "");
}

TEST(FoodBase, TextLinesFollowTheirFood) {
    const std::string text = "# dietrix measures 1\n1\t1\t227\tcup\n11\t1\t5\tpat\n1\t2\t3\tx\n";
    EXPECT_EQ(renumberItemLines(text, 1, 0), "# dietrix measures 1\n11\t1\t5\tpat\n");
    EXPECT_EQ(renumberItemLines(text, 1, 8000),
              "# dietrix measures 1\n8000\t1\t227\tcup\n11\t1\t5\tpat\n8000\t2\t3\tx\n");
    EXPECT_EQ(renumberItemLines(text, 5, 0), text);
    // Where the lines stand: the first line, the last one without its newline, lines one after
    // another, and numbers that end or begin with the item's digits.
    struct Case {
        const char* text;
        int from, to;
        const char* expected;
    } cases[] = {
        {"5\ta\n15\tb\n5\tc\n5\td", 5, 0, "15\tb\n"},
        {"5\ta\n15\tb\n5\tc\n5\td", 5, 7, "7\ta\n15\tb\n7\tc\n7\td"},
        {"50\ta\n15\tb\n# 5\tc\n", 5, 0, "50\ta\n15\tb\n# 5\tc\n"},
        {"1\t\n2\t\n", 2, 0, "1\t\n"},
        {"5\t", 5, 0, ""},
        {"", 5, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(renumberItemLines(c.text, c.from, c.to), c.expected) << c.text << " " << c.to;
    }
}

// Whether a text has lines of a number, wherever they stand: texts of up to eleven lines of random
// numbers of one to four digits (so that lines begin at every place of a block of sixteen bytes),
// against the numbers the lines were made with.
TEST(FoodBase, ATextHasTheLinesOfANumberWhereverTheyStand) {
    std::mt19937 random(7);
    auto number = [&] {
        return std::to_string(std::uniform_int_distribution<int>(1, 9999)(random) %
                              (std::array{10, 100, 1000, 10000})[random() % 4]);
    };
    for (int round = 0; round < 200; ++round) {
        std::string text;
        std::set<std::string> held;
        const int lines = static_cast<int>(random() % 12);
        for (int k = 0; k < lines; ++k) {
            const std::string n = number();
            held.insert(n);
            text += n + "\t" + std::string(random() % 20, '0' + char(random() % 10)) + "\n";
        }
        if (random() % 2 == 0 && !text.empty()) text.pop_back();  // the last line without its end
        text.shrink_to_fit();  // no room after it: a read past the end shows under the sanitizers
        for (int probe = 0; probe < 20; ++probe) {
            const std::string n =
                probe < static_cast<int>(held.size()) ? *std::next(held.begin(), probe) : number();
            EXPECT_EQ(hasItemLines(text, std::stoi(n)), held.count(n) == 1) << text << " " << n;
        }
    }
    // A number in a line's text, or after the first field, is not a line of it.
    EXPECT_FALSE(hasItemLines("1\t5\tx\n2\tgram 5\t\n", 5));
    EXPECT_FALSE(hasItemLines("# dietrix measures 1\n15\t1\n", 5));
    EXPECT_TRUE(hasItemLines("# dietrix measures 1\n15\t1\n5\t2", 5));
}

TEST(FoodBase, TheLowestFreeItemNumberFromOne) {
    EXPECT_EQ(lowestFreeItem(diet::FoodIndex{{}, {}, {}}), 1);
    EXPECT_EQ(lowestFreeItem(diet::FoodIndex{{0, 1, 2, 4}, {}, {}}), 3);
    std::vector<int> all;
    for (int k = 1; k <= diet::kMaxItemNumber; ++k) all.push_back(k);
    EXPECT_EQ(lowestFreeItem(diet::FoodIndex{all, {}, {}}), 0);
}

// Both ways of reading the base name the file at fault, and read the same base.
TEST(FoodBase, AFoodFileShorterThanItsIndexOrMissingIsNamed) {
    using Reader = void (*)(const std::filesystem::path&);
    const Reader readers[] = {[](const std::filesystem::path& d) { readFoodBase(d); },
                              [](const std::filesystem::path& d) { openFoodBase(d); }};
    struct Case {
        const char* file;
        bool shorten;  // else removed
        const char* message;
    } cases[] = {{"demovals", true, "demovals: "},
                 {"demovals", false, "demovals: file not found"},
                 {"fd", false, "fd: file not found"}};
    for (const Case& c : cases) {
        for (Reader read : readers) {
            test::TempDataDir dir;
            if (c.shorten) {
                std::string bytes = readFileBounded(dir.file(c.file), file_limit::kRecordFile);
                bytes.resize(bytes.size() - diet::kRecordSize);
                writeFileAtomic(dir.file(c.file), bytes, 0644);
            } else {
                std::filesystem::remove(dir.file(c.file));
            }
            try {
                read(dir.path());
                ADD_FAILURE() << c.file << ": read";
            } catch (const DataFileError& e) {
                EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
            }
        }
    }
}

TEST(FoodBase, TheOpenBaseReadsTheRecordsOfItsIndexAfterACommit) {
    test::TempDataDir dir;
    // A food file with a record past the index's last: no reader hands it on, and the user food
    // file's records follow those the index names.
    std::string bytes = readFileBounded(dir.file("demovals"), file_limit::kRecordFile);
    writeFileAtomic(dir.file("demovals"), bytes + bytes.substr(0, diet::kRecordSize), 0644);
    const FoodBase read = readFoodBase(dir.path());
    const OpenFoodBase open = openFoodBase(dir.path());
    EXPECT_EQ(open.index.items, read.index.items);
    const std::string records = open.indexedBytes();
    EXPECT_EQ(records, bytes);
    // Commits write new files over the names; the open base keeps the old records.
    FoodBase changed = read;
    removeFood(changed, 1);
    addFood(changed, lowestFreeItem(changed.index), named("ADDED"));
    commitFoodBase(dir.path(), changed, Renumbering{read.index.items[0], 0});
    EXPECT_EQ(open.indexedBytes(), records);
    EXPECT_EQ(trimRight(readerRecord(dir.path(), read.index.count()).name), "ADDED");
    EXPECT_EQ(readerRecords(dir.path()).substr(0, bytes.size() - diet::kRecordSize),
              bytes.substr(diet::kRecordSize));
}

}  // namespace
}  // namespace dietrix::dbedit
