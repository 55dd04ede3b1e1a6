#pragma once
// Runs the suite in-process with a key script and gives the final screen, for end-to-end tests
// that look at the cells they are about.
#include <filesystem>
#include <functional>
#include <string>

#include "app/suite.h"

namespace dietrix::test {

// build/demo, the complete demo data directory made by the build.
std::filesystem::path demoDir();
std::filesystem::path fixturesDir();

// A private copy of a data directory (the demo one by default), removed at the end of the test.
class TempDataDir {
  public:
    explicit TempDataDir(const std::filesystem::path& from = demoDir());
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

struct RunSpec {
    RunSpec() = default;
    RunSpec(std::filesystem::path dir) : dataDir(std::move(dir)) {}  // NOLINT: RunSpec{dir.path()}

    std::filesystem::path dataDir = demoDir();
    std::string today = "10-01-1990";
    bool monochrome = false;
    std::string first = "dqintro";          // the program to start with
    std::function<void(Session&)> prepare;  // sets up the common area before the start
};

// Runs the key script (the syntax of --keys) and returns the end state.
HeadlessResult runKeys(const std::string& keys, const RunSpec& setup = {});

// The text of a screen row (code page 437 bytes), columns col..col+len-1.
std::string cells(const Screen& s, int row, int col, int len);
std::string rowText(const Screen& s, int row);

// Fills the configuration tiers from a data directory as the launcher does.
void loadConfig(Session& session, const std::filesystem::path& dataDir = demoDir());

}  // namespace dietrix::test
