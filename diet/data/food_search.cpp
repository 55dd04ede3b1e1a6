#include "diet/data/food_search.h"

#include <algorithm>
#include <cctype>

#include "diet/data/food_decode.h"
#include "diet/data/record_file.h"

namespace dietrix::diet {

namespace {

constexpr int kFastFoods = 21;
constexpr int kRestaurantFoods = 25;

// Letters, digits and the letters of code page 437 above 127 make words.
bool isWordCharacter(char c) {
    auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) != 0 || u >= 128;
}

std::vector<std::string> wordsOf(const std::string& upper) {
    std::vector<std::string> words;
    std::string cur;
    for (char c : upper) {
        if (isWordCharacter(c)) {
            cur += c;
        } else if (!cur.empty()) {
            words.push_back(std::move(cur));
            cur.clear();
        }
    }
    if (!cur.empty()) words.push_back(std::move(cur));
    return words;
}

bool atAWordStart(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        if (at == 0 || !isWordCharacter(text[at - 1])) return true;
    }
    return false;
}

bool everyWordAtAStart(const std::string& text, const std::vector<std::string>& words) {
    if (text.empty()) return false;
    for (const std::string& w : words) {
        if (!atAWordStart(text, w)) return false;
    }
    return true;
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

}  // namespace

std::string upperCased(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool isBrandFood(std::string_view description, int category) {
    if (category == kFastFoods || category == kRestaurantFoods) return true;
    if (std::none_of(description.begin(), description.end(),
                     [](char c) { return std::islower(static_cast<unsigned char>(c)); }))
        return false;  // all in capitals: says nothing of a brand
    int letters = 0;
    bool lower = false;
    for (char c : std::string(description) + " ") {
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '\'' || c == '&') {
            if (std::isalpha(u)) {
                ++letters;
                lower = lower || std::islower(u);
            }
        } else {
            if (letters >= 3 && !lower) return true;
            letters = 0;
            lower = false;
        }
    }
    return false;
}

SearchTable buildSearchTable(const FoodIndex& index, std::string_view bytes,
                             const std::vector<FoodDescription>& descriptions) {
    std::vector<const std::string*> textOf(kIndexCapacity, nullptr);
    for (const FoodDescription& d : descriptions) textOf[d.item] = &d.text;
    SearchTable table;
    table.reserve(index.items.size());
    std::vector<bool> seen(kIndexCapacity, false);
    const size_t records = bytes.size() / kRecordSize;
    for (int k = 1; k <= index.count() && static_cast<size_t>(k) <= records; ++k) {
        const int item = index.items[k - 1];
        if (seen[item]) continue;  // find record never reaches a later duplicate
        seen[item] = true;
        FoodRecord record = parseFoodRecord(
            std::string(bytes.substr(static_cast<size_t>(k - 1) * kRecordSize, kRecordSize)));
        SearchableFood f;
        f.item = item;
        f.name = upperCased(trimmed(record.name));
        const std::string* text = textOf[item];
        if (text) {
            f.description = upperCased(*text);
            f.wholeText = *text;
        }
        const int category = codeFromValue(decodeWord(record.words[kSlotCategory]), kCategories);
        f.brand = isBrandFood(text ? *text : std::string(), category);
        f.lineSource = lineSource(record);
        table.push_back(std::move(f));
    }
    return table;
}

std::string descriptionOf(const SearchTable& table, int item) {
    for (const SearchableFood& f : table) {
        if (f.item == item) return f.wholeText;
    }
    return std::string();
}

SearchTable loadSearchTable(const std::filesystem::path& dir, const FoodIndex& index) {
    RecordFile file(dir, kFoodFileName);
    return buildSearchTable(index, file.readAllRaw(), loadDescriptions(dir));
}

std::vector<int> rankFoods(const SearchTable& foods, std::string_view entry, int& total) {
    total = 0;
    const std::string key = upperCased(entry);
    std::vector<int> out;
    if (key.size() < 3) return out;
    const std::vector<std::string> words = wordsOf(key);
    std::vector<int> byName, byDescription;
    for (size_t k = 0; k < foods.size(); ++k) {
        const SearchableFood& f = foods[k];
        if (f.name.compare(0, key.size(), key) == 0) {
            out.push_back(static_cast<int>(k));
        } else if (words.empty()) {
            continue;
        } else if (everyWordAtAStart(f.name, words)) {
            byName.push_back(static_cast<int>(k));
        } else if (everyWordAtAStart(f.description, words)) {
            byDescription.push_back(static_cast<int>(k));
        }
    }
    total = static_cast<int>(out.size() + byName.size() + byDescription.size());
    auto ranked = [&](std::vector<int>& list) {
        auto before = [&](int a, int b) {
            const SearchableFood &fa = foods[a], &fb = foods[b];
            if (fa.brand != fb.brand) return !fa.brand;
            if (fa.name.size() != fb.name.size()) return fa.name.size() < fb.name.size();
            return a < b;
        };
        const size_t room = kMaxSearchResults - std::min<size_t>(out.size(), kMaxSearchResults);
        const size_t n = std::min(room, list.size());
        std::partial_sort(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n), list.end(),
                          before);
        out.insert(out.end(), list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
    };
    if (out.size() > static_cast<size_t>(kMaxSearchResults)) out.resize(kMaxSearchResults);
    ranked(byName);
    ranked(byDescription);
    return out;
}

SearchResults searchFoods(const SearchTable& foods, std::string_view entry) {
    int total = 0;
    SearchResults results;
    for (int k : rankFoods(foods, entry, total)) {
        results.items.push_back(foods[k].item);
        results.lineSources.push_back(foods[k].lineSource);
    }
    results.title = resultListTitle(upperCased(entry), total);
    return results;
}

SearchResults searchFoodsByName(const std::filesystem::path& dir, const FoodIndex& index,
                                std::string_view entry) {
    return searchFoods(loadSearchTable(dir, index), entry);
}

std::vector<int> matchFoodNames(const std::vector<std::string>& names, std::string_view entry) {
    SearchTable table;
    for (const std::string& n : names) table.push_back({0, upperCased(n), "", "", false, ""});
    int total = 0;
    return rankFoods(table, entry, total);
}

}  // namespace dietrix::diet
