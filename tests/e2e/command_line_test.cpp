// The command line beside the headless options: --help, --version, and a run without --data.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "common/version.h"
#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    int status = -1;
    std::string out, err;
};

// Runs build/dietrix with `args` through the shell, from `cwd` with HOME set to `home` and
// XDG_DATA_HOME unset.
ProcessRun runDietrix(const std::string& args, const fs::path& cwd, const fs::path& home) {
    fs::path errFile = home / "stderr.txt";
    std::string cmd = "cd '" + cwd.string() + "' && env -u XDG_DATA_HOME HOME='" + home.string() +
                      "' '" + DIETRIX_BUILD_DIR + "/dietrix' " + args + " 2>'" + errFile.string() +
                      "'";
    ProcessRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream in(errFile);
    std::ostringstream b;
    b << in.rdbuf();
    r.err = b.str();
    fs::remove(errFile);
    return r;
}

struct CommandLine : ::testing::Test {
    test::TempDataDir home{fs::path()};
    test::TempDataDir cwd{fs::path()};  // no configuration here
    fs::path userData = home.path() / ".local" / "share" / "dietrix";
    ProcessRun run(const std::string& args) { return runDietrix(args, cwd.path(), home.path()); }
};

TEST_F(CommandLine, VersionAndHelpGoToStandardOutput) {
    ProcessRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("dietrix ") + DIETRIX_VERSION + "\n");
    EXPECT_TRUE(std::regex_match(std::string(DIETRIX_VERSION), std::regex(R"(\d+\.\d+\.\d+)")));
    EXPECT_EQ(version.err, "");
    FILE* tool = ::popen((std::string(DIETRIX_BUILD_DIR) + "/dietrix-data --version").c_str(), "r");
    ASSERT_TRUE(tool);
    char toolLine[128] = {};
    EXPECT_TRUE(fgets(toolLine, sizeof toolLine, tool));
    EXPECT_EQ(::pclose(tool), 0);
    EXPECT_EQ(std::string(toolLine), std::string("dietrix-data ") + DIETRIX_VERSION + "\n");

    ProcessRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("usage: dietrix [--data DIR] [--today MM-DD-YYYY] [--mono]\n"
                             "               [--keys SCRIPT | --keys-file FILE] [--dump FILE|-] "
                             "[--dump-attrs]\n",
                             0),
              0u)
        << help.out;
    // Every option of the synopsis has its line, and no line but the synopsis is wider than 79.
    std::set<std::string> inSynopsis, described;
    std::istringstream lines(help.out);
    std::string line;
    bool synopsis = true;
    const std::regex option(R"(--[a-z-]+)");
    while (std::getline(lines, line)) {
        if (line.empty()) synopsis = false;
        for (std::sregex_iterator m(line.begin(), line.end(), option), end; m != end; ++m) {
            if (synopsis) inSynopsis.insert(m->str());
        }
        std::smatch m;
        if (std::regex_search(line, m, std::regex(R"(^  (--[a-z-]+))"))) described.insert(m[1]);
        if (!synopsis) {
            EXPECT_LE(line.size(), 79u) << line;
        }
    }
    EXPECT_EQ(described, inSynopsis);
    EXPECT_TRUE(inSynopsis.count("--keys-file") && inSynopsis.count("--version"));
}

TEST_F(CommandLine, TheFirstOfHelpOrAWrongOptionDecides) {
    struct Case {
        const char* args;
        int status;
        bool helpOnOut;
    } cases[] = {
        {"--data /nonexistent-dietrix --help", 0, true},
        {"--help --no-such-option", 0, true},
        {"--keys --help", 0, false},  // --help is the key script here: a run, not the help
        {"--no-such-option --help", 1, false},
        {"--today 99-99-2026 --version", 1, false},
    };
    for (const Case& c : cases) {
        ProcessRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out.rfind("usage: dietrix", 0) == 0, c.helpOnOut) << c.args;
        if (c.status == 1) {
            EXPECT_EQ(r.out, "") << c.args;
            EXPECT_EQ(r.err.rfind("dietrix: ", 0), 0u) << c.args;
            EXPECT_NE(r.err.find("usage: dietrix"), std::string::npos) << c.args;
        }
    }
}

TEST_F(CommandLine, WithoutDataAFreshHomeGetsItsDataDirectory) {
    ProcessRun wrong = run("--keys '<Nope>' --dump -");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_FALSE(fs::exists(home.path() / ".local")) << "a wrong command line makes nothing";

    ProcessRun r = run("--keys '' --dump -");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Program Selection Menu"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_regular_file(userData / "nut$file.usr"));
    EXPECT_TRUE(fs::is_regular_file(userData / "demovals"));
    EXPECT_TRUE(fs::is_empty(cwd.path()));

    // A current directory with the configuration is taken instead, and nothing is made.
    test::TempDataDir otherHome{fs::path()};
    test::TempDataDir dataHere;
    ProcessRun here = runDietrix("--keys '' --dump -", dataHere.path(), otherHome.path());
    EXPECT_EQ(here.status, 0) << here.err;
    EXPECT_NE(here.out.find("Program Selection Menu"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(otherHome.path()));
}

}  // namespace
}  // namespace dietrix
