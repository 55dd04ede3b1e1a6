// The lines of "descriptions" and "measures" that a food which is gone left under its number: a
// save that takes the number marks them void in "fd" instead of writing the texts again, and no
// reader of the texts shows them (the diet program, the editor, the reports, the data tool).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>

#include "common/errors.h"
#include "common/file_layer.h"
#include "dbedit/food_base.h"
#include "dbedit/food_values.h"
#include "dbedit/from_recipe.h"
#include "diet/data/categories.h"
#include "diet/data/food_search.h"
#include "diet/data/food_texts.h"
#include "reports/diet_report.h"
#include "tests/support/headless_run.h"
#include "tools/build.h"
#include "tools/check.h"
#include "tools/dump.h"
#include "tools/file_output.h"
#include "tools/upgrade.h"

namespace dietrix::dbedit {
namespace {

namespace fs = std::filesystem;

diet::FoodRecord named(const std::string& name) {
    FoodDraft d = blankFood(0);
    d.record.name = padRight(name, diet::kNameLength);
    d.record.words[0] = 100;
    return d.record;
}

std::string problems(const fs::path& dir) {
    std::string out;
    for (const auto& p : tools::checkDataDirectory(dir)) out += p.file + ": " + p.what + "\n";
    return out;
}

std::string texts(const fs::path& dir) {
    std::string all;
    for (const char* f : {"descriptions", "measures"})
        all += readFileBoundedIfPresent(dir / f, file_limit::kTextFile).value_or("") + "\f";
    return all;
}

// The lines of `item` in a text, as they stand.
size_t linesOf(const std::string& text, int item) {
    const std::string all = "\n" + text, key = "\n" + std::to_string(item) + "\t";
    size_t n = 0;
    for (size_t at = all.find(key); at != std::string::npos; at = all.find(key, at + 1)) ++n;
    return n;
}

// Every reader of a data directory's texts that shows a description or a household measure of
// `item`.
std::vector<std::string> readersShowing(const fs::path& dir, int item) {
    std::vector<std::string> out;
    const diet::FoodDataBase db = diet::loadFoodDataBase(dir);
    if (!diet::descriptionOf(db.search, item).empty()) out.push_back("diet program's search");
    if (!diet::householdMeasures(db, item).empty()) out.push_back("diet program's measures");
    const OpenFoodBase open = openFoodBase(dir);
    const diet::SearchTable table =
        diet::buildSearchTable(open.index, open.indexedBytes(), diet::descriptionsText(dir));
    if (!diet::descriptionOf(table, item).empty()) out.push_back("editor's choice list");
    diet::SearchTableBuild build(open.index, open.indexedBytes(), diet::descriptionsText(dir));
    if (!diet::descriptionOf(build.finish(), item).empty()) out.push_back("editor's parts");
    diet::StoredDiet recipe;
    recipe.foods.push_back({});
    recipe.foods.back().itemNumber = item;
    if (!diet::householdMeasures(recipeFoodBase(dir, recipe), item).empty())
        out.push_back("recipe's measures");
    diet::Diet d;
    d.count = 1;
    d.foods[1].itemNumber = item;
    if (const auto described = reports::dietFoodDescriptions(db.search, d);
        described && described->count(item))
        out.push_back("report");
    for (const char* f : {"descriptions", "measures"}) {
        if (linesOf(tools::dumpFile(dir / f, tools::FileKind::FoodTexts), item) > 0)
            out.push_back(std::string("dump of ") + f);
    }
    return out;
}

const std::vector<std::string> kEveryReader = {"diet program's search", "diet program's measures",
                                               "editor's choice list",  "editor's parts",
                                               "recipe's measures",     "report",
                                               "dump of descriptions",  "dump of measures"};

// The first foods of the base with both a description and household measures.
std::vector<int> foodsWithTexts(const fs::path& dir, size_t count) {
    const std::string d = readFileBounded(dir / "descriptions", file_limit::kTextFile);
    const std::string m = readFileBounded(dir / "measures", file_limit::kTextFile);
    std::vector<int> out;
    for (int item : readFoodBase(dir).index.items) {
        if (linesOf(d, item) > 0 && linesOf(m, item) > 0) out.push_back(item);
        if (out.size() == count) break;
    }
    return out;
}

void add(const fs::path& dir, int item, const std::string& name) {
    FoodBase base = readFoodBase(dir);
    addFood(base, item, named(name));
    commitFoodBase(dir, std::move(base), std::nullopt, item);
}

void renumber(const fs::path& dir, int from, int to, const std::string& name) {
    FoodBase base = readFoodBase(dir);
    replaceFood(base, diet::findRecord(base.index, from), to, named(name));
    commitFoodBase(dir, std::move(base), Renumbering{from, to});
}

void remove(const fs::path& dir, int item) {
    FoodBase base = readFoodBase(dir);
    removeFood(base, diet::findRecord(base.index, item));
    commitFoodBase(dir, std::move(base), Renumbering{item, 0});
}

std::vector<int> voidOf(const fs::path& dir) {
    return readFoodBase(dir).index.voidTexts;
}

TEST(VoidTexts, TheIndexKeepsTheNumbersWhoseLinesAreVoid) {
    const diet::FoodIndex index = diet::parseFoodIndex("4\n-2\nv2\n7\nv9,v2\n");
    EXPECT_EQ(index.items, (std::vector<int>{4, 7}));
    // A mark numbers no record: the places are those of the entries of records.
    EXPECT_EQ(index.withdrawn, (std::vector<diet::WithdrawnEntry>{{2, 2}}));
    EXPECT_EQ(index.voidTexts, (std::vector<int>{2, 9}));
    EXPECT_EQ(index.entryCount(), 3);
    EXPECT_TRUE(diet::textLinesVoid(index, 9));
    EXPECT_FALSE(diet::textLinesVoid(index, 4));
    EXPECT_EQ(diet::indexText(index), "4\n-2\n7\nv2\nv9\n");
    EXPECT_EQ(diet::parseFoodIndex(diet::indexText(index)).voidTexts, index.voidTexts);
    for (const char* bad : {"1\nv\n", "1\nv-2\n", "1\nv+2\n", "1\n-v2\n", "1\nvx\n", "1\nV2\n"}) {
        EXPECT_THROW(diet::parseFoodIndex(bad), DataFileError) << bad;
    }
    EXPECT_THROW(diet::parseFoodIndex("1\nv10000\n"), DataFileError);
    // Every item number may be marked on a full index.
    std::string full;
    for (int item = 0; item <= diet::kMaxItemNumber; ++item)
        full += std::to_string(item) + "\nv" + std::to_string(item) + "\n";
    EXPECT_EQ(diet::parseFoodIndex(full).voidTexts.size(), size_t(diet::kIndexCapacity));
}

TEST(VoidTexts, TheTextFiltersKeepTheHeadAndCommentsAndDropOnlyVoidLines) {
    diet::FoodIndex index;
    index.voidTexts = {5};
    const std::string text =
        "# dietrix measures 1\n# 5\tcomment\n5\t1\t2\tcup\n15\t1\t2\tx\n5\t1\t3\ty";
    EXPECT_EQ(diet::withoutVoidLines(text, index),
              "# dietrix measures 1\n# 5\tcomment\n15\t1\t2\tx\n");
    EXPECT_EQ(diet::withoutVoidLines(text, diet::FoodIndex{}), text);
    std::vector<diet::FoodMeasure> lines = diet::parseMeasures(text, "measures");
    diet::dropVoidLines(lines, index);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].item, 15);
}

