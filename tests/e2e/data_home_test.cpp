// The data directory of a run without --data: the current directory, or the user's own directory
// made from the shipped data, which is never written to.
#include "app/data_home.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/errors.h"
#include "tests/support/headless_run.h"
#include "tools/check.h"

namespace dietrix {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream b;
    b << in.rdbuf();
    return b.str();
}

void writeFile(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << s;
}

// Every file below `dir` (relative name) with its bytes.
std::map<std::string, std::string> tree(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) {
            files[fs::relative(e.path(), dir).string()] = readFile(e.path());
        }
    }
    return files;
}

unsigned mode(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

// An installed tree: PREFIX/bin (the executable's folder) and PREFIX/share/dietrix, a copy of the
// demo data with a folder and the build's stamp in it.
struct InstalledTree {
    test::TempDataDir root{fs::path()};
    fs::path bin = root.path() / "bin";
    fs::path shipped = root.path() / "share" / "dietrix";
    InstalledTree() {
        fs::create_directories(bin);
        fs::create_directories(shipped / "texts");
        for (const auto& e : fs::directory_iterator(test::demoDir())) {
            if (e.is_regular_file()) fs::copy_file(e.path(), shipped / e.path().filename());
        }
        writeFile(shipped / "texts" / "advice", "Eat more vegetables.\n");
        writeFile(shipped / ".stamp", "");
    }
};

DataHomeEnvironment homeOnly(const fs::path& home) {
    return {std::nullopt, home.string()};
}

TEST(DataHome, UserDirectoryFromTheEnvironment) {
    struct Case {
        std::optional<std::string> xdg, home;
        const char* expected;  // "" for an error
    } cases[] = {
        {"/x/data", "/home/u", "/x/data/dietrix"},
        {std::nullopt, "/home/u", "/home/u/.local/share/dietrix"},
        {"", "/home/u", "/home/u/.local/share/dietrix"},          // empty: as unset
        {"rel/data", "/home/u", "/home/u/.local/share/dietrix"},  // relative: ignored
        {"/x/data", std::nullopt, "/x/data/dietrix"},
        {std::nullopt, std::nullopt, ""},
        {"rel", "also-relative", ""},
    };
    for (const Case& c : cases) {
        DataHomeEnvironment env{c.xdg, c.home};
        std::string what = c.xdg.value_or("(unset)") + " / " + c.home.value_or("(unset)");
        if (*c.expected) {
            EXPECT_EQ(userDataDirectory(env), fs::path(c.expected)) << what;
        } else {
            EXPECT_THROW(userDataDirectory(env), DataFileError) << what;
        }
    }
}

TEST(DataHome, CurrentDirectoryWithTheConfigurationComesFirst) {
    InstalledTree t;
    test::TempDataDir home{fs::path()};
    DataDirectoryChoice c = chooseDataDirectory(test::demoDir(), t.bin, homeOnly(home.path()));
    EXPECT_EQ(c.dir, test::demoDir());
    EXPECT_FALSE(c.madeFrom);
    EXPECT_TRUE(fs::is_empty(home.path())) << "nothing is made in the user's home";
}

TEST(DataHome, FirstUseMakesAPrivateCopyOfTheShippedData) {
    InstalledTree t;
    auto shippedBefore = tree(t.shipped);
    test::TempDataDir home{fs::path()};
    fs::path expected = home.path() / ".local" / "share" / "dietrix";

    DataDirectoryChoice c = chooseDataDirectory(home.path(), t.bin, homeOnly(home.path()));
    EXPECT_EQ(c.dir, expected);
    ASSERT_TRUE(c.madeFrom);
    EXPECT_EQ(*c.madeFrom, t.shipped);

    auto copied = tree(expected);
    auto wanted = shippedBefore;
    wanted.erase(".stamp");
    EXPECT_EQ(copied, wanted) << "every shipped file but the stamp, byte for byte";
    for (const fs::path& d :
         {home.path() / ".local", home.path() / ".local" / "share", expected, expected / "texts"}) {
        EXPECT_EQ(mode(d), 0700u) << d;
    }
    EXPECT_EQ(mode(expected / "demovals"), 0600u);
    EXPECT_EQ(mode(expected / "texts" / "advice"), 0600u);
    for (const auto& e : fs::directory_iterator(expected)) {
        EXPECT_FALSE(e.path().filename().string().starts_with(".")) << "left behind: " << e.path();
    }
    EXPECT_EQ(tree(t.shipped), shippedBefore) << "the shipped data is never written";

    // The next run takes the directory as it is: the user's changes stay.
    writeFile(expected / "menus", "changed by the user");
    fs::remove(expected / "activity");
    DataDirectoryChoice again = chooseDataDirectory(home.path(), t.bin, homeOnly(home.path()));
    EXPECT_EQ(again.dir, expected);
    EXPECT_FALSE(again.madeFrom);
    EXPECT_EQ(readFile(expected / "menus"), "changed by the user");
    EXPECT_FALSE(fs::exists(expected / "activity"));
}

TEST(DataHome, AnIncompleteDirectoryIsCompletedWithoutReplacingAFile) {
    // An interrupted first copy, or client files kept while the configuration was lost.
    InstalledTree t;
    test::TempDataDir xdg{fs::path()};
    fs::path dir = xdg.path() / "dietrix";
    fs::create_directories(dir / "texts");
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_all);
    writeFile(dir / "trim1", "the user's client records");
    writeFile(dir / "menus", "the user's menus");
    writeFile(dir / "texts" / "advice", "the user's advice");

    DataDirectoryChoice c =
        chooseDataDirectory(xdg.path(), t.bin, {xdg.path().string(), std::nullopt});
    EXPECT_EQ(c.dir, dir);
    EXPECT_TRUE(c.madeFrom);
    EXPECT_EQ(readFile(dir / "trim1"), "the user's client records");
    EXPECT_EQ(readFile(dir / "menus"), "the user's menus");
    EXPECT_EQ(readFile(dir / "texts" / "advice"), "the user's advice");
    EXPECT_EQ(readFile(dir / "demovals"), readFile(t.shipped / "demovals"));
    EXPECT_TRUE(fs::is_regular_file(dir / "nut$file.usr"));
    EXPECT_EQ(mode(dir), 0770u) << "a directory the user made keeps its mode";
}

