// The food data base editor run headless from the selection menu: a food added, found by the
// diet program, changed and deleted; the form's refusals; leaving with and without changes; a
// directory that cannot be written; a second editor.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "common/file_layer.h"
#include "dbedit/food_base.h"
#include "dbedit/foods_lock.h"
#include "tests/support/headless_run.h"
#include "tools/check.h"

namespace dietrix {
namespace {

namespace fs = std::filesystem;
using test::rowText;
using test::runKeys;

std::string repeat(const std::string& key, int n) {
    std::string keys;
    for (int k = 0; k < n; ++k) keys += key;
    return keys;
}

bool shows(const Screen& s, const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
        if (rowText(s, row).find(text) != std::string::npos) return true;
    }
    return false;
}

std::string problems(const fs::path& dir) {
    std::string out;
    for (const auto& p : tools::checkDataDirectory(dir)) out += p.file + ": " + p.what + "\n";
    return out;
}

// The form's fields from the name down: name, item number, category, source, portion, weight,
// cost, six exchange values, water, then the nutrients (energy and protein first).
constexpr int kPortionField = 4, kEnergyField = 14, kProteinField = 15;
// Portion 7 of the demo configuration is "1 CUP".
constexpr int kCup = 7;

// From the name field: the name, the cup of 245 g, energy 120 and protein 6.
std::string testSoupKeys() {
    return "<Enter>TEST SOUP<Enter>" + repeat("<Down>", kPortionField - 1) + "<Enter>" +
           repeat("<Down>", kCup) + "<Enter><Enter>245<Enter>" +
           repeat("<Down>", kEnergyField - kPortionField - 2) + "<Enter>120<Enter><Enter>6<Enter>";
}

TEST(FoodEditor, TestSoupAddedFoundChangedAndDeleted) {
    test::TempDataDir dir;
    const int item = dbedit::lowestFreeItem(dbedit::readFoodBase(dir.path()).index);
    const std::string number = std::to_string(item);
    test::RunSpec run(dir.path());

    HeadlessResult added = runKeys("6A" + testSoupKeys() + "<F10>", run);
    ASSERT_EQ(added.status, 0) << added.error;
    EXPECT_TRUE(shows(added.screen, "The food is saved.")) << rowText(added.screen, 12);
    EXPECT_EQ(problems(dir.path()), "");

    // A new process finds it by number and by name; the food panel and the graphic analysis
    // show what was typed.
    HeadlessResult byNumber = runKeys("122" + number + "<Enter>", run);
    EXPECT_TRUE(shows(byNumber.screen, "#" + number + "   TEST SOUP"));
    EXPECT_TRUE(shows(byNumber.screen, "1 CUP =    245 Gm  /     120 kc"));
    EXPECT_TRUE(shows(byNumber.screen, "PRO =  6.000 Gm"));
    HeadlessResult byName = runKeys("122TEST SOUP<Enter>", run);
    EXPECT_NE(rowText(byName.screen, 5).find("   1 " + rightJustify(number, 4) + "  TEST SOUP"),
              std::string::npos)
        << rowText(byName.screen, 5);
    HeadlessResult analysis = runKeys("122" + number + "<Enter><Enter><Esc>4", run);
    EXPECT_NE(rowText(analysis.screen, 4).find("120 kc"), std::string::npos)
        << rowText(analysis.screen, 4);
    EXPECT_NE(rowText(analysis.screen, 5).find("6.000 g"), std::string::npos)
        << rowText(analysis.screen, 5);

    // Its protein becomes 8.
    HeadlessResult changed = runKeys(
        "6C" + number + "<Enter>" + repeat("<Down>", kProteinField) + "<Enter>8<Enter><F10>", run);
    EXPECT_TRUE(shows(changed.screen, "The food is saved."));
    EXPECT_EQ(problems(dir.path()), "");
    HeadlessResult eight = runKeys("122" + number + "<Enter>", run);
    EXPECT_TRUE(shows(eight.screen, "PRO =  8.000 Gm"));
    EXPECT_TRUE(shows(eight.screen, "#" + number + "   TEST SOUP"));

    // A second food after it, so that its number stays within the numbers the diet program
    // takes once it is gone.
    HeadlessResult second =
        runKeys("6A<Enter>TEST BREAD<Enter>" + repeat("<Down>", 4) + "<Enter>30<Enter><F10>", run);
    EXPECT_TRUE(shows(second.screen, "The food is saved."));
    const std::string next = std::to_string(item + 1);

    // Deleted after the question, and then no longer in the food data base.
    HeadlessResult asked = runKeys("6D" + number + "<Enter>", run);
    EXPECT_TRUE(shows(asked.screen, "Delete item " + number + " TEST SOUP? (Y/N)"));
    runKeys("6D" + number + "<Enter>N", run);
    EXPECT_GT(diet::findRecord(dbedit::readFoodBase(dir.path()).index, item), 0);
    HeadlessResult deleted = runKeys("6D" + number + "<Enter>Y", run);
    EXPECT_TRUE(shows(deleted.screen, "Deleted item " + number + " TEST SOUP."));
    EXPECT_EQ(problems(dir.path()), "");
    HeadlessResult gone = runKeys("122" + number + "<Enter>", run);
    EXPECT_TRUE(shows(gone.screen, "Item " + number + " is not in the food data base."));
    HeadlessResult other = runKeys("122" + next + "<Enter>", run);
    EXPECT_TRUE(shows(other.screen, "#" + next + "   TEST BREAD"));

    // The bread has the largest item number of the base: once deleted, its number is not in the
    // food data base either (rather than beyond the range of item numbers).
    runKeys("6D" + next + "<Enter>Y", run);
    HeadlessResult breadGone = runKeys("122" + next + "<Enter>", run);
    EXPECT_TRUE(shows(breadGone.screen, "Item " + next + " is not in the food data base."));
    EXPECT_EQ(problems(dir.path()), "");
}

TEST(FoodEditor, TheBaseAfterAnAddAndADeleteIsTheBaseBefore) {
    test::TempDataDir dir;
    const std::string before = readFileBounded(dir.file("demovals"), file_limit::kRecordFile);
    const std::string index = readFileBounded(dir.file("fd"), file_limit::kTextFile);
    const int item = dbedit::lowestFreeItem(dbedit::readFoodBase(dir.path()).index);
    HeadlessResult r =
        runKeys("6A" + testSoupKeys() + "<F10><Enter>D" + std::to_string(item) + "<Enter>Y",
                test::RunSpec(dir.path()));
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(readFileBounded(dir.file("demovals"), file_limit::kRecordFile), before);
    EXPECT_EQ(readFileBounded(dir.file("fd"), file_limit::kTextFile), index);
}

// Each refusal beeps, names the limit and stores nothing.
TEST(FoodEditor, FieldsRefuseWhatTheFileCannotHold) {
    test::TempDataDir dir;
    const dbedit::FoodBase base = dbedit::readFoodBase(dir.path());
    const std::string taken = std::to_string(base.index.items[0]);
    struct Case {
        std::string keys;  // from the name field of a new food
        std::string message;
    } cases[] = {
        {"<Enter><Enter>", "A food needs a name (at most 26 characters)."},
        {"<Enter>A<Ctrl+B>B<Enter>", "A name holds no control characters."},
        {"<Down><Enter>0<Enter>", "Item numbers run from 1 to 9999."},
        {"<Down><Enter>10000<Enter>", "Item numbers run from 1 to 9999."},
        {"<Down><Enter>" + taken + "<Enter>", "Item " + taken + " is taken by another food."},
        {"<Down><Down><Down><Down><Down><Enter>0<Enter>",
         "The portion's weight must be 1 g or more."},
        {repeat("<Down>", kEnergyField) + "<Enter>3000000<Enter>",
         "The largest value of a portion is 2767000 kc."},
        {repeat("<Down>", kEnergyField) + "<Enter>12x<Enter>",
         "A value is a number of 0 or more, or blank for no data."},
        {repeat("<Down>", 7) + "<Enter>1000<Enter>", "The largest exchange value is 984.375."},
        {"<F2>", "Enter the portion's weight before values per 100 g."},
        {"<Enter>TEST SOUP<Enter><F10>", "The portion's weight must be 1 g or more."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessResult r = runKeys("6A" + c.keys, test::RunSpec(dir.path()));
        ASSERT_EQ(r.status, 0) << r.error;
        EXPECT_EQ(r.beeps, 1);
        EXPECT_NE(rowText(r.screen, 23).find(c.message), std::string::npos)
            << rowText(r.screen, 23);
    }
    EXPECT_EQ(readFileBounded(dir.file("fd"), file_limit::kTextFile),
              diet::indexText(base.index));
}

TEST(FoodEditor, ValuesPer100GramsAreStoredForThePortionAndShownBothWays) {
    test::TempDataDir dir;
    const int item = dbedit::lowestFreeItem(dbedit::readFoodBase(dir.path()).index);
    // 50 g of a 200 g portion typed as 25 per 100 g.
    HeadlessResult r =
        runKeys("6A<Enter>HALF<Enter>" + repeat("<Down>", 4) + "<Enter>200<Enter><F2>" +
                    repeat("<Down>", kProteinField - 6) + "<Enter>25<Enter><Up>",
                test::RunSpec(dir.path()));
    const std::string protein = rowText(r.screen, 5 + kProteinField);
    EXPECT_NE(protein.find("Protein"), std::string::npos) << protein;
    EXPECT_EQ(protein.substr(39, 24), "         50           25") << protein;
    HeadlessResult saved =
        runKeys("6A<Enter>HALF<Enter>" + repeat("<Down>", 4) + "<Enter>200<Enter><F2>" +
                    repeat("<Down>", kProteinField - 6) + "<Enter>25<Enter><F10>",
                test::RunSpec(dir.path()));
    const dbedit::OpenFoodBase base = dbedit::openFoodBase(dir.path());
    const diet::FoodRecord food = base.record(diet::findRecord(base.index, item));
    EXPECT_EQ(trimRight(food.name), "HALF");
    EXPECT_FLOAT_EQ(diet::decodeWord(food.words[4]), 50.0f);
    EXPECT_TRUE(diet::isNoDataWord(food.words[5]));  // left blank: no data, not 0
}

TEST(FoodEditor, EscAsksOnlyWhenSomethingChanged) {
    test::TempDataDir dir;
    test::RunSpec run(dir.path());
    HeadlessResult plain = runKeys("6A<Esc>", run);
    EXPECT_TRUE(shows(plain.screen, "A)  Add a food"));
    HeadlessResult asked = runKeys("6A<Enter>SOUP<Enter><Esc>", run);
    EXPECT_TRUE(shows(asked.screen, "Leave without saving the food? (Y/N)"));
    HeadlessResult stays = runKeys("6A<Enter>SOUP<Enter><Esc>N", run);
    EXPECT_TRUE(shows(stays.screen, "SOUP"));
    EXPECT_TRUE(shows(stays.screen, "Add a Food"));
    HeadlessResult left = runKeys("6A<Enter>SOUP<Enter><Esc>Y", run);
    EXPECT_TRUE(shows(left.screen, "A)  Add a food"));
}

TEST(FoodEditor, AFoodIsChosenByNameFromTheListFound) {
    test::TempDataDir dir;
    const dbedit::OpenFoodBase base = dbedit::openFoodBase(dir.path());
    const std::string first = trimRight(base.record(1).name);  // a name with commas
    HeadlessResult r = runKeys("6C" + first + "<Enter><Enter>", test::RunSpec(dir.path()));
    EXPECT_TRUE(shows(r.screen, "Change a Food"));
    EXPECT_NE(rowText(r.screen, 5).find(first), std::string::npos) << rowText(r.screen, 5);
    HeadlessResult none = runKeys("6CZZZQQQ<Enter>", test::RunSpec(dir.path()));
    EXPECT_TRUE(shows(none.screen, "No food in the data base matches ZZZQQQ."));
    HeadlessResult absent = runKeys("6C0<Enter>", test::RunSpec(dir.path()));
    EXPECT_TRUE(shows(absent.screen, "Item 0 is not in the food data base."));
}

// One editor run: a name search after the editor's own add and delete lists the base as it is
// then, not as it was at the first search.
TEST(FoodEditor, ANameSearchAfterASaveFindsTheBaseSaved) {
    test::TempDataDir dir;
    const int item = dbedit::lowestFreeItem(dbedit::readFoodBase(dir.path()).index);
    auto add = [](const std::string& name) {
        return "A<Enter>" + name + "<Enter>" + repeat("<Down>", kPortionField) +
               "<Enter>30<Enter><F10><Enter>";
    };
    const std::string search = "CQQQ<Enter>";
    const std::string keys = "6" + add("QQQ ONE") + search + "<Esc><Esc>" + add("QQQ TWO");
    HeadlessResult both = runKeys(keys + search, test::RunSpec(dir.path()));
    EXPECT_TRUE(shows(both.screen, "QQQ ONE"));
    EXPECT_TRUE(shows(both.screen, "QQQ TWO"));
    test::TempDataDir again;  // the same keys on the base before
    HeadlessResult one =
        runKeys(keys + search + "<Esc><Esc>D" + std::to_string(item) + "<Enter>Y<Enter>" + search,
                test::RunSpec(again.path()));
    EXPECT_FALSE(shows(one.screen, "QQQ ONE"));
    EXPECT_TRUE(shows(one.screen, "QQQ TWO"));
}

// Change and Delete name a food as the diet program's food entry does: the same list window (its
// lines, the title with the count, the highlighted food's description) for the same entry, and
// the same refusals.
TEST(FoodEditor, AFoodIsChosenAsTheFoodEntryChoosesIt) {
    test::TempDataDir dir;
    auto listWindow = [](const Screen& s) {
        std::string out;
        for (int row = 4; row <= 22; ++row) out += test::cells(s, row, 28, 53) + "\n";
        return out;
    };
    for (const char* keys :
         {"BUT<Enter>", "CHICKEN BREAST<Enter><Down><Down>", "ALM<Enter><End>"}) {
        SCOPED_TRACE(keys);
        HeadlessResult entry = runKeys("122" + std::string(keys), test::RunSpec(dir.path()));
        HeadlessResult editor = runKeys("6D" + std::string(keys), test::RunSpec(dir.path()));
        EXPECT_EQ(listWindow(editor.screen), listWindow(entry.screen));
        EXPECT_EQ(editor.beeps, 0);
    }
    struct Refused {
        const char* entry;
        std::string message;  // "" for a beep alone
    };
    const Refused refused[] = {{"AB", ""},
                               {"10000", ""},
                               {"12.5", ""},
                               {"C", ""},
                               {"X", "Item 0 is not in the food data base."}};
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.entry);
        HeadlessResult r =
            runKeys("6C" + std::string(c.entry) + "<Enter>", test::RunSpec(dir.path()));
        EXPECT_EQ(r.beeps, 1);
        EXPECT_EQ(c.message.empty() ? !shows(r.screen, "is not in the food data base")
                                    : shows(r.screen, c.message),
                  true);
    }
}