// Each operation of the editor on a number whose lines are void, one after another on one base,
// with what the texts, "fd" and every reader say after it.
TEST(VoidTexts, EveryEditorOperationOnANumberWithVoidLines) {
    test::TempDataDir dir;
    const std::vector<int> shipped = foodsWithTexts(dir.path(), 3);
    ASSERT_EQ(shipped.size(), 3u);
    const int a = shipped[0], c = shipped[1], e = shipped[2];
    const std::string original = texts(dir.path());
    const size_t linesOfA = linesOf(original, a), linesOfC = linesOf(original, c);
    const size_t linesOfE = linesOf(original, e);
    ASSERT_EQ(readersShowing(dir.path(), a), kEveryReader);

    // Deleted: the lines stay with the withdrawn record; nothing is void.
    remove(dir.path(), a);
    EXPECT_EQ(texts(dir.path()), original);
    EXPECT_TRUE(voidOf(dir.path()).empty());
    EXPECT_EQ(problems(dir.path()), "");

    // Taken by a new food: "fd" marks the lines void and the texts are not written.
    add(dir.path(), a, "TOUR FOOD");
    EXPECT_EQ(texts(dir.path()), original);
    EXPECT_EQ(voidOf(dir.path()), std::vector<int>{a});
    EXPECT_EQ(readersShowing(dir.path(), a), std::vector<std::string>{});
    EXPECT_EQ(problems(dir.path()), "");

    // Renumbered from it: the void lines do not go with the food, and stay void.
    const int free = lowestFreeItem(readFoodBase(dir.path()).index);
    ASSERT_EQ(linesOf(original, free), 0u);
    renumber(dir.path(), a, free, "TOUR FOOD MOVED");
    EXPECT_EQ(texts(dir.path()), original);
    EXPECT_EQ(voidOf(dir.path()), std::vector<int>{a});
    EXPECT_EQ(readersShowing(dir.path(), free), std::vector<std::string>{});
    EXPECT_EQ(problems(dir.path()), "");

    // A food with lines renumbered to it: its own lines go there, the void ones go for good.
    renumber(dir.path(), c, a, "C AS A");
    const std::string moved = texts(dir.path());
    EXPECT_EQ(linesOf(moved, a), linesOfC);
    EXPECT_EQ(linesOf(moved, c), 0u);
    EXPECT_NE(linesOfA, 0u);
    EXPECT_TRUE(voidOf(dir.path()).empty());
    EXPECT_EQ(readersShowing(dir.path(), a), kEveryReader);
    EXPECT_EQ(problems(dir.path()), "");

    // Deleted again: its number is still withdrawn, so its lines stay, unmarked; taken again,
    // they are void.
    remove(dir.path(), a);
    EXPECT_EQ(texts(dir.path()), moved);
    EXPECT_TRUE(voidOf(dir.path()).empty());
    add(dir.path(), a, "ANOTHER FOOD");
    EXPECT_EQ(texts(dir.path()), moved);
    EXPECT_EQ(voidOf(dir.path()), std::vector<int>{a});
    EXPECT_EQ(readersShowing(dir.path(), a), std::vector<std::string>{});
    // A delete of the food that holds void lines keeps them void, and so does the next take.
    remove(dir.path(), a);
    EXPECT_EQ(texts(dir.path()), moved);
    EXPECT_EQ(voidOf(dir.path()), std::vector<int>{a});
    add(dir.path(), a, "ANOTHER FOOD");
    EXPECT_EQ(texts(dir.path()), moved);
    EXPECT_EQ(voidOf(dir.path()), std::vector<int>{a});
    EXPECT_EQ(problems(dir.path()), "");

    // A shipped food renumbered to a fresh number takes its lines there (the texts are written
    // and lose the void lines; the food that holds the marked number keeps its mark), then is
    // deleted: its number was never withdrawn, so its lines are marked void, not written away.
    int fresh = diet::kMaxItemNumber;  // a number no food ever had
    while (diet::findRecord(readFoodBase(dir.path()).index, fresh) != 0 ||
           linesOf(original, fresh) != 0)
        --fresh;
    renumber(dir.path(), e, fresh, "E MOVED");
    EXPECT_EQ(linesOf(texts(dir.path()), a), 0u);
    EXPECT_EQ(linesOf(texts(dir.path()), fresh), linesOfE);
    EXPECT_EQ(voidOf(dir.path()), std::vector<int>{a});
    const std::string beforeDelete = texts(dir.path());
    remove(dir.path(), fresh);
    EXPECT_EQ(texts(dir.path()), beforeDelete);
    EXPECT_EQ(voidOf(dir.path()), (std::vector<int>{a, fresh}));
    EXPECT_EQ(problems(dir.path()), "");
    add(dir.path(), fresh, "FRESH FOOD");
    EXPECT_EQ(readersShowing(dir.path(), fresh), std::vector<std::string>{});
    EXPECT_EQ(readersShowing(dir.path(), a), std::vector<std::string>{});
    EXPECT_EQ(problems(dir.path()), "");
}

