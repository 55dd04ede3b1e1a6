// The tour reaches every screen and every row of every command table.
#include "bench/tour_reach.h"

#include <gtest/gtest.h>

#include <fstream>

#include "bench/synthetic_data.h"
#include "common/help.h"

namespace dietrix::bench {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(DIETRIX_BUILD_DIR) / "demo";

// Rows that a tour of one run cannot choose. Both the selection menu's End and the fitness
// program's QUIT end the suite; the tour ends with End.
const std::vector<Unreachable> kAllowed = {
    {"fitness/fitness_program.cpp", "M", "QUIT ends the suite; the tour ends with End"},
};

std::vector<std::string> helpSections(const fs::path& dataDir) {
    std::vector<std::string> ids;
    for (const auto& [id, lines] : readHelpFile(dataDir / "help").sections) ids.push_back(id);
    return ids;
}

std::string lines(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& i : items) text += "  " + i + "\n";
    return text;
}

TEST(TourReach, TheTourShowsEveryScreenAndChoosesEveryCommand) {
    ScratchDir dir("tour-reach");
    copyDataDir(kDemo, dir.path());
    const Tour tour = loadTour(defaultTourFile());
    const TourReach reach = reachOfTour(tour, dir.path());
    ASSERT_EQ(tourProblems(tour, reach.record), std::vector<std::string>{});
    const std::vector<std::string> sites = lookupSites(DIETRIX_SOURCE_DIR);
    ASSERT_GT(sites.size(), 10u);  // the scan of the sources found the menus
    const std::vector<std::string> missed = unreached(reach, sites, helpSections(kDemo), kAllowed);
    EXPECT_TRUE(missed.empty()) << "the tour (bench/tour.keys) does not reach:\n" << lines(missed);
}

// A tour that leaves at once: the check names what it misses and nothing it reached.
TEST(TourReach, AShortTourIsToldWhatItMisses) {
    ScratchDir dir("tour-reach");
    copyDataDir(kDemo, dir.path());
    const fs::path file = dir.path() / "short.keys";
    std::ofstream(file) << "program selection: x8\n";
    const Tour tour = loadTour(file);
    const TourReach reach = reachOfTour(tour, dir.path());
    EXPECT_TRUE(reach.record.suiteEnded);
    EXPECT_EQ(reach.topics, (std::set<std::string>{"selection"}));

    const std::vector<std::string> sites = lookupSites(DIETRIX_SOURCE_DIR);
    const std::string selection = "launcher/program_selection.cpp";
    const auto site = std::find_if(sites.begin(), sites.end(), [&](const std::string& s) {
        return s.rfind(selection + ":", 0) == 0;
    });
    ASSERT_NE(site, sites.end());
    ASSERT_EQ(reach.sites.size(), 1u);
    EXPECT_EQ(reach.sites.begin()->first, *site);  // the place of the look-up is the menu's own
    EXPECT_EQ(reach.sites.begin()->second.function, "runProgramSelection");

    const std::vector<std::string> missed = unreached(reach, sites, {"selection", "diet-menu"}, {});
    auto told = [&](const std::string& text) {
        return std::any_of(missed.begin(), missed.end(),
                           [&](const std::string& m) { return m.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(told("\"1  Dietrix\" was never chosen"));
    EXPECT_TRUE(told("\"6  Mod Program\" was never chosen"));
    EXPECT_FALSE(told("\"8  End\""));  // chosen
    EXPECT_TRUE(told("\"diet-menu\""));
    EXPECT_FALSE(told("\"selection\""));
    EXPECT_TRUE(told("fitness/fitness_program.cpp:"));  // a menu never looked up
    // A row allowed to be missed is not told.
    const std::vector<std::string> allowed =
        unreached(reach, sites, {}, {{selection, "1", "test"}, {selection, "5", "test"}});
    EXPECT_EQ(std::count_if(allowed.begin(), allowed.end(),
                            [&](const std::string& m) { return m.rfind(*site, 0) == 0; }),
              1);  // only 6 is left
}

}  // namespace
}  // namespace dietrix::bench
