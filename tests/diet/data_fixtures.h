#pragma once
// Small fixtures for the diet data tests: food records built slot by slot and a temporary data
// directory holding a handful of them.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "diet/data/food_decode.h"
#include "diet/data/food_record.h"

namespace dietrix::diet::testing {

// A food record whose words are all 0 except the slots given (encoded as the data tool does).
// Pass -1 for a slot without data.
inline FoodRecord makeFood(const std::string& name,
                           std::initializer_list<std::pair<int, double>> slots,
                           std::initializer_list<std::uint8_t> exchangeBytes = {}) {
    FoodRecord r;
    r.name = name;
    r.name.resize(kNameLength, ' ');
    for (auto [slot, value] : slots) r.words[slot] = encodeWord(value);
    int k = 0;
    for (std::uint8_t b : exchangeBytes) r.exchangeBytes[k++] = b;
    return r;
}

// The same record decoded, as read for item `item`.
inline DecodedFood makeDecoded(int item, const std::string& name,
                               std::initializer_list<std::pair<int, double>> slots,
                               std::initializer_list<std::uint8_t> exchangeBytes = {}) {
    return decodeFood(makeFood(name, slots, exchangeBytes), item);
}

// A directory under the system's temporary directory, removed with everything in it at the end.
class TempDataDir {
  public:
    TempDataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dietrix-data-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // "demovals" with the records in order and "fd" with their item numbers, one per line.
    void writeFoods(const std::vector<std::pair<int, FoodRecord>>& foods) const {
        std::string records, index;
        for (const auto& [item, record] : foods) {
            records += serialiseFoodRecord(record);
            index += std::to_string(item) + "\r\n";
        }
        write("demovals", records);
        write("fd", index);
    }

    void writeAllowances(const std::vector<AllowanceRecord>& sets) const {
        std::string bytes;
        for (const auto& set : sets) bytes += serialiseAllowanceRecord(set);
        write("rda3vals", bytes);
    }

  private:
    std::filesystem::path path_;
};

}  // namespace dietrix::diet::testing