// The data tool on a base with void lines: check is clean, a dump and its build give the new
// food no lines, and an upgrade drops the void lines before it merges the texts, giving the
// counsellor's food none of the new release's food of that number either, now or later.
TEST(VoidTexts, DumpBuildAndUpgradeLeaveTheVoidLinesOut) {
    test::TempDataDir dir;
    const std::vector<int> shipped = foodsWithTexts(dir.path(), 2);
    ASSERT_EQ(shipped.size(), 2u);
    const int a = shipped[0], b = shipped[1];
    remove(dir.path(), a);
    add(dir.path(), a, "TOUR FOOD");
    ASSERT_EQ(voidOf(dir.path()), std::vector<int>{a});
    ASSERT_EQ(problems(dir.path()), "");

    test::TempDataDir work(fs::path{});
    const fs::path src = work.path() / "src", out = work.path() / "out";
    fs::copy(fs::path(DIETRIX_SOURCE_DIR) / "data", src, fs::copy_options::recursive);
    tools::writeFileAtomically(src / "foods.tsv",
                               tools::dumpFile(dir.file("demovals"), tools::FileKind::Foods));
    for (const char* f : {"descriptions", "measures"})
        tools::writeFileAtomically(src / f,
                                   tools::dumpFile(dir.file(f), tools::FileKind::FoodTexts));
    tools::buildDataDirectory(src, out);
    EXPECT_EQ(problems(out), "");
    EXPECT_EQ(linesOf(texts(out), a), 0u);
    EXPECT_EQ(linesOf(texts(out), b), linesOf(texts(dir.path()), b));
    EXPECT_EQ(readersShowing(out, a), std::vector<std::string>{});

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("upgrade " + std::to_string(round));
        tools::upgradeDataDirectory(dir.path(), test::demoDir());
        EXPECT_EQ(problems(dir.path()), "");
        EXPECT_EQ(trimRight(openFoodBase(dir.path())
                                .record(diet::findRecord(readFoodBase(dir.path()).index, a))
                                .name),
                  "TOUR FOOD");
        EXPECT_EQ(linesOf(texts(dir.path()), a), 0u);
        EXPECT_EQ(readersShowing(dir.path(), a), std::vector<std::string>{});
        EXPECT_EQ(readersShowing(dir.path(), b), kEveryReader);
    }
}

