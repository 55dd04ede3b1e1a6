#include "tests/support/headless_run.h"

#include <unistd.h>

#include <atomic>

#include "launcher/config_files.h"

namespace dietrix::test {

namespace fs = std::filesystem;

fs::path demoDir() {
    return fs::path(DIETRIX_BUILD_DIR) / "demo";
}
fs::path fixturesDir() {
    return fs::path(DIETRIX_FIXTURES);
}

TempDataDir::TempDataDir(const fs::path& from) {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("dietrix-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
    if (!from.empty()) {
        for (const auto& e : fs::directory_iterator(from)) {
            if (e.is_regular_file()) fs::copy_file(e.path(), path_ / e.path().filename());
        }
    }
}

TempDataDir::~TempDataDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

HeadlessResult runKeys(const std::string& keys, const RunSpec& setup) {
    Options o;
    o.dataDir = setup.dataDir;
    o.today = setup.today;
    o.monochrome = setup.monochrome;
    return runHeadless(o, parseKeyScript(keys), nullptr, false, setup.first, setup.prepare);
}

std::string cells(const Screen& s, int row, int col, int len) {
    return s.text(row, col, len);
}

std::string rowText(const Screen& s, int row) {
    return s.text(row, 1, kCols);
}

void loadConfig(Session& session, const fs::path& dataDir) {
    launcher::loadConfiguration(session.area, dataDir, session.options.monochrome);
}

}  // namespace dietrix::test
