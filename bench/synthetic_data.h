#pragma once
// A synthetic food data base for the benchmarks: `count` foods with item numbers 0 to count - 1
// (2026 fills the whole item range), made with the record functions of the food data base, in a
// data directory that holds the other files of a real one.
#include <filesystem>

namespace dietrix::bench {

constexpr int kFullItemRange = 2026;
// The largest data base there can be: item numbers 0 to 9999.
constexpr int kLargestDataBase = 10000;

// Writes "demovals", "fd" and "descriptions" of `count` foods (1 to 10000) into `to`, after
// copying every other regular file of `from` there. The foods are the same for the same count on
// every run: names built from a fixed word list (some begin with "APP"), values spread over
// every value slot, a few without data, every category and portion code in use; a description
// of every food in the words a food table uses.
void makeSyntheticDataDir(const std::filesystem::path& from, const std::filesystem::path& to,
                          int count);

// A fresh directory under the system's temporary directory, removed with the object.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& what);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Copies the files and folders of `from` into `to` (made when missing), replacing what is there.
void copyDataDir(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace dietrix::bench
