// Every file of the demo data directory damaged in every usual way: missing, empty, cut in the
// middle, random bytes, and a food file whose record count disagrees with the index. Each run must
// end normally or with the one-line error that names the damaged file; never a crash or a hang.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/support/headless_run.h"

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

enum class Damage { Missing, Empty, Cut, RandomBytes, ExtraIndexEntry, LastRecordGone };

const char* name(Damage d) {
    switch (d) {
        case Damage::Missing:
            return "missing";
        case Damage::Empty:
            return "empty";
        case Damage::Cut:
            return "cut in the middle";
        case Damage::RandomBytes:
            return "random bytes";
        case Damage::ExtraIndexEntry:
            return "an index entry without a record";
        case Damage::LastRecordGone:
            return "a record fewer than the index";
    }
    return "";
}

void damage(const fs::path& file, Damage d, unsigned seed) {
    std::string s = readFile(file);
    switch (d) {
        case Damage::Missing:
            fs::remove(file);
            break;
        case Damage::Empty:
            writeFile(file, "");
            break;
        case Damage::Cut:
            writeFile(file, s.substr(0, s.size() / 2));
            break;
        case Damage::RandomBytes: {
            std::mt19937 rng(seed);
            for (char& c : s) c = static_cast<char>(rng() & 0xFF);
            writeFile(file, s);
            break;
        }
        case Damage::ExtraIndexEntry:
            writeFile(file, s + "2024\n");
            break;
        case Damage::LastRecordGone:
            writeFile(file, s.size() >= 160 ? s.substr(0, s.size() - 160) : "");
            break;
    }
}

// Key paths that make the programs read their files: the diet program's start and its analysis,
// food entry by number and by name, the nutrient sort, and the fitness program.
const char* kPaths[] = {
    "1",
    "1<Enter>",
    "12<Enter>1<Enter>1<Enter><Enter><Esc><Esc>4",
    "12<Enter>APP<Enter><Enter><Enter>",
    "16",
    "15",
    "5B",
    "5B1<Enter>E",
    "5B1<Enter>G",
    "5B1<Enter>C",
};

TEST(BadDataDirectory, EveryFileEveryDamage) {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(test::demoDir())) {
        std::string n = e.path().filename().string();
        if (e.is_regular_file() && n[0] != '.') files.push_back(n);
    }
    ASSERT_FALSE(files.empty());
    // The client files are made by the fitness program; they are damaged once one client is in.
    const std::vector<std::string> clientFiles{"trim1", "trim2", "trim3"};
    for (const std::string& f : clientFiles) {
        if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
    }
    int tried = 0;
    for (const std::string& file : files) {
        std::vector<Damage> damages{Damage::Missing, Damage::Empty, Damage::Cut,
                                    Damage::RandomBytes};
        if (file == "fd") damages.push_back(Damage::ExtraIndexEntry);
        if (file == "demovals") damages.push_back(Damage::LastRecordGone);
        for (Damage d : damages) {
            for (const char* keys : kPaths) {
                test::TempDataDir dir;
                if (std::find(clientFiles.begin(), clientFiles.end(), file) != clientFiles.end()) {
                    HeadlessResult made =
                        test::runKeys("5AAnn<Enter>F<Enter>40<Enter>70<Enter>150<F10>M",
                                      test::RunSpec(dir.path()));
                    ASSERT_EQ(made.status, 0) << made.error;
                    ASSERT_TRUE(fs::exists(dir.file(file)));
                }
                damage(dir.file(file), d, static_cast<unsigned>(tried));
                HeadlessResult r = test::runKeys(keys, test::RunSpec(dir.path()));
                ++tried;
                SCOPED_TRACE(file + " " + name(d) + " keys " + keys);
                ASSERT_TRUE(r.status == 0 || r.status == 2) << r.status;
                if (r.status == 2 && r.error.find("program not available") == std::string::npos) {
                    // A count that disagrees may be told by either file of the pair.
                    bool pair = d == Damage::ExtraIndexEntry || d == Damage::LastRecordGone;
                    bool named = r.error.rfind(file + ": ", 0) == 0 ||
                                 (pair && (r.error.rfind("fd: ", 0) == 0 ||
                                           r.error.rfind("demovals: ", 0) == 0));
                    EXPECT_TRUE(named) << r.error;
                    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
                }
            }
        }
    }
    std::cout << "bad data: " << tried << " damaged runs over " << files.size() << " files\n";
}

}  // namespace
}  // namespace dietrix
