#include "diet/data/food_search.h"

#include <cctype>

#include "diet/data/record_file.h"

namespace dietrix::diet {

namespace {

bool isWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Whether `entry` stands in `name` at the start of a word other than the first.
bool startsALaterWord(const std::string& name, const std::string& entry) {
    for (size_t at = name.find(entry, 1); at != std::string::npos; at = name.find(entry, at + 1)) {
        if (!isWordCharacter(name[at - 1])) return true;
    }
    return false;
}

}  // namespace

std::string upperCased(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::vector<int> matchFoodNames(const std::vector<std::string>& names, std::string_view entry) {
    const std::string key = upperCased(entry);
    std::vector<int> found;
    if (key.size() < 3) return found;
    std::vector<int> later;
    for (size_t k = 0; k < names.size(); ++k) {
        const std::string name = upperCased(names[k]);
        if (name.compare(0, key.size(), key) == 0) {
            found.push_back(static_cast<int>(k));
        } else if (key.size() > 3 && startsALaterWord(name, key)) {
            later.push_back(static_cast<int>(k));
        }
    }
    found.insert(found.end(), later.begin(), later.end());
    if (found.size() > static_cast<size_t>(kMaxSearchResults)) found.resize(kMaxSearchResults);
    return found;
}

SearchResults searchFoodsByName(const std::filesystem::path& dir, const FoodIndex& index,
                                std::string_view entry) {
    RecordFile file(dir, kFoodFileName);
    std::vector<std::string> names, sources;
    std::vector<int> items;
    std::vector<bool> seen(kIndexCapacity, false);
    for (int k = 1; k <= index.count(); ++k) {
        int item = index.items[k - 1];
        if (seen[item]) continue;  // find record never reaches a later duplicate
        seen[item] = true;
        FoodRecord record = file.readFood(k);
        names.push_back(record.name);
        sources.push_back(lineSource(record));
        items.push_back(item);
    }
    SearchResults results;
    for (int k : matchFoodNames(names, entry)) {
        results.items.push_back(items[k]);
        results.lineSources.push_back(sources[k]);
    }
    results.title = resultListTitle(upperCased(entry), results.count());
    return results;
}

}  // namespace dietrix::diet
