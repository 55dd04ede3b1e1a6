// Files that are not what they should be, and ways of starting that cannot work: a FIFO, a device
// or a directory in place of a data file, files beyond any valid size, impossible dates, a
// terminal that cannot address the cursor, a hand-over file that cannot be made. Each ends with
// its one line and a listed exit status, or a message on the screen; never a hang or an abort.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/headless.h"
#include "common/runner.h"
#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    int status = -1;  // the exit status; 124 when it had to be stopped
    std::string err;  // standard error
    std::string dump;
};

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs build/dietrix with `env` in front, stopped after 20 seconds (a hang fails, it does not
// block the tests), standard input from /dev/null.
ProcessRun runDietrix(const std::string& env, const std::vector<std::string>& args,
                      const fs::path& scratch) {
    std::string cmd = env + " timeout 20 " + quoted(std::string(DIETRIX_BUILD_DIR) + "/dietrix");
    for (const std::string& a : args) cmd += " " + quoted(a);
    const fs::path errFile = scratch / "stderr";
    cmd += " </dev/null 2>" + quoted(errFile.string());
    FILE* p = ::popen(cmd.c_str(), "r");
    ProcessRun r;
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.dump.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream in(errFile);
    std::ostringstream b;
    b << in.rdbuf();
    r.err = b.str();
    fs::remove(errFile);
    return r;
}

enum class Kind { Fifo, Zero, Random, Null, Directory };

struct KindCase {
    Kind kind;
    const char* name;
    const char* problem;
};
const KindCase kKinds[] = {
    {Kind::Fifo, "a FIFO", "not a regular file"},
    {Kind::Zero, "a link to /dev/zero", "not a regular file"},
    {Kind::Random, "a link to /dev/urandom", "not a regular file"},
    {Kind::Null, "a link to /dev/null", "not a regular file"},
    {Kind::Directory, "a directory", "is a directory"},
};

void replaceWith(const fs::path& file, Kind kind) {
    fs::remove(file);
    switch (kind) {
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
            break;
        case Kind::Zero:
            fs::create_symlink("/dev/zero", file);
            break;
        case Kind::Random:
            fs::create_symlink("/dev/urandom", file);
            break;
        case Kind::Null:
            fs::create_symlink("/dev/null", file);
            break;
        case Kind::Directory:
            fs::create_directory(file);
            break;
    }
}

// Each data file and keys that make the suite read it.
struct FileCase {
    const char* file;
    const char* keys;
};
const FileCase kDataFiles[] = {
    {"nut$file.usr", ""},
    {"dqnuts.usr", ""},
    {"str$file.usr", ""},
    {"menus", "1"},
    {"fd", "1"},
    {"rda3vals", "1"},
    {"demovals", "12<Enter>1<Enter>"},
    {"userfoods", "1"},  // optional, but never a special file
    {"trimsets", "5"},
    {"activity", "5"},
};

TEST(SpecialFiles, ADataFileThatIsNotARegularFileIsRefusedByName) {
    for (const FileCase& f : kDataFiles) {
        for (const KindCase& k : kKinds) {
            SCOPED_TRACE(std::string(f.file) + " as " + k.name);
            test::TempDataDir dir;
            replaceWith(dir.file(f.file), k.kind);
            ProcessRun r =
                runDietrix("", {"--data", dir.path().string(), "--keys", f.keys}, dir.path());
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, "dietrix: " + std::string(f.file) + ": " + k.problem + "\n");
        }
    }
}

TEST(SpecialFiles, AClientFileThatIsNotARegularFileIsToldOnTheScreen) {
    // The fitness program tells a client file's fault on its menu and keeps going, as it does
    // for a client file it cannot write; nothing of the other files is touched.
    for (const char* file : {"trim1", "trim2", "trim3"}) {
        for (const KindCase& k : kKinds) {
            SCOPED_TRACE(std::string(file) + " as " + k.name);
            test::TempDataDir dir;
            ProcessRun made = runDietrix("",
                                         {"--data", dir.path().string(), "--keys",
                                          "5AAnn<Enter>F<Enter>40<Enter>70<Enter>150<F10>M"},
                                         dir.path());
            ASSERT_EQ(made.status, 0) << made.err;
            replaceWith(dir.file(file), k.kind);
            ProcessRun r = runDietrix(
                "", {"--data", dir.path().string(), "--keys", "5B", "--dump", "-"}, dir.path());
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_NE(r.dump.find(std::string(file) + ": " + k.problem), std::string::npos)
                << r.dump;
        }
    }
}