TEST(FoodEditor, ASecondEditorSaysWhoHoldsTheBase) {
    test::TempDataDir dir;
    dbedit::FoodsLock first(dir.path());
    ASSERT_TRUE(first.taken());
    HeadlessResult r = runKeys("6", test::RunSpec(dir.path()));
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string line = rowText(r.screen, 12);
    EXPECT_NE(line.find("The food data base is in use by "), std::string::npos) << line;
    EXPECT_NE(line.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos) << line;
    HeadlessResult back = runKeys("6<Enter>", test::RunSpec(dir.path()));
    EXPECT_NE(rowText(back.screen, 9).find("1  Dietrix"), std::string::npos);
}

// As root the child takes the user "nobody", for whom the directory is read-only.
bool dropWritePermission(const fs::path& dir) {
    if (::geteuid() != 0) {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        return true;
    }
    const passwd* nobody = ::getpwnam("nobody");
    return nobody && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
}

std::string screenWithoutWritePermission(const fs::path& dir, const std::string& keys) {
    int fds[2];
    if (::pipe(fds) != 0) return "";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if (!dropWritePermission(dir)) ::_exit(4);
        HeadlessResult r = runKeys(keys, test::RunSpec(dir));
        std::string rows;
        for (int row = 1; row <= 25; ++row) rows += rowText(r.screen, row) + "\n";
        for (size_t done = 0; done < rows.size();) {
            ssize_t n = ::write(fds[1], rows.data() + done, rows.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "child failed";
}

TEST(FoodEditor, AnUnwritableDirectoryShowsTheErrorAndKeepsTheBase) {
    test::TempDataDir dir;
    for (const auto& e : fs::directory_iterator(dir.path()))
        fs::permissions(e.path(), fs::perms::others_read, fs::perm_options::add);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read |
                                    fs::perms::others_exec | fs::perms::group_read |
                                    fs::perms::group_exec);
    const std::string before = readFileBounded(dir.file("demovals"), file_limit::kRecordFile);
    const std::string first = std::to_string(dbedit::readFoodBase(dir.path()).index.items[0]);
    std::string added = screenWithoutWritePermission(dir.path(), "6A" + testSoupKeys() + "<F10>");
    EXPECT_NE(added.find("Not saved: "), std::string::npos) << added;
    EXPECT_NE(added.find("Add a Food"), std::string::npos) << added;  // the form is still there
    std::string deleted = screenWithoutWritePermission(dir.path(), "6D" + first + "<Enter>Y");
    EXPECT_NE(deleted.find("Not deleted: "), std::string::npos) << deleted;
    EXPECT_EQ(readFileBounded(dir.file("demovals"), file_limit::kRecordFile), before);
    EXPECT_EQ(problems(dir.path()), "");
}

}  // namespace
}  // namespace dietrix
