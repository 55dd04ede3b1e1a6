#include "bench/synthetic_data.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "diet/data/food_index.h"
#include "diet/data/food_record.h"
#include "diet/data/food_texts.h"
#include "diet/data/record_file.h"

namespace dietrix::bench {

namespace fs = std::filesystem;

namespace {

// splitmix64: the same numbers on every machine, unlike the distributions of <random>.
class Numbers {
  public:
    explicit Numbers(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

  private:
    std::uint64_t s_;
};

const std::array<const char*, 24> kHeads = {
    "APPLES",  "APPLESAUCE", "BEEF",     "BREAD",      "BUTTER", "CEREALS", "CHEESE",   "CHICKEN",
    "COOKIES", "EGG",        "FISH",     "ICE CREAMS", "LAMB",   "MILK",    "NUTS",     "OIL",
    "PASTA",   "PORK",       "POTATOES", "RICE",       "SOUP",   "SPICES",  "TOMATOES", "YOGURT"};
const std::array<const char*, 8> kStates = {"RAW", "CKD", "BKD",  "FRZ",
                                            "CND", "DRY", "RSTD", "BLD"};
const std::array<const char*, 10> kKinds = {"WHL",   "LEAN",  "SWTND", "UNSWTND", "W/SALT",
                                            "PLAIN", "LOFAT", "ENR",   "HOME",    "COMM"};

std::string foodName(int k, Numbers& n) {
    std::string name = std::string(kHeads[n.below(kHeads.size())]) + "," + kStates[n.below(8)] +
                       "," + kKinds[n.below(10)] + " " + std::to_string(k);
    name.resize(diet::kNameLength, ' ');
    return name;
}

diet::FoodRecord syntheticFood(int k, Numbers& n) {
    diet::FoodRecord r;
    r.name = foodName(k, n);
    for (auto& b : r.exchangeBytes)
        b = static_cast<std::uint8_t>(n.below(4) == 0 ? n.below(80) : 0);
    r.words[diet::kSlotWeight] = diet::encodeWord(10 + n.below(490));
    for (int s = 1; s <= 60; ++s) {
        if (n.below(8) == 0) {
            r.words[s] = diet::kNoDataWord;
            continue;
        }
        // Values over several decades, as nutrients in grams, milligrams and micrograms are.
        double v = n.unit() * 100.0;
        for (int d = n.below(4); d > 0; --d) v /= 10.0;
        if (s == 3) v = n.unit() * 900.0;  // energy in kcal
        r.words[s] = diet::encodeWord(v);
    }
    r.words[diet::kSlotPortionCode] = diet::encodeWord(k % 16);
    r.words[diet::kSlotCategory] = diet::encodeWord(k % 32);
    r.words[diet::kSlotSource] = diet::encodeWord(k % 10);
    return r;
}

// A description as long as a food table's: the name's words written out, and more of them.
std::string descriptionOf(const std::string& name, Numbers& n) {
    static const std::array<const char*, 12> kMore = {"with salt",
                                                      "without skin",
                                                      "commercially prepared",
                                                      "frozen",
                                                      "ready-to-eat",
                                                      "low fat",
                                                      "enriched",
                                                      "home-prepared",
                                                      "drained solids",
                                                      "includes USDA commodity",
                                                      "unsweetened",
                                                      "separable lean only"};
    std::string out;
    for (char c : name) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c == ',' ? ',' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    for (int k = n.below(4); k >= 0; --k) out += std::string(", ") + kMore[n.below(12)];
    return out;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace

void copyDataDir(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void makeSyntheticDataDir(const fs::path& from, const fs::path& to, int count) {
    if (count < 1 || count > kLargestDataBase) {
        throw std::invalid_argument("a synthetic data base holds 1 to 10000 foods");
    }
    copyDataDir(from, to);
    Numbers n(20260 + static_cast<std::uint64_t>(count));
    std::string records, index;
    std::vector<diet::FoodDescription> descriptions;
    records.reserve(static_cast<size_t>(count) * diet::kRecordSize);
    for (int k = 0; k < count; ++k) {
        const diet::FoodRecord food = syntheticFood(k, n);
        records += diet::serialiseFoodRecord(food);
        index += std::to_string(k) + "\r\n";
        descriptions.push_back({k, "", descriptionOf(food.name, n)});
    }
    writeFile(to / diet::kFoodFileName, records);
    writeFile(to / diet::kIndexFileName, index);
    writeFile(to / diet::kDescriptionsFileName, diet::writeDescriptions(descriptions));
}

ScratchDir::ScratchDir(const std::string& what) {
    static std::atomic<int> counter{0};
    path_ =
        fs::temp_directory_path() / ("dietrix-bench-" + what + "-" + std::to_string(::getpid()) +
                                     "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace dietrix::bench
