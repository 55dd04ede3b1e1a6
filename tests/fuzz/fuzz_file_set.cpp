// Recovery of an interrupted file set commit from whatever a directory holds: the input is split
// into a journal and the temporary files' contents. Recovery must end without a crash, leave no
// journal or temporary behind, and leave each file either as it was or as its temporary.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/file_layer.h"

namespace {

namespace fs = std::filesystem;

const fs::path& dir() {
    static const fs::path d = [] {
        auto p = fs::temp_directory_path() / ("dietrix-fuzz-set-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return d;
}

void put(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << s;
}

std::string get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream b;
    b << in.rdbuf();
    return b.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // journal \0 temporary of a \0 temporary of b; a part that is missing is a file not there.
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() < 2) {
        size_t end = input.find('\0', start);
        if (end == std::string::npos) break;
        parts.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(input.substr(start));
    for (const auto& e : fs::directory_iterator(dir())) fs::remove_all(e.path());
    const std::string names[] = {"a", "b"};
    put(dir() / "a", "old a");
    put(dir() / "b", "old b");
    put(dir() / dietrix::fileSetJournalName("set"), parts[0]);
    for (size_t k = 1; k < parts.size(); ++k)
        put(dir() / dietrix::fileSetTemporaryName("set", names[k - 1]), parts[k]);
    try {
        dietrix::recoverFileSet(dir(), "set");
    } catch (const dietrix::DataFileError&) {
        return 0;
    }
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir())) left.push_back(e.path().filename());
    if (left.size() != 2) std::abort();  // a journal or a temporary was left behind
    for (size_t k = 0; k < 2; ++k) {
        std::string now = get(dir() / names[k]);
        bool fromTemp = k + 1 < parts.size() && now == parts[k + 1];
        if (now != "old " + names[k] && !fromTemp) std::abort();
    }
    return 0;
}