// A directory made by an earlier release, which had no help, texts, descriptions nor measures,
// and in which the counsellor changed food 2: in "demovals", or in the user food file with the
// shipped record withdrawn in "fd".
fs::path earlierReleasesDirectory(const InstalledTree& t, const fs::path& xdg, bool inUserFile) {
    fs::path dir = xdg / "dietrix";
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(t.shipped)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || name == "help" || name == "descriptions" ||
            name == "measures" || name == "shipped" || name.starts_with(".")) {
            continue;
        }
        fs::copy_file(e.path(), dir / name);
    }
    std::string foods = readFile(dir / "demovals");
    if (inUserFile) {
        std::string second = foods.substr(160, 160);
        second[4] = 'Z';
        writeFile(dir / "userfoods", second);
        const std::string index = readFile(dir / "fd");
        const size_t first = index.find('\n') + 1, end = index.find('\n', first);
        const std::string item = index.substr(first, end - first);
        writeFile(dir / "fd", index.substr(0, first) + "-" + index.substr(first) + item + "\n");
        return dir;
    }
    foods[160 + 4] = 'Z';  // the name of record 2
    writeFile(dir / "demovals", foods);
    return dir;
}

TEST(DataHome, AnEarlierReleasesDirectoryGainsTheOptionalFilesItLacks) {
    for (const bool inUserFile : {false, true}) {
        SCOPED_TRACE(inUserFile ? "user food file" : "demovals");
        InstalledTree t;
        test::TempDataDir xdg{fs::path()};
        fs::path dir = earlierReleasesDirectory(t, xdg.path(), inUserFile);
        writeFile(dir / "help", "the counsellor's own help");
        const std::string foodsBefore = readFile(dir / "demovals");

        DataDirectoryChoice c =
            chooseDataDirectory(xdg.path(), t.bin, {xdg.path().string(), std::nullopt});
        EXPECT_EQ(c.dir, dir);
        EXPECT_FALSE(c.madeFrom);
        EXPECT_TRUE(c.notes.empty()) << c.notes.front();
        EXPECT_EQ(readFile(dir / "help"), "the counsellor's own help") << "never replaced";
        EXPECT_EQ(readFile(dir / "texts" / "advice"), "Eat more vegetables.\n");
        EXPECT_EQ(mode(dir / "texts"), 0700u);
        EXPECT_EQ(mode(dir / "texts" / "advice"), 0600u);
        EXPECT_EQ(mode(dir / "descriptions"), 0600u);
        EXPECT_EQ(readFile(dir / "demovals"), foodsBefore) << "the food data base stays";
        EXPECT_FALSE(fs::exists(dir / "shipped"));
        // The shipped descriptions and measures, but for the food the counsellor changed: the
        // shipped text would not be about it.
        std::istringstream index(readFile(dir / "fd"));
        std::string secondItem;
        std::getline(index, secondItem);
        std::getline(index, secondItem);
        if (secondItem.starts_with("-")) secondItem = secondItem.substr(1);
        for (const char* name : {"descriptions", "measures"}) {
            std::istringstream shipped(readFile(t.shipped / name));
            std::string expected;
            int left = 0;
            for (std::string line; std::getline(shipped, line);) {
                if (line.starts_with(secondItem + "\t")) {
                    ++left;
                } else {
                    expected += line + "\n";
                }
            }
            EXPECT_GT(left, 0) << name;
            EXPECT_EQ(readFile(dir / name), expected) << name;
        }
        for (const tools::Problem& p : tools::checkDataDirectory(dir)) {
            ADD_FAILURE() << p.file << ": " << p.what;
        }
        for (const auto& e : fs::directory_iterator(dir)) {
            EXPECT_FALSE(e.path().filename().string().starts_with("."))
                << "left behind: " << e.path();
        }
    }
}

