// A food and an allowance set made by the editor, a shipped food changed and one deleted survive
// `dietrix-data dump` and `build`: the built base holds the same foods, byte for byte, in one
// food file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/file_layer.h"
#include "dbedit/food_base.h"
#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

namespace fs = std::filesystem;

TEST(EditorDumpBuild, AFoodAndASetMadeHereSurviveDumpThenBuild) {
    test::TempDataDir dir;
    HeadlessResult r = test::runKeys(
        "6A<Enter>TEST SOUP, HOME MADE<Enter><Down><Down><Down><Enter><Down><Enter><Enter>245"
        "<Enter><F2><Down><Down><Down><Down><Down><Down><Down><Down><Enter>48.98<Enter><F10><Enter>"
        "C1<Enter><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
        "<Down><Down><Enter>8<Enter><F10><Enter>D2<Enter>Y<Enter>"
        "S<Enter>CCLIENT<Enter>V2100<Enter><Enter>",
        test::RunSpec(dir.path()));
    ASSERT_EQ(r.status, 0) << r.error;
    for (const char* f : {"fd", "rda3vals"}) {  // both were changed
        ASSERT_NE(readFileBounded(dir.file(f), file_limit::kRecordFile),
                  readFileBounded(test::demoDir() / f, file_limit::kRecordFile))
            << f;
    }
    test::TempDataDir work(fs::path{});
    const fs::path src = work.path() / "src", out = work.path() / "out";
    fs::copy(fs::path(DIETRIX_SOURCE_DIR) / "data", src, fs::copy_options::recursive);
    const std::string tool = std::string(DIETRIX_BUILD_DIR) + "/dietrix-data";
    auto run = [&](const std::string& args) {
        return std::system((tool + " " + args + " >/dev/null").c_str());
    };
    ASSERT_EQ(run("dump " + dir.file("demovals").string() + " " + (src / "foods.tsv").string()), 0);
    ASSERT_EQ(
        run("dump " + dir.file("rda3vals").string() + " " + (src / "allowances.tsv").string()), 0);
    // The texts of the edited directory, which keep the lines of the deleted food 2.
    for (const char* f : {"descriptions", "measures"}) {
        fs::copy_file(dir.file(f), src / f, fs::copy_options::overwrite_existing);
    }
    ASSERT_EQ(run("build " + src.string() + " " + out.string()), 0);
    ASSERT_EQ(run("check " + out.string()), 0);
    EXPECT_EQ(readFileBounded(out / "rda3vals", file_limit::kRecordFile),
              readFileBounded(dir.file("rda3vals"), file_limit::kRecordFile));
    const dbedit::OpenFoodBase edited = dbedit::openFoodBase(dir.path());
    const dbedit::OpenFoodBase built = dbedit::openFoodBase(out);
    EXPECT_EQ(edited.index.withdrawn.size(), 2u);  // item 1 changed, item 2 deleted
    EXPECT_EQ(diet::findRecord(edited.index, 2), 0);
    EXPECT_EQ(built.index.items, edited.index.items);
    EXPECT_TRUE(built.index.withdrawn.empty());
    EXPECT_EQ(built.indexedBytes(), edited.indexedBytes());
    EXPECT_EQ(readFileBounded(out / "demovals", file_limit::kRecordFile), built.indexedBytes());
    EXPECT_FALSE(fs::exists(out / "userfoods"));
    EXPECT_EQ(readFileBounded(out / "measures", file_limit::kTextFile).find("\n2\t"),
              std::string::npos);
}

}  // namespace
}  // namespace dietrix
