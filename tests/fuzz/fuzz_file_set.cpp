// Recovery of an interrupted file set commit from whatever a directory holds: the input is split
// into a journal and the temporary files' contents (or, for a commit in place, into the new files
// and how far the commit came). Recovery must end without a crash, leave no
// journal or temporary behind, and leave each file either as it was or as its temporary.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// FNV-1a over 8-byte little-endian words, then the bytes left, as journals of version 2 and 3 take
// it.
std::uint64_t checksum(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w = 0;
        for (int k = 7; k >= 0; --k) w = (w << 8) | static_cast<unsigned char>(bytes[i + k]);
        h = (h ^ w) * 1099511628211ull;
    }
    for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    return h;
}

// A commit in place cut short: "I", a byte that says how much of the journal is on disk (255: all
// of it), then new a \0 new b \0 what a holds (written over partway). With the whole journal the
// reader must leave both files new; with a part of it, both as they were (the kill came before any
// file was written over, so a is old then, whatever the input says).
int commitInPlaceCutShort(const std::string& input) {
    std::vector<std::string> parts;
    size_t start = 2;
    while (parts.size() < 2) {
        size_t end = input.find('\0', start);
        if (end == std::string::npos) return 0;
        parts.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    const std::string body = "a " + std::to_string(parts[0].size()) + " 600\nb " +
                             std::to_string(parts[1].size()) + " 600\n\n" + parts[0] + parts[1];
    char head[64];
    std::snprintf(head, sizeof head, "dietrix file set 3 %zu %016llx\n", body.size(),
                  static_cast<unsigned long long>(checksum(body)));
    const std::string journal = head + body;
    const unsigned cut = static_cast<unsigned char>(input[1]);
    const bool whole = cut == 255;
    for (const auto& e : fs::directory_iterator(dir())) fs::remove_all(e.path());
    put(dir() / "a", whole ? input.substr(start) : "old a");
    put(dir() / "b", "old b");
    put(dir() / dietrix::fileSetJournalName("set"),
        whole ? journal : journal.substr(0, journal.size() * cut / 255));
    dietrix::recoverFileSet(dir(), "set");  // every file here can be written: no error expected
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir())) left.push_back(e.path().filename());
    if (left.size() != 2) std::abort();  // the journal was left behind
    const std::string a = get(dir() / "a"), b = get(dir() / "b");
    if (whole ? (a != parts[0] || b != parts[1]) : (a != "old a" || b != "old b")) std::abort();
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (size >= 2 && input[0] == 'I') return commitInPlaceCutShort(input);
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
