#pragma once
// What a tour reaches: the screens (by the help topic each screen makes current while it reads
// keys) and the rows of every command table (by the rows the keys chose at each place in the
// sources where a table is looked up). The check of the tour file holds that the tour reaches
// every screen the help file names and every row of every table.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/tour.h"
#include "bench/tour_run.h"

namespace dietrix::bench {

// One place of the sources where a command table is looked up ("diet/diet_program.cpp:43"), with
// the rows of the tables looked up there ("keys  label") and whether a key chose each.
struct LookupSite {
    std::string function;               // the function the look-up is in
    std::map<std::string, bool> rows;   // row -> chosen at least once
    std::vector<std::string> rowOrder;  // the rows in the order they were first seen
};

struct TourReach {
    TourRecord record;
    std::map<std::string, LookupSite> sites;  // by "file:line", the file relative to the sources
    std::set<std::string> topics;             // help topics current at a wait for a key
};

// Runs the tour headless on `dataDir` (which it changes) and notes what it reached.
TourReach reachOfTour(const Tour& tour, const std::filesystem::path& dataDir);

// Every place in the suite's sources under `sourceDir` where a command table is looked up, as
// "file:line" (the definition of the look-up itself left out).
std::vector<std::string> lookupSites(const std::filesystem::path& sourceDir);

// A row the tour cannot reach, with the reason: a row of `file` whose keys are `keys`.
struct Unreachable {
    std::string file;
    std::string keys;
    std::string reason;
};

// What the tour does not reach: each place of `sites` where no table was looked up, each row
// never chosen (save those of `allowed`), each help section of `helpSections` never current.
// One line each, naming the place, the row or the screen.
std::vector<std::string> unreached(const TourReach& reach, const std::vector<std::string>& sites,
                                   const std::vector<std::string>& helpSections,
                                   const std::vector<Unreachable>& allowed);

}  // namespace dietrix::bench
