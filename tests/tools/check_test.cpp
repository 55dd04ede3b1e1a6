// The check names every file that is missing, short or inconsistent, in words a counsellor reads.
#include "tools/check.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "tools/commands.h"
#include "tools_test_support.h"

namespace dietrix::tools {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::ScratchDir;
using testing::sourceData;
using testing::writeBytes;

std::string checkOutput(const fs::path& dir, int* rc) {
    std::ostringstream out, err;
    *rc = runDataTool({"check", dir.string()}, out, err);
    return out.str() + err.str();
}

// Sets the value word of `slot` in food record `record` (from 1).
void setWord(std::string& foods, int record, int slot, int word) {
    size_t at = static_cast<size_t>(record - 1) * 160 + 32 + 2 * static_cast<size_t>(slot);
    foods[at] = static_cast<char>(word & 0xFF);
    foods[at + 1] = static_cast<char>((word >> 8) & 0xFF);
}

struct Fault {
    const char* what;
    std::function<void(const fs::path&)> apply;
    std::string expected;   // a line of the report, or its start
    std::string tail = "";  // and then the rest of that line, after the varying food name
};

TEST(Check, TheShippedDataDirectoryIsWhole) {
    ScratchDir scratch;
    std::ostringstream o, e;
    ASSERT_EQ(runDataTool({"build", sourceData().string(), (scratch / "d").string()}, o, e), 0);
    int rc = 0;
    std::string report = checkOutput(scratch / "d", &rc);
    EXPECT_EQ(rc, 0) << report;
    EXPECT_NE(report.find("complete; every file is there, whole and consistent"),
              std::string::npos);
}

TEST(Check, EachFaultIsReportedByTheFileItIsIn) {
    const Fault faults[] = {
        {"truncated food file",
         [](const fs::path& d) {
             std::string b = readBytes(d / "demovals");
             writeBytes(d / "demovals", b.substr(0, b.size() - 50));
         },
         "demovals: 1264910 bytes is not a whole number of 160-byte records: the last record is "
         "cut short after 110 bytes (the file looks truncated)"},
        {"index entry without a record",
         [](const fs::path& d) { writeBytes(d / "fd", readBytes(d / "fd") + "0\n"); },
         "fd: line 7907 names item 0, but demovals has only 7906 whole records: there is no "
         "record 7907 for it"},
        {"garbled allowance file",
         [](const fs::path& d) {
             std::string text;
             while (text.size() < 320) text += "Energy 2000 kcal, protein 50 g\n";
             writeBytes(d / "rda3vals", text.substr(0, 320));
         },
         "rda3vals: record 1: ", "(the file looks garbled)"},
        {"allowance file of a part record",
         [](const fs::path& d) {
             writeBytes(d / "rda3vals", readBytes(d / "rda3vals").substr(0, 100));
         },
         "rda3vals: holds no whole record: record 1, the default allowance set, is missing"},
        {"item number twice",
         [](const fs::path& d) {
             std::string fd = readBytes(d / "fd");
             writeBytes(d / "fd", "2\n" + fd.substr(fd.find('\n') + 1));
         },
         "fd: item number 2 stands twice (lines 1 and 2); only the first is ever found"},
        {"category out of range",
         [](const fs::path& d) {
             std::string b = readBytes(d / "demovals");
             setWord(b, 3, 62, 40);
             writeBytes(d / "demovals", b);
         },
         "demovals: record 3 (item 3, ",
         "): category 40 is outside the codes (0-31; the programs would show category 0)"},
        {"portion weight missing",
         [](const fs::path& d) {
             std::string b = readBytes(d / "demovals");
             setWord(b, 1, 0, 32000);
             writeBytes(d / "demovals", b);
         },
         "demovals: record 1 (item 1, ", "): portion weight is missing or 0"},
        {"records the index does not reach",
         [](const fs::path& d) {
             std::string fd = readBytes(d / "fd");
             writeBytes(d / "fd", fd.substr(0, fd.rfind('\n', fd.size() - 2) + 1));
         },
         "demovals: 7906 records but fd lists only 7905 items: records 7906 to 7906 cannot be "
         "reached"},
        {"user food file cut short",
         [](const fs::path& d) {
             writeBytes(d / "fd", readBytes(d / "fd") + "5000\n");
             writeBytes(d / "userfoods", readBytes(d / "demovals").substr(0, 210));
         },
         "userfoods: 210 bytes is not a whole number of 160-byte records: the last record is cut "
         "short after 50 bytes (the file looks truncated)"},
        {"user food file of more records than the index has entries",
         [](const fs::path& d) {
             std::string b = readBytes(d / "demovals");
             writeBytes(d / "userfoods", b + b.substr(0, 160));
         },
         "fd: 7906 entries, fewer than the 7907 records of userfoods: its records cannot be told "
         "apart"},
        {"category out of range in a user food",
         [](const fs::path& d) {
             std::string b = readBytes(d / "demovals").substr(0, 160);
             setWord(b, 1, 62, 40);
             writeBytes(d / "fd", "-1\n" + readBytes(d / "fd").substr(2) + "5000\n");
             writeBytes(d / "userfoods", b);
         },
         "userfoods: record 1 (item 5000, ",
         "): category 40 is outside the codes (0-31; the programs would show category 0)"},
        {"descriptions of another version",
         [](const fs::path& d) {
             writeBytes(d / "descriptions", "# dietrix descriptions 2\n1\t01001\tButter\n");
         },
         "descriptions: line 1 is not \"# dietrix descriptions 1\""},
        {"a measure of a food that is not there",
         [](const fs::path& d) {
             writeBytes(d / "measures", readBytes(d / "measures") + "9999\t1\t50\tcup\n");
         },
         "measures: measure ", ": item 9999 is not in fd"},
        {"a measure without grams",
         [](const fs::path& d) {
             writeBytes(d / "measures", "# dietrix measures 1\n1\t1\t0\tcup\n");
         },
         "measures: line 2: weight \"0\" is not a number above 0"},
        {"missing menus", [](const fs::path& d) { fs::remove(d / "menus"); },
         "menus: missing (the titles of the diet program's expanded menu)"},
        {"short configuration file",
         [](const fs::path& d) {
             std::string s = readBytes(d / "nut$file.usr");
             size_t cut = 0;
             for (int k = 0; k < 150; ++k) cut = s.find('\n', cut) + 1;
             writeBytes(d / "nut$file.usr", s.substr(0, cut));
         },
         "nut$file.usr: 186 items expected, 150 found"},
        {"display list naming no nutrient",
         [](const fs::path& d) {
             std::string s = readBytes(d / "dqnuts.usr");
             writeBytes(d / "dqnuts.usr", s.replace(s.find(",1,"), 3, ",77,"));
         },
         "dqnuts.usr: display list entry 1 is 77, not a nutrient number 1-58"},
        {"activity count without its pairs",
         [](const fs::path& d) { writeBytes(d / "activity", "3\n\"Walking\",3.5\n"); },
         "activity: "},
        {"saved selections without a tab",
         [](const fs::path& d) { writeBytes(d / "trimacts", "1\tSwimming\n2 Walking\n"); },
         "trimacts: line 2: no tab after the client number"},
        {"truncated client file",
         [](const fs::path& d) { writeBytes(d / "trim2", std::string(150, ' ')); },
         "trim2: 150 bytes is not a whole number of 100-byte records"},
    };
    ScratchDir scratch;
    fs::path good = scratch / "good";
    std::ostringstream o, e;
    ASSERT_EQ(runDataTool({"build", sourceData().string(), good.string()}, o, e), 0);
    for (const Fault& f : faults) {
        fs::path dir = scratch / "bad";
        fs::remove_all(dir);
        fs::copy(good, dir);
        f.apply(dir);
        int rc = 0;
        std::string report = checkOutput(dir, &rc);
        EXPECT_EQ(rc, 2) << f.what;
        size_t at = report.find(f.expected);
        EXPECT_NE(at, std::string::npos) << f.what << ":\n" << report;
        if (!f.tail.empty() && at != std::string::npos) {
            size_t next = report.find(f.tail, at);
            EXPECT_TRUE(next != std::string::npos && report.find('\n', at) > next)
                << f.what << ":\n"
                << report;
        }
        EXPECT_NE(report.find("found"), std::string::npos) << f.what;
    }
}

TEST(Check, AnEmptyDirectoryNamesEveryFileTheSuiteNeeds) {
    ScratchDir scratch;
    std::vector<Problem> problems = checkDataDirectory(scratch.path());
    std::string files;
    for (const Problem& p : problems) files += p.file + " ";
    for (const char* name : {"nut$file.usr", "dqnuts.usr", "str$file.usr", "menus", "trimsets",
                             "activity", "demovals", "fd", "rda3vals"}) {
        EXPECT_NE(files.find(std::string(name) + " "), std::string::npos) << name;
    }
    // Client files come with the first client; their absence is no fault.
    for (const char* name : {"trim1", "trim2", "trim3"})
        EXPECT_EQ(files.find(name), std::string::npos);
}

}  // namespace
}  // namespace dietrix::tools
