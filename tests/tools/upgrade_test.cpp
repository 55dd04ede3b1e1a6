// dietrix-data upgrade: a data directory of an earlier release takes the new release's foods and
// allowance sets and keeps what was made or changed there; a failure changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "common/file_layer.h"
#include "tools/commands.h"
#include "tools/data_files.h"
#include "tools/shipped_records.h"
#include "tools_test_support.h"

namespace dietrix::tools {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::runTool;
using testing::ScratchDir;
using testing::sourceData;
using testing::writeBytes;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string c; std::getline(in, c, '\t');) out.push_back(c);
    return out;
}

std::string joined(const std::vector<std::string>& cells) {
    std::string s;
    for (size_t k = 0; k < cells.size(); ++k) s += (k ? "\t" : "") + cells[k];
    return s;
}

// The readable sources of the shipped data, cut to a few foods and sets: comment and header
// lines, then the rows `pick` chooses (by their place among the rows, from 0), each changed by
// `edit`.
std::string cutSource(const std::string& source, const std::vector<int>& pick,
                      const std::function<void(int, std::vector<std::string>&)>& edit) {
    std::string out;
    int row = -1;
    std::vector<std::string> rows;
    for (const std::string& l : lines(source)) {
        if (l.empty() || l[0] == '#' || row < 0) {
            out += l + "\n";
            if (!l.empty() && l[0] != '#') row = 0;
            continue;
        }
        rows.push_back(l);
    }
    for (int p : pick) {
        std::vector<std::string> c = cells(rows.at(static_cast<size_t>(p)));
        edit(p, c);
        out += joined(c) + "\n";
    }
    return out;
}

struct Releases {
    ScratchDir scratch;
    fs::path first = scratch / "first", second = scratch / "second";
};

// Release 1 ships foods 1, 2, 3 and sets 1, 2. Release 2 changes food 1 (its energy) and set 1
// (its name stays), keeps food 2 and set 2, withdraws food 3 and adds the food of the fifth row.
void makeReleases(Releases& r) {
    std::string foods, sets;
    const fs::path full = r.scratch / "full";
    ASSERT_EQ(runTool({"build", sourceData().string(), full.string()}), 0);
    ASSERT_EQ(runTool({"dump", (full / "demovals").string()}, &foods), 0);
    ASSERT_EQ(runTool({"dump", (full / "rda3vals").string()}, &sets), 0);
    for (int release = 1; release <= 2; ++release) {
        fs::path src = r.scratch / ("src" + std::to_string(release));
        fs::create_directories(src);
        for (const char* name : kCopiedFiles) fs::copy_file(sourceData() / name, src / name);
        auto keep = [](int, std::vector<std::string>&) {};
        auto changeFirst = [](int p, std::vector<std::string>& c) {
            if (p == 0) c.at(2 + 6 + 3) = "999";  // item, name, six exchanges, slot 3
        };
        writeBytes(src / "foods.tsv", release == 1 ? cutSource(foods, {0, 1, 2}, keep)
                                                   : cutSource(foods, {0, 1, 4}, changeFirst));
        writeBytes(src / "allowances.tsv",
                   release == 1 ? cutSource(sets, {0, 1}, keep)
                                : cutSource(sets, {0, 1}, [](int p, std::vector<std::string>& c) {
                                      if (p == 0) c.at(4 + 4) = "57";  // protein
                                  }));
        if (release == 2) fs::copy_file(r.first / kShippedFileName, src / kShippedEarlierName);
        ASSERT_EQ(runTool({"build", src.string(), (release == 1 ? r.first : r.second).string()}),
                  0);
    }
}

std::string record(const std::string& file, int k) {
    return file.substr(static_cast<size_t>(k - 1) * 160, 160);
}
std::string named(std::string rec, const std::string& n) {
    rec.replace(4, 26, (n + std::string(26, ' ')).substr(0, 26));
    return rec;
}