TEST(DataHome, AFileThatCannotBeAddedIsANoteAndTheRunGoesOn) {
    InstalledTree t;
    test::TempDataDir xdg{fs::path()};
    fs::path dir = earlierReleasesDirectory(t, xdg.path(), false);
    fs::remove(dir / "fd");
    fs::create_directory(dir / "fd");  // the food data base cannot be read
    DataDirectoryChoice c =
        chooseDataDirectory(xdg.path(), t.bin, {xdg.path().string(), std::nullopt});
    EXPECT_EQ(c.dir, dir);
    ASSERT_EQ(c.notes.size(), 2u);
    EXPECT_NE(c.notes[0].find((dir / "descriptions").string()), std::string::npos) << c.notes[0];
    EXPECT_NE(c.notes[1].find((dir / "measures").string()), std::string::npos) << c.notes[1];
    EXPECT_FALSE(fs::exists(dir / "descriptions"));
    EXPECT_TRUE(fs::exists(dir / "help")) << "what can be added is";
}

TEST(DataHome, WhereTheShippedDataIsFound) {
    InstalledTree installed;
    EXPECT_EQ(shippedDataDirectory(installed.bin), installed.shipped);
    // A build: demo/ beside the executable.
    EXPECT_EQ(shippedDataDirectory(test::demoDir().parent_path()), test::demoDir());
    // A folder without the configuration does not count.
    test::TempDataDir bare{fs::path()};
    fs::create_directories(bare.path() / "bin");
    fs::create_directories(bare.path() / "share" / "dietrix");
    writeFile(bare.path() / "share" / "dietrix" / "demovals", "x");
    EXPECT_FALSE(shippedDataDirectory(bare.path() / "bin"));
    EXPECT_FALSE(shippedDataDirectory(fs::path()));
}

TEST(DataHome, ErrorsNameTheDirectoryAndMakeNothing) {
    test::TempDataDir home{fs::path()};
    fs::path dir = home.path() / ".local" / "share" / "dietrix";
    fs::create_directories(home.path() / "bin");
    try {
        chooseDataDirectory(home.path(), home.path() / "bin", homeOnly(home.path()));
        ADD_FAILURE() << "no shipped data: an error";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.file(), dir.string());
        EXPECT_NE(std::string(e.what()).find("--data DIR"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(home.path() / ".local"));

    // XDG_DATA_HOME names a file, so the directory cannot be made.
    InstalledTree t;
    writeFile(home.path() / "plain-file", "");
    fs::path xdg = home.path() / "plain-file" / "data";
    try {
        chooseDataDirectory(home.path(), t.bin, {xdg.string(), home.path().string()});
        ADD_FAILURE() << "a file in the way: an error";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.file(), (home.path() / "plain-file").string()) << e.what();
        EXPECT_NE(std::string(e.what()).find("is not a directory"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace dietrix