// A record of an item number that stood twice (check reports it) owns the lines once the other
// record is deleted: they are not marked void.
TEST(VoidTexts, TheOtherRecordOfANumberThatStoodTwiceKeepsItsLines) {
    test::TempDataDir dir;
    const int twice = foodsWithTexts(dir.path(), 1).at(0);
    FoodBase base = readFoodBase(dir.path());
    addFood(base, twice, named("TWIN"));
    commitFoodBase(dir.path(), std::move(base));
    base = readFoodBase(dir.path());
    removeFood(base, base.index.count());
    commitFoodBase(dir.path(), std::move(base), Renumbering{twice, 0});
    EXPECT_TRUE(voidOf(dir.path()).empty());
    EXPECT_EQ(readersShowing(dir.path(), twice), kEveryReader);
    EXPECT_EQ(problems(dir.path()), "");
}

// A delete of a shipped food changes only "fd"; a save that takes a deleted food's number, only
// "fd" and "userfoods"; a change of a food of "userfoods" that keeps its number, only "userfoods":
// nothing else is committed.
TEST(VoidTexts, ASaveCommitsOnlyTheFilesWhoseBytesChange) {
    test::TempDataDir dir;
    const int first = readFoodBase(dir.path()).index.items[0];
    add(dir.path(), lowestFreeItem(readFoodBase(dir.path()).index), "MADE HERE");
    // Every file is dated back to 1990 before a save: a file the save writes, over in place or
    // by a rename, has a later time afterwards.
    const char* const files[] = {"fd", "userfoods", "demovals", "descriptions", "measures"};
    const timespec old[2] = {{631152000, 0}, {631152000, 0}};
    auto dateBack = [&] {
        for (const char* f : files) {
            EXPECT_EQ(::utimensat(AT_FDCWD, dir.file(f).c_str(), old, 0), 0) << f;
        }
    };
    auto changedFiles = [&] {
        std::vector<std::string> changed;
        for (const char* f : files) {
            struct stat st {};
            EXPECT_EQ(::stat(dir.file(f).c_str(), &st), 0) << f;
            if (st.st_mtim.tv_sec != old[1].tv_sec) changed.push_back(f);
        }
        std::sort(changed.begin(), changed.end());
        return changed;
    };
    dateBack();
    remove(dir.path(), first);
    EXPECT_EQ(changedFiles(), std::vector<std::string>{"fd"});
    dateBack();
    add(dir.path(), first, "TOUR FOOD");
    EXPECT_EQ(changedFiles(), (std::vector<std::string>{"fd", "userfoods"}));
    dateBack();
    renumber(dir.path(), first, first, "TOUR FOOD CHANGED");
    EXPECT_EQ(changedFiles(), std::vector<std::string>{"userfoods"});
    const FoodBase after = readFoodBase(dir.path());
    EXPECT_EQ(
        openFoodBase(dir.path()).record(diet::findRecord(after.index, first)).name.substr(0, 17),
        "TOUR FOOD CHANGED");
}

