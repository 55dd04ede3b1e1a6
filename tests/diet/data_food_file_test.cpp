// The index "fd", reading a food from "demovals" and decoding it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "common/errors.h"
#include "common/text_items.h"
#include "data_fixtures.h"
#include "diet/data/food_decode.h"
#include "diet/data/food_index.h"
#include "diet/data/record_file.h"

namespace dietrix::diet {
namespace {

using testing::makeFood;
using testing::TempDataDir;

// The message of the DataFileError that `f` throws, prefixed by its file ("" when none).
template <typename F>
std::string dataFileError(F f) {
    try {
        f();
    } catch (const DataFileError& e) {
        return e.what();
    }
    return "";
}

TEST(FoodIndex, ReadsEntriesSeparatedByLineEndsAndCommas) {
    FoodIndex index = parseFoodIndex("104\r\n107,921\n  944\n0\n2025\n");
    EXPECT_EQ(index.items, (std::vector<int>{104, 107, 921, 944, 0, 2025}));
    EXPECT_EQ(findRecord(index, 104), 1);
    EXPECT_EQ(findRecord(index, 944), 4);
    EXPECT_EQ(findRecord(index, 2025), 6);
    EXPECT_EQ(findRecord(index, 5), 0);
    EXPECT_EQ(parseFoodIndex("").count(), 0);
}

// The index splits its items as every text file of the suite does.
TEST(FoodIndex, SplitsItsEntriesAsTheOtherTextFiles) {
    for (const char* text :
         {"1,2\n3\r\n4", "\"5\",6 ,\n7\t\n\n 8", "\"9\"x,10,\r\n11", "12 , 13,14\n", "  \n\t15"}) {
        std::vector<int> expected;
        for (const std::string& item : splitTextItems(text)) expected.push_back(std::stoi(item));
        EXPECT_EQ(parseFoodIndex(text).items, expected) << text;
    }
    EXPECT_EQ(dataFileError([] { parseFoodIndex("1\n,2\n"); }),
              "fd: entry 2 is not an item number: \"\"");
}

TEST(FoodIndex, AnItemNumberThatStandsTwiceResolvesToTheFirstRecord) {
    FoodIndex index = parseFoodIndex("7\n8\n7\n");
    EXPECT_EQ(findRecord(index, 7), 1);
    EXPECT_EQ(findRecord(index, 8), 2);
}

TEST(FoodIndex, TheRecordTableOfTheListsAgreesWithFindRecord) {
    FoodIndex index = parseFoodIndex("7\n2025\n8\n7\n0\n8\n");
    const std::vector<int> records = recordNumbers(index);
    ASSERT_EQ(records.size(), 10000u);
    for (int item = 0; item <= 2030; ++item) {
        EXPECT_EQ(recordOf(records, item), findRecord(index, item)) << item;
    }
    EXPECT_EQ(recordOf(records, 7), 1);
    EXPECT_EQ(recordOf(records, 0), 5);
    EXPECT_EQ(recordOf(records, -1), 0);
    EXPECT_EQ(recordOf(records, 2026), 0);
    EXPECT_EQ(recordOf(records, 10000), 0);
}

// The screens accept item numbers up to the largest of the index, never fewer than 2025 and
// never more than 9999.
TEST(FoodIndex, TheLargestAcceptedItemNumberFollowsTheIndex) {
    struct Case {
        const char* content;
        int largest;
        int entered;  // what the food entry reads as an item number
    };
    const Case cases[] = {
        {"", 2025, 2025},          {"1\n7\n", 2025, 2025},
        {"2025\n", 2025, 2025},    {"5\n2026\n3\n", 2026, 9999},
        {"9999\n0\n", 9999, 9999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(largestItemNumber(parseFoodIndex(c.content)), c.largest) << c.content;
        EXPECT_EQ(largestEnteredItemNumber(parseFoodIndex(c.content)), c.entered) << c.content;
    }
}

TEST(FoodIndex, HoldsTheWholeItemRange) {
    std::string all;
    for (int i = 0; i <= 9999; ++i) all += std::to_string(9999 - i) + "\n";
    FoodIndex index = parseFoodIndex(all);
    EXPECT_EQ(index.count(), 10000);
    EXPECT_EQ(findRecord(index, 0), 10000);
    EXPECT_EQ(findRecord(index, 1000), 9000);

    std::string message = dataFileError([&] { parseFoodIndex(all + "17\n"); });
    EXPECT_EQ(message.rfind("fd: 10001 entries", 0), 0u) << message;
}

TEST(FoodIndex, ReportsAGarbledEntryByName) {
    struct Case {
        const char* content;
        const char* message;
    };
    const Case cases[] = {
        {"1\n10000\n", "fd: entry 2: item number 10000 is outside 0-9999"},
        {"-10000\n", "fd: entry 1: item number 10000 is outside 0-9999"},
        {"--1\n", "fd: entry 1: item number -1 is outside 0-9999"},
        {"-\n", "fd: entry 1 is not an item number: \"-\""},
        {"-+4\n", "fd: entry 1 is not an item number: \"-+4\""},
        {"1\nAPPLE\n", "fd: entry 2 is not an item number: \"APPLE\""},
        {"12.5\n", "fd: entry 1 is not an item number: \"12.5\""},
        {"99999999999\n", "fd: entry 1 is not an item number: \"99999999999\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dataFileError([&] { parseFoodIndex(c.content); }), c.message) << c.content;
    }
}

// The index as the programs write it (one entry a line) is read in one pass; with commas between
// the entries it goes through the general reader. Both give the same index, or the same error.
TEST(FoodIndex, OneEntryALineReadsAsTheGeneralReaderReadsIt) {
    auto repeated = [](const std::string& entry, int times) {
        std::string s;
        for (int k = 0; k < times; ++k) s += entry;
        return s;
    };
    std::string full;
    for (int item = 0; item <= kMaxItemNumber; ++item) full += std::to_string(item) + "\n";
    std::string marked = full;
    for (int item = kMaxItemNumber; item >= 0; --item) marked += "v" + std::to_string(item) + "\n";
    const std::string cases[] = {
        "",
        "1",
        "1\n",
        "0000\n9999\n",
        "-5\n7\n-0\n9\n5\n-12\n",
        "4\n-2\nv2\n7\nv9\nv2\n",
        full,
        marked,
        full + repeated("-1\n", kIndexCapacity + 1),      // more than 20000 entries
        full + "1\n",                                     // more than 10000 item numbers
        full + repeated("-1\n", 2 * kIndexCapacity + 1),  // more than any index holds
    };
    for (const std::string& text : cases) {
        std::string commas = text;
        std::replace(commas.begin(), commas.end(), '\n', ',');
        const std::string error = dataFileError([&] { parseFoodIndex(text); });
        EXPECT_EQ(error, dataFileError([&] { parseFoodIndex(commas); })) << text.substr(0, 40);
        if (!error.empty()) continue;
        const FoodIndex plain = parseFoodIndex(text), general = parseFoodIndex(commas);
        EXPECT_EQ(plain.items, general.items);
        EXPECT_EQ(plain.withdrawn, general.withdrawn);
        EXPECT_EQ(plain.voidTexts, general.voidTexts);
    }
    EXPECT_EQ(parseFoodIndex(full).count(), kIndexCapacity);
}

// "-ITEM" stands for a stored record that the base no longer holds: it takes an entry but no
// record number, and the text written back is the text read.
TEST(FoodIndex, AWithdrawnEntryTakesAPlaceButNoRecordNumber) {
    const std::string text = "-5\n7\n-0\n9\n5\n-12\n";
    FoodIndex index = parseFoodIndex(text);
    EXPECT_EQ(index.items, (std::vector<int>{7, 9, 5}));
    EXPECT_EQ(index.withdrawn, (std::vector<WithdrawnEntry>{{1, 5}, {3, 0}, {6, 12}}));
    EXPECT_EQ(index.entryCount(), 6);
    EXPECT_EQ(entryPlaces(index), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(findRecord(index, 5), 3);
    EXPECT_EQ(findRecord(index, 12), 0);
    EXPECT_EQ(indexText(index), text);
    EXPECT_EQ(indexText(parseFoodIndex("1,2\n")), "1\n2\n");
    EXPECT_EQ(indexText(FoodIndex{}), "");

    // The item numbers are limited to the 10000 of the range; the withdrawn entries are not.
    std::string all;
    for (int i = 0; i <= 9999; ++i)
        all += "-" + std::to_string(i) + "\n" + std::to_string(i) + "\n";
    EXPECT_EQ(parseFoodIndex(all).count(), 10000);
    std::string message = dataFileError([&] { parseFoodIndex(all + "-3\n"); });
    EXPECT_EQ(message.rfind("fd: 20001 entries", 0), 0u) << message;
}

TEST(FoodIndex, AMissingFileIsReportedByName) {
    TempDataDir dir;
    EXPECT_EQ(dataFileError([&] { loadFoodIndex(dir.path()); }), "fd: file not found");
}

TEST(ReadFood, ReadsTheRecordOfTheItemNumber) {
    TempDataDir dir;
    dir.writeFoods({{500, makeFood("APPLE", {{0, 138}, {3, 72}})},
                    {12, makeFood("BREAD", {{0, 28}, {3, 75}})}});
    FoodIndex index = loadFoodIndex(dir.path());
    auto food = readFood(dir.path(), index, 12);
    ASSERT_TRUE(food.has_value());
    EXPECT_EQ(food->itemNumber, 12);
    EXPECT_EQ(food->record.name, "BREAD" + std::string(21, ' '));
    EXPECT_FLOAT_EQ(food->values[3], 75);
    EXPECT_FALSE(readFood(dir.path(), index, 13).has_value());
}

TEST(ReadFood, AShortFoodFileIsReportedByName) {
    TempDataDir dir;
    dir.writeFoods({{1, makeFood("A", {})}, {2, makeFood("B", {})}});
    dir.write("demovals", serialiseFoodRecord(makeFood("A", {})) + std::string(100, ' '));
    FoodIndex index = loadFoodIndex(dir.path());
    EXPECT_TRUE(readFood(dir.path(), index, 1).has_value());
    EXPECT_EQ(dataFileError([&] { readFood(dir.path(), index, 2); }),
              "demovals: record 2 expected, the file holds 1 record of 160 bytes");
    std::filesystem::remove(dir.path() / "demovals");
    EXPECT_EQ(dataFileError([&] { readFood(dir.path(), index, 1); }), "demovals: file not found");
}

TEST(RecordFile, ReadsTheRightRecordInAnyOrderAndAfterAFailedRead) {
    TempDataDir dir;
    const char* names[] = {"ONE", "TWO", "THREE", "FOUR", "FIVE"};
    std::vector<std::pair<int, FoodRecord>> foods;
    for (int k = 0; k < 5; ++k) foods.push_back({k + 1, makeFood(names[k], {{0, k + 1.0}})});
    dir.writeFoods(foods);
    RecordFile file(dir.path(), kFoodFileName);
    // In order (read on without seeking), then out of order, back and again in order.
    for (int record : {1, 2, 3, 5, 4, 1, 2, 5, 5}) {
        FoodRecord r = file.readFood(record);
        EXPECT_EQ(r.name.substr(0, r.name.find(' ')), names[record - 1]) << record;
        EXPECT_FLOAT_EQ(decodeWord(r.words[0]), record);
    }
    EXPECT_FALSE(dataFileError([&] { file.readFood(6); }).empty());
    EXPECT_EQ(file.readFood(3).name.substr(0, 5), "THREE");
    EXPECT_EQ(file.readFood(4).name.substr(0, 4), "FOUR");
}

TEST(RecordFile, ReadsEveryCompleteRecordInOneGoAndReadsOnAfterIt) {
    TempDataDir dir;
    std::string bytes;
    for (const char* name : {"ONE", "TWO", "THREE"})
        bytes += serialiseFoodRecord(makeFood(name, {}));
    // A part of a record at the end is not a record.
    dir.write("demovals", bytes + std::string(100, ' '));
    RecordFile file(dir.path(), kFoodFileName);
    EXPECT_EQ(file.readFood(2).name.substr(0, 3), "TWO");
    EXPECT_EQ(file.readAllRaw(), bytes);
    EXPECT_EQ(file.readFood(3).name.substr(0, 5), "THREE");
    EXPECT_EQ(file.readAllRecords().view(), bytes);
    EXPECT_EQ(file.readFood(1).name.substr(0, 3), "ONE");

    dir.write("demovals", "");
    EXPECT_EQ(RecordFile(dir.path(), kFoodFileName).readAllRaw(), "");
    EXPECT_EQ(RecordFile(dir.path(), kFoodFileName).readAllRecords().view(), "");
}

// The food records of an index: "demovals", then "userfoods" for the last entries, the withdrawn
// entries left out. Every way of reading gives the same records.
TEST(RecordFile, JoinsTheUserFoodFileAndLeavesWithdrawnRecordsOut) {
    auto records = [](std::initializer_list<const char*> names) {
        std::string bytes;
        for (const char* n : names) bytes += serialiseFoodRecord(makeFood(n, {}));
        return bytes;
    };
    auto namesOf = [](const std::string& bytes) {
        std::string out;
        for (size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
            const std::string name = parseFoodRecord(bytes.substr(at, kRecordSize)).name;
            out += name.substr(0, name.find(' ')) + " ";
        }
        return out;
    };
    struct Case {
        const char* index;
        std::string main;
        std::optional<std::string> user;
        const char* names;  // of the records 1, 2, ... the index names
    } cases[] = {
        {"1\n2\n3\n", records({"A", "B", "C"}), std::nullopt, "A B C "},
        {"1\n-2\n3\n", records({"A", "B", "C"}), std::nullopt, "A C "},
        {"-1\n2\n3\n2\n", records({"A", "B", "C"}), records({"B2"}), "B C B2 "},
        {"1\n2\n4\n", records({"A", "B", "X"}), records({"D"}), "A B D "},  // X: past the entries
        {"1\n2\n", records({"A", "B"}), records({}), "A B "},
        {"-1\n7\n8\n", records({"A"}), records({"G", "H"}), "G H "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TempDataDir dir;
        dir.write("fd", c.index);
        dir.write("demovals", c.main);
        if (c.user) dir.write("userfoods", *c.user);
        const FoodIndex index = loadFoodIndex(dir.path());
        RecordFile file(dir.path(), index);
        ASSERT_EQ(file.recordCount(), index.count());
        const std::string all = file.readAllRaw();
        EXPECT_EQ(namesOf(all), c.names);
        EXPECT_EQ(file.readAllRecords().view(), all);
        std::string oneByOne;
        for (int k = index.count(); k >= 1; --k) oneByOne.insert(0, file.readRaw(k));
        EXPECT_EQ(namesOf(oneByOne), c.names);
        EXPECT_EQ(namesOf(indexedFoodRecords(index, c.main, c.user)), c.names);
        EXPECT_EQ(file.readUserRaw(), c.user.value_or(""));
    }
}

TEST(RecordFile, AUserFoodFileThatDoesNotFitTheIndexIsNamed) {
    TempDataDir dir;
    dir.writeFoods({{1, makeFood("A", {})}, {2, makeFood("B", {})}});
    const std::string two =
        serialiseFoodRecord(makeFood("U", {})) + serialiseFoodRecord(makeFood("V", {}));
    dir.write("fd", "1\n");
    dir.write("userfoods", two);
    const FoodIndex index = loadFoodIndex(dir.path());
    EXPECT_EQ(dataFileError([&] { RecordFile(dir.path(), index); }),
              "fd: 1 entry, fewer than the 2 records of \"userfoods\"");
    // An index that names more records of "demovals" than it holds: the user's records are not
    // taken for them.
    dir.write("fd", "1\n2\n3\n4\n5\n");
    const FoodIndex longer = loadFoodIndex(dir.path());
    RecordFile file(dir.path(), longer);
    EXPECT_EQ(file.recordCount(), 2);
    EXPECT_EQ(dataFileError([&] { file.readFood(3); }),
              "demovals: record 3 expected, the file holds 2 records of 160 bytes");
}

TEST(DecodeFood, CodesOutOfRangeBecomeZero) {
    struct Case {
        double portion, category, source;
        int wantPortion, wantCategory, wantSource;
    };
    const Case cases[] = {
        {7, 12, 3, 7, 12, 3},  {15, 31, 9, 15, 31, 9},
        {16, 32, 10, 0, 0, 0}, {0, 40, 0, 0, 0, 0},  // category 40 shows category 0
        {-1, -1, -1, 0, 0, 0},                       // no data
    };
    for (const Case& c : cases) {
        DecodedFood f =
            decodeFood(makeFood("X", {{61, c.portion}, {62, c.category}, {63, c.source}}), 1);
        EXPECT_EQ(f.portionCode, c.wantPortion) << c.portion;
        EXPECT_EQ(f.category, c.wantCategory) << c.category;
        EXPECT_EQ(f.source, c.wantSource) << c.source;
    }
}

TEST(DecodeFood, ExchangeValuesComeFromThePlainBytes) {
    // A food without exchange values has six zero bytes and shows 0 in every group.
    DecodedFood none = decodeFood(makeFood("X", {}), 1);
    for (float v : none.exchange) EXPECT_EQ(v, 0.0f);

    DecodedFood f = decodeFood(makeFood("X", {}, {36, 65, 0, 255, 4, 9}), 1);
    EXPECT_FLOAT_EQ(f.exchange[0], 0.140625f);
    EXPECT_FLOAT_EQ(f.exchange[1], 2.5f);
    EXPECT_FLOAT_EQ(f.exchange[2], 0);
    EXPECT_FLOAT_EQ(f.exchange[3], 984.375f);
    EXPECT_FLOAT_EQ(f.exchange[4], 1.0f / 64);
    EXPECT_FLOAT_EQ(f.exchange[5], 20.0f / 64);
}

TEST(DecodeFood, MissingWordsBecomeMinusOne) {
    FoodRecord r = makeFood("X", {{0, 100}});
    r.words[4] = kNoDataWord;
    r.words[5] = kBlankWord;
    DecodedFood f = decodeFood(r, 1);
    EXPECT_FLOAT_EQ(f.values[0], 100);
    EXPECT_FLOAT_EQ(f.values[4], -1);
    EXPECT_FLOAT_EQ(f.values[5], -1);
    EXPECT_FLOAT_EQ(f.portionWeight(), 100);
}

}  // namespace
}  // namespace dietrix::diet
