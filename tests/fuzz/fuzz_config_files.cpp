// The three configuration files "nut$file.usr", "dqnuts.usr" and "str$file.usr", loaded from a
// private directory as the launcher loads them. One input holds all three, separated by the
// group separator byte (29); a part that is absent leaves that file out. When they load, the
// launcher and the diet program's main menu and graphic analysis are drawn with them over the
// demo food files, since their lists index the screens' tables.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/suite.h"
#include "common/errors.h"
#include "launcher/config_files.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[3] = {"nut$file.usr", "dqnuts.usr", "str$file.usr"};

const fs::path& dir() {
    static const fs::path d = [] {
        fs::path p =
            fs::temp_directory_path() / ("dietrix-fuzz-config-" + std::to_string(::getpid()));
        fs::remove_all(p);
        fs::create_directories(p);
        for (const auto& e : fs::directory_iterator(fs::path(DIETRIX_DEMO_DIR))) {
            if (e.is_regular_file()) fs::copy_file(e.path(), p / e.path().filename());
        }
        return p;
    }();
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    for (const char* name : kFiles) {
        fs::remove(dir() / name);
        if (in.data() == nullptr) continue;
        size_t end = in.find('\x1d');
        std::ofstream(dir() / name, std::ios::binary) << in.substr(0, end);
        in = end == std::string_view::npos ? std::string_view() : in.substr(end + 1);
    }
    dietrix::CommonArea area;
    try {
        dietrix::launcher::loadConfiguration(area, dir(), false);
    } catch (const dietrix::DataFileError&) {
        return 0;
    }
    dietrix::Options o;
    o.dataDir = dir();
    o.today = "10-01-1990";
    (void)dietrix::runHeadless(o, dietrix::parseKeyScript("14<Esc>6"), nullptr, false);
    return 0;
}
