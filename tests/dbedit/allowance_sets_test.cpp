// S) of the food data base editor: allowance sets copied, renamed, changed and deleted, and what
// the diet program's allowance type prompt then offers.
#include "dbedit/allowance_sets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "diet/data/record_file.h"
#include "tests/support/headless_run.h"
#include "tools/check.h"

namespace dietrix {
namespace {

using test::rowText;
using test::runKeys;

bool shows(const Screen& s, const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
        if (rowText(s, row).find(text) != std::string::npos) return true;
    }
    return false;
}

std::string problems(const std::filesystem::path& dir) {
    std::string out;
    for (const auto& p : tools::checkDataDirectory(dir)) out += p.file + ": " + p.what + "\n";
    return out;
}

TEST(AllowanceSets, ACopyRenamedWithAValueChangedIsOfferedByTheDietProgram) {
    test::TempDataDir dir;
    test::RunSpec run(dir.path());
    const auto before = dbedit::readAllowanceSets(dir.path());
    const std::string number = std::to_string(before.size() + 1);
    // Set 1 copied as CLIENT SET, renamed CLIENT ANN, its energy (the first value) made 2000.
    HeadlessResult r =
        runKeys("6S<Enter>CCLIENT SET<Enter>NCLIENT ANN<Enter>V2000<Enter><Enter>", run);
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_TRUE(shows(r.screen, "Set " + number + ": CLIENT ANN"));
    EXPECT_EQ(problems(dir.path()), "");

    const auto after = dbedit::readAllowanceSets(dir.path());
    ASSERT_EQ(after.size(), before.size() + 1);
    const auto& copy = after.back();
    EXPECT_EQ(copy.head, (std::array<std::uint8_t, 4>{' ', ' ', ' ', ' '}));  // no group
    EXPECT_FLOAT_EQ(diet::decodeWord(copy.words[3]), 2000.0f);
    for (int s = 4; s < diet::kValueSlots; ++s) EXPECT_EQ(copy.words[s], before[0].words[s]) << s;

    HeadlessResult prompt = runKeys("11", run);
    EXPECT_TRUE(shows(prompt.screen, number + "  CLIENT ANN"));
    HeadlessResult grid = runKeys("11" + number + "<Enter>", run);
    EXPECT_TRUE(shows(grid.screen, "for RDA: CLIENT ANN"));
    EXPECT_NE(rowText(grid.screen, 3).find("Energy           2000 kc"), std::string::npos)
        << rowText(grid.screen, 3);
}

TEST(AllowanceSets, RenamingKeepsTheGroupAndDeletingKeepsTheDefaultSet) {
    test::TempDataDir dir;
    test::RunSpec run(dir.path());
    const auto before = dbedit::readAllowanceSets(dir.path());
    ASSERT_TRUE(diet::lifeStageOf(before[0]));  // the shipped sets carry their group
    runKeys("6S<Enter>NADULT MAN<Enter>", run);
    auto renamed = dbedit::readAllowanceSets(dir.path());
    EXPECT_EQ(trimRight(renamed[0].name), "ADULT MAN");
    EXPECT_EQ(renamed[0].head, before[0].head);
    EXPECT_EQ(renamed[0].words, before[0].words);

    HeadlessResult refused = runKeys("6S<Enter>D", run);
    EXPECT_TRUE(shows(refused.screen, "Set 1 is the default set of the programs"));
    EXPECT_EQ(dbedit::readAllowanceSets(dir.path()).size(), before.size());

    // Set 2 deleted after the question; the others move up.
    HeadlessResult asked = runKeys("6S<Down><Enter>D", run);
    EXPECT_TRUE(
        shows(asked.screen, "Delete allowance set 2 " + trimRight(before[1].name) + "? (Y/N)"));
    runKeys("6S<Down><Enter>DY", run);
    auto deleted = dbedit::readAllowanceSets(dir.path());
    ASSERT_EQ(deleted.size(), before.size() - 1);
    EXPECT_EQ(deleted[1].name, before[2].name);
    EXPECT_EQ(problems(dir.path()), "");
}

TEST(AllowanceSets, WhatTheCheckWouldFlagIsRefused) {
    test::TempDataDir dir;
    test::RunSpec run(dir.path());
    const auto before = dbedit::readAllowanceSets(dir.path());
    HeadlessResult energy = runKeys("6S<Enter>V100<Enter><Enter>", run);
    EXPECT_TRUE(shows(energy.screen, "The energy allowance must be 500 to 10000 a day."));
    HeadlessResult name = runKeys("6S<Enter>NA<Ctrl+B>B<Enter>", run);
    EXPECT_TRUE(shows(name.screen, "A name holds no control characters."));
    const auto after = dbedit::readAllowanceSets(dir.path());
    EXPECT_EQ(after[0].words, before[0].words);
    EXPECT_EQ(after[0].name, before[0].name);
    EXPECT_EQ(problems(dir.path()), "");
}

// A commit of the sets as they are on disk (a set renamed to its own name) writes nothing; a
// changed set is committed and reads back.
TEST(AllowanceSets, OnlyAChangeIsCommitted) {
    test::TempDataDir dir;
    const std::filesystem::path file = dir.path() / diet::kAllowanceFileName;
    auto inode = [&] {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    auto sets = dbedit::readAllowanceSets(dir.path());
    const ino_t before = inode();
    dbedit::commitAllowanceSets(dir.path(), sets);
    EXPECT_EQ(inode(), before);
    sets[0].name = dbedit::copiedSet(sets[0], "RENAMED").name;
    dbedit::commitAllowanceSets(dir.path(), sets);
    EXPECT_NE(inode(), before);
    EXPECT_EQ(dbedit::readAllowanceSets(dir.path())[0].name, sets[0].name);
}

TEST(AllowanceSets, AFiftiethSetIsRefused) {
    test::TempDataDir dir;
    auto sets = dbedit::readAllowanceSets(dir.path());
    while (static_cast<int>(sets.size()) < dbedit::kMaxAllowanceSets) {
        sets.push_back(dbedit::copiedSet(sets[0], "SET " + std::to_string(sets.size() + 1)));
    }
    dbedit::commitAllowanceSets(dir.path(), sets);
    HeadlessResult r = runKeys("6S<Enter>C", test::RunSpec(dir.path()));
    EXPECT_TRUE(shows(r.screen, "The file holds 49 sets"));
    EXPECT_EQ(dbedit::readAllowanceSets(dir.path()).size(), 49u);
    // The 49th is still offered by the diet program.
    HeadlessResult last = runKeys("1149<Enter>", test::RunSpec(dir.path()));
    EXPECT_TRUE(shows(last.screen, "for RDA: SET 49"));
}

}  // namespace
}  // namespace dietrix