TEST(SpecialFiles, AFileBeyondAnyValidSizeIsRefusedByName) {
    struct {
        const char* file;
        const char* keys;
        std::uintmax_t size;
        const char* error;
    } cases[] = {
        {"fd", "1", 5u << 20, "dietrix: fd: larger than 4194304 bytes\n"},
        {"menus", "1", 5u << 20, "dietrix: menus: larger than 4194304 bytes\n"},
        {"demovals", "12<Enter>1<Enter>", 17u << 20,
         "dietrix: demovals: larger than 16777216 bytes\n"},
        {"nut$file.usr", "", 5u << 20, "dietrix: nut$file.usr: larger than 4194304 bytes\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::TempDataDir dir;
        fs::resize_file(dir.file(c.file), c.size);  // sparse: costs no disk
        ProcessRun r =
            runDietrix("", {"--data", dir.path().string(), "--keys", c.keys}, dir.path());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.error);
    }
}

TEST(SpecialFiles, AKeysFileIsReadThroughTheSameChecks) {
    test::TempDataDir dir;
    ASSERT_EQ(::mkfifo(dir.file("keys").c_str(), 0600), 0);
    ProcessRun r = runDietrix(
        "", {"--data", dir.path().string(), "--keys-file", dir.file("keys").string()}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "dietrix: " + dir.file("keys").string() + ": not a regular file\n");
}

TEST(StartingDate, ADayBeyondTheMonthsEndIsAWrongCommandLine) {
    struct {
        const char* date;
        int status;
    } cases[] = {
        {"02-30-2027", 1}, {"04-31-2026", 1}, {"02-29-2027", 1}, {"02-29-2100", 1},
        {"06-31-2026", 1}, {"00-10-2026", 1}, {"02-29-2028", 0}, {"02-29-2000", 0},
        {"04-30-2026", 0}, {"12-31-2026", 0}, {"01-31-2026", 0},
    };
    test::TempDataDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        ProcessRun r = runDietrix(
            "", {"--data", dir.path().string(), "--today", c.date, "--keys", "8"}, dir.path());
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 1) {
            EXPECT_EQ(r.err.rfind("dietrix: --today", 0), 0u) << r.err;
        }
    }
    // Nothing of a refused date reaches the client files.
    EXPECT_FALSE(fs::exists(dir.file("trim1")));
}

TEST(TerminalType, ATerminalThatCannotAddressTheCursorIsRefused) {
    test::TempDataDir dir;
    // A terminal description of our own with everything but cursor addressing.
    const fs::path info = dir.path() / "terminfo";
    fs::create_directory(info);
    {
        std::ofstream(dir.path() / "nocup.src")
            << "nocup|a terminal without cursor addressing,\n"
               "\tam, cols#80, lines#25, bel=^G, clear=\\E[H\\E[2J, cr=\\r, cud1=\\n, ind=\\n,\n";
    }
    std::string tic = "tic -x -o " + quoted(info.string()) + " " +
                      quoted((dir.path() / "nocup.src").string()) + " 2>/dev/null";
    bool haveTic = std::system(tic.c_str()) == 0;
    struct {
        std::string env;
        std::string error;
    } cases[] = {
        {"TERM=dumb", "dietrix: TERM=dumb: the terminal cannot address the cursor\n"},
        {"TERMINFO=" + quoted(info.string()) + " TERM=nocup",
         "dietrix: TERM=nocup: the terminal cannot address the cursor\n"},
    };
    for (const auto& c : cases) {
        if (!haveTic && c.env.find("nocup") != std::string::npos) continue;
        SCOPED_TRACE(c.env);
        ProcessRun r = runDietrix("env " + c.env, {"--data", dir.path().string()}, dir.path());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.error);
        // A run without a terminal never looks at the terminal type.
        ProcessRun headless =
            runDietrix("env " + c.env, {"--data", dir.path().string(), "--keys", "8"}, dir.path());
        EXPECT_EQ(headless.status, 0) << headless.err;
    }
}

TEST(ModProgram, AHandOverFileThatCannotBeMadeIsAMessageOnTheSelectionMenu) {
    test::TempDataDir dir;
    const std::string env =
        "env DIETRIX_DQMOD=/bin/true TMPDIR=" + quoted(dir.file("gone").string());
    ProcessRun r =
        runDietrix(env, {"--data", dir.path().string(), "--keys", "6", "--dump", "-"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.dump.find("The Mod Program cannot start: no hand-over file can be made."),
              std::string::npos)
        << r.dump;
    // A key later the selection menu is back.
    r = runDietrix(env, {"--data", dir.path().string(), "--keys", "6<Enter>", "--dump", "-"},
                   dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.dump.find("Program Selection Menu"), std::string::npos) << r.dump;
}

}  // namespace
}  // namespace dietrix