// A save that writes no text writes "fd" and "userfoods" over in place, whatever it does to the
// records of "userfoods"; one that writes the texts renames new files over all it commits. A
// renamed file has another inode, as the new one is made while the old one is still there.
TEST(VoidTexts, ASaveThatWritesNoTextWritesTheIndexAndTheUserFoodsOverInPlace) {
    test::TempDataDir dir;
    const FoodBase shipped = readFoodBase(dir.path());
    const int first = shipped.index.items[0], second = shipped.index.items[1];
    const int a = lowestFreeItem(shipped.index);
    add(dir.path(), a, "FOOD A");
    const int b = lowestFreeItem(readFoodBase(dir.path()).index);
    add(dir.path(), b, "FOOD B");
    ASSERT_TRUE(fs::exists(dir.file("descriptions")));
    auto inode = [&](const char* f) {
        struct stat st {};
        EXPECT_EQ(::stat(dir.file(f).c_str(), &st), 0) << f;
        return st.st_ino;
    };
    struct Step {
        const char* what;
        std::function<void()> save;
        bool inPlace;
    };
    const Step steps[] = {
        {"a food of userfoods changed", [&] { renumber(dir.path(), a, a, "FOOD A TWO"); }, true},
        {"a shipped food changed", [&] { renumber(dir.path(), second, second, "SECOND"); }, true},
        {"a food of userfoods deleted, the later records moved up", [&] { remove(dir.path(), a); },
         true},
        {"the last food of userfoods deleted", [&] { remove(dir.path(), second); }, true},
        {"a food renumbered with its lines", [&] { renumber(dir.path(), first, a, "FIRST"); },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const ino_t fd = inode("fd"), user = inode("userfoods"), texts = inode("descriptions");
        step.save();
        EXPECT_EQ(inode("fd") == fd, step.inPlace);
        EXPECT_EQ(inode("descriptions") == texts, step.inPlace);
        if (step.inPlace) {
            EXPECT_EQ(inode("userfoods"), user);
        }
        EXPECT_EQ(problems(dir.path()), "");
    }
    const FoodBase after = readFoodBase(dir.path());
    EXPECT_EQ(diet::findRecord(after.index, second), 0);
    EXPECT_EQ(trimRight(openFoodBase(dir.path()).record(diet::findRecord(after.index, b)).name),
              "FOOD B");
    EXPECT_EQ(trimRight(openFoodBase(dir.path()).record(diet::findRecord(after.index, a)).name),
              "FIRST");
}

}  // namespace
}  // namespace dietrix::dbedit
