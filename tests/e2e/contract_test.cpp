// The headless command line as scripts and outside checks use it: dump shapes and exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

struct ProcessRun {
    int status;
    std::string out;
};

ProcessRun runDietrix(const std::string& args) {
    std::string cmd = std::string(DIETRIX_BUILD_DIR) + "/dietrix " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ProcessRun r{-1, ""};
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}

size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string demo() {
    return "--data '" + test::demoDir().string() + "'";
}

TEST(HeadlessContract, DumpShapes) {
    struct Case {
        const char* extra;
        size_t dumps;
        bool attrs;
    } cases[] = {{"--keys X --dump -", 1, false},
                 {"--keys X --dump - --dump-attrs", 1, true},
                 {"--keys 'X<Dump>X' --dump -", 2, false}};
    const std::regex last(R"(-- cursor \d+ \d+ (visible|hidden), beeps \d+)");
    for (const auto& c : cases) {
        ProcessRun r = runDietrix(demo() + " " + c.extra);
        ASSERT_EQ(r.status, 0) << c.extra << "\n" << r.out;
        auto ls = lines(r.out);
        size_t size = 25 + (c.attrs ? 25 : 0) + 1;
        ASSERT_EQ(ls.size(), c.dumps * size) << c.extra;
        for (size_t d = 0; d < c.dumps; ++d) {
            for (size_t i = 0; i < 25; ++i) EXPECT_EQ(codePoints(ls[d * size + i]), 80u) << c.extra;
            if (c.attrs) {
                for (size_t i = 25; i < 50; ++i) {
                    EXPECT_TRUE(std::regex_match(ls[d * size + i], std::regex("[0-9A-F]{160}")));
                }
            }
            EXPECT_TRUE(std::regex_match(ls[d * size + size - 1], last)) << ls[d * size + size - 1];
        }
    }
}

TEST(HeadlessContract, ExitStatuses) {
    EXPECT_EQ(runDietrix(demo() + " --keys 8 --dump -").status, 0);
    EXPECT_EQ(runDietrix("--no-such-option").status, 1);
    EXPECT_EQ(runDietrix(demo() + " --today 13-01-2026 --keys X").status, 1);
    EXPECT_EQ(runDietrix(demo() + " --keys '<Nope>'").status, 1);
    ProcessRun missing = runDietrix("--data /nonexistent-dietrix-dir --keys X --dump /dev/null");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out.rfind("dietrix: ", 0), 0u) << missing.out;
    EXPECT_EQ(lines(missing.out).size(), 1u) << missing.out;
}

// A <Dump> shows the screen as it stands after every key before it, also where a screen polls
// the keyboard (the graphic analysis asks for Ctrl before it asks for a key): it equals the dump
// at the end of the same script without the token.
TEST(HeadlessContract, DumpShowsTheScreenAfterEveryKeyBeforeIt) {
    const char* scripts[] = {
        "14",                       // the graphic analysis just drawn
        "14<Enter>",                // the next display mode
        "14<Enter><Enter><Enter>",  // modes 3 and 4
        "14U",                      // the missing-count column
        "14<Down><Down>",           // scrolled
        "14C",                      // a chart over the bars
        "14CG",                     // the bars again
        "14<CtrlDown>",             // the meal menu while Ctrl is held
        "14<CtrlDown>L<CtrlUp>",    // one meal
        "12",                       // the entries basis question
    };
    for (const char* keys : scripts) {
        SCOPED_TRACE(keys);
        std::ostringstream atToken, atEnd, err;
        ASSERT_EQ(runSuiteMain({"--data", test::demoDir().string(), "--keys",
                                std::string(keys) + "<Dump>", "--dump", "-", "--dump-attrs"},
                               DIETRIX_BUILD_DIR, atToken, err),
                  0);
        ASSERT_EQ(runSuiteMain({"--data", test::demoDir().string(), "--keys", keys, "--dump", "-",
                                "--dump-attrs"},
                               DIETRIX_BUILD_DIR, atEnd, err),
                  0);
        const std::vector<std::string> token = lines(atToken.str());
        ASSERT_EQ(token.size(), 102u);  // the token's dump, then the one at the end of the run
        EXPECT_EQ(std::vector<std::string>(token.begin(), token.begin() + 51), lines(atEnd.str()));
    }
}

TEST(HeadlessContract, CursorLineOfTheLauncher) {
    ProcessRun r = runDietrix(demo() + " --keys '' --dump -");
    auto ls = lines(r.out);
    ASSERT_FALSE(ls.empty());
    EXPECT_EQ(ls.back(), "-- cursor 24 79 hidden, beeps 0");
}

}  // namespace
}  // namespace dietrix