// A directory made by the first release before it had a "shipped" file, in which the editor
// changed food 2, added food 9000 and a set of its own: with the foods in "demovals" as an
// earlier editor wrote them, or in the user food file with the changed food withdrawn in "fd".
TEST(Upgrade, KeepsTheCounsellorsFoodsAndSetsAndTakesTheNewRelease) {
    for (const bool inUserFile : {false, true}) {
        SCOPED_TRACE(inUserFile ? "user food file" : "demovals");
        Releases r;
        makeReleases(r);
        fs::path dir = r.scratch / "dir";
        fs::copy(r.first, dir, fs::copy_options::recursive);
        fs::remove(dir / kShippedFileName);
        std::string foods = readBytes(dir / "demovals"), sets = readBytes(dir / "rda3vals");
        std::string changed = named(record(foods, 2), "MY CHANGED FOOD");
        std::string mine = named(record(foods, 1), "MY OWN SOUP");
        const std::string firstItems = readBytes(dir / "fd");
        const std::vector<std::string> itemsOfFirst = lines(firstItems);
        if (inUserFile) {
            writeBytes(dir / "fd", itemsOfFirst[0] + "\n-" + itemsOfFirst[1] + "\n" +
                                       itemsOfFirst[2] + "\n" + itemsOfFirst[1] + "\n9000\n");
            writeBytes(dir / "userfoods", changed + mine);
        } else {
            writeBytes(dir / "fd", firstItems + "9000\n");
            writeBytes(dir / "demovals", record(foods, 1) + changed + record(foods, 3) + mine);
        }
        std::string mySet = named(record(sets, 1), "Marathon training");
        writeBytes(dir / "rda3vals", sets + mySet);
        std::string items = itemsOfFirst.at(2);  // the withdrawn third food
        std::string check;
        ASSERT_EQ(runTool({"check", dir.string()}, &check), 0) << check;

        std::string out, err;
        ASSERT_EQ(runTool({"upgrade", dir.string(), "--from", r.second.string()}, &out, &err), 0)
            << err;
        const std::string next = readBytes(r.second / "demovals");
        const std::vector<std::string> nextItems = lines(readBytes(r.second / "fd"));
        EXPECT_EQ(lines(readBytes(dir / "fd")),
                  (std::vector<std::string>{nextItems[0], nextItems[1], nextItems[2], "9000"}));
        std::string now = readBytes(dir / "demovals");
        EXPECT_EQ(record(now, 1), record(next, 1));  // the shipped food, changed by the release
        EXPECT_EQ(record(now, 2), changed);          // the counsellor's change stays
        EXPECT_EQ(record(now, 3), record(next, 3));  // new in the release
        EXPECT_EQ(record(now, 4), mine);
        // Every food kept is in "demovals" now; the user food file is left empty.
        if (inUserFile) {
            EXPECT_EQ(readBytes(dir / "userfoods"), "");
        }
        const std::string nextSets = readBytes(r.second / "rda3vals");
        EXPECT_EQ(readBytes(dir / "rda3vals"), nextSets + mySet);
        EXPECT_NE(record(nextSets, 1), record(sets, 1));  // the release did change set 1

        EXPECT_NE(out.find("kept your food 9000 MY OWN SOUP"), std::string::npos) << out;
        EXPECT_NE(out.find("kept your food " + nextItems[1] + " MY CHANGED FOOD in place"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("left out " + items), std::string::npos) << out;
        EXPECT_NE(out.find("kept your set \"Marathon training\" as record 3"), std::string::npos)
            << out;
        EXPECT_NE(out.find("1 new here, 1 changed, 0 as they were; 2 of yours kept"),
                  std::string::npos)
            << out;

        EXPECT_EQ(runTool({"check", dir.string()}, &check), 0) << check;
        // A second upgrade from the same release changes nothing more: the counsellor's records
        // are still told apart from the shipped ones.
        const std::string before = readBytes(dir / "demovals") + readBytes(dir / "rda3vals");
        ASSERT_EQ(runTool({"upgrade", dir.string(), "--from", r.second.string()}, &out), 0);
        EXPECT_EQ(readBytes(dir / "demovals") + readBytes(dir / "rda3vals"), before);
        EXPECT_NE(out.find("0 new here, 0 changed, 2 as they were; 2 of yours kept"),
                  std::string::npos)
            << out;
    }
}

TEST(Upgrade, AFailureLeavesTheDirectoryAsItWas) {
    Releases r;
    makeReleases(r);
    fs::path dir = r.scratch / "dir";
    fs::copy(r.first, dir, fs::copy_options::recursive);
    auto snapshot = [&]() {
        std::string all;
        for (const char* f : {"fd", "demovals", "rda3vals", "shipped"}) {
            all += readBytes(dir / f) + "|";
        }
        return all + (fs::exists(dir / "descriptions") ? "d" : "");
    };
    const std::string before = snapshot();
    std::string err;
    // The commit cannot write one of its files: a folder stands where its temporary goes.
    fs::create_directory(dir / fileSetTemporaryName("foods", "rda3vals"));
    EXPECT_NE(runTool({"upgrade", dir.string(), "--from", r.second.string()}, nullptr, &err), 0);
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(snapshot(), before);
    fs::remove(dir / fileSetTemporaryName("foods", "rda3vals"));
    // Damaged new data is refused before anything is written, and named.
    writeBytes(r.second / "rda3vals", "short");
    EXPECT_EQ(runTool({"upgrade", dir.string(), "--from", r.second.string()}, nullptr, &err), 2);
    EXPECT_NE(err.find("rda3vals"), std::string::npos) << err;
    EXPECT_EQ(snapshot(), before);
    // So is a directory that is no data directory.
    EXPECT_EQ(runTool({"upgrade", (r.scratch / "none").string(), "--from", r.second.string()},
                      nullptr, &err),
              2);
    EXPECT_NE(err.find("none"), std::string::npos) << err;
}

}  // namespace
}  // namespace dietrix::tools
