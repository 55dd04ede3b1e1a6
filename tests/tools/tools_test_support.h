#pragma once
// Scratch directories and file helpers for the data tool's tests.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tools/commands.h"

namespace dietrix::tools::testing {

// A fresh directory under the system's temporary directory, removed when the test ends.
class ScratchDir {
  public:
    ScratchDir() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("dietrix-tools-") + info->test_suite_name() + "-" +
                           info->name() + "-" + std::to_string(::getpid());
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::filesystem::path sourceData() {
    return std::filesystem::path(DIETRIX_SOURCE_DIR) / "data";
}
inline std::filesystem::path usdaFixtures() {
    return std::filesystem::path(DIETRIX_FIXTURES) / "usda";
}

// Runs the data tool with `args` as its command line; what it prints goes to `out` and `err`.
inline int runTool(const std::vector<std::string>& args, std::string* out = nullptr,
                   std::string* err = nullptr) {
    std::ostringstream o, e;
    const int rc = runDataTool(args, o, e);
    if (out) *out = o.str();
    if (err) *err = e.str();
    return rc;
}

}  // namespace dietrix::tools::testing
