// Choice 6: the external data base modification program gets tiers 1 and 2 in a hand-over file,
// runs in the data directory, and the selection menu starts afresh when it ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/handover_file.h"
#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

struct ModSetting {
    explicit ModSetting(const std::string& path) { ::setenv("DIETRIX_DQMOD", path.c_str(), 1); }
    ~ModSetting() { ::unsetenv("DIETRIX_DQMOD"); }
};

TEST(ModProgram, GetsTheConfigurationAndTheMenuStartsAfresh) {
    test::TempDataDir dir;
    test::TempDataDir tools(std::filesystem::path{});
    // A stand-in that keeps a copy of what it was given and notes where it ran.
    std::string script = (tools.path() / "dqmod").string();
    {
        std::ofstream out(script);
        out << "#!/bin/sh\ncp \"$1\" received\npwd > ran-in\n";
    }
    ::chmod(script.c_str(), 0755);
    ModSetting setting(script);

    HeadlessResult r = test::runKeys("6", test::RunSpec(dir.path()));
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_NE(test::rowText(r.screen, 9).find("1  Dietrix"), std::string::npos);

    std::ifstream got(dir.file("received"));
    ASSERT_TRUE(got) << "the program was not started with the hand-over file";
    std::stringstream text;
    text << got.rdbuf();
    CommonArea area;
    readHandOverFile(text.str(), area, "received");
    EXPECT_EQ(area.tier1.colours.background, 1);
    EXPECT_FALSE(area.tier1.nutrientNames[3].empty());
    EXPECT_EQ(area.tier2.portionNames[15], "1 KILO");

    std::ifstream ranIn(dir.file("ran-in"));
    std::string where;
    std::getline(ranIn, where);
    EXPECT_EQ(std::filesystem::canonical(where), std::filesystem::canonical(dir.path()));
}

TEST(ModProgram, ASettingThatNamesNoProgramIsNotAvailable) {
    ModSetting setting("/nonexistent/dqmod");
    HeadlessResult r = test::runKeys("6");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.error, "dqmod: program not available");
}

}  // namespace
}  // namespace dietrix
