#include "diet/data/food_search.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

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

bool atAWordStart(std::string_view text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        if (at == 0 || !isWordCharacter(text[at - 1])) return true;
    }
    return false;
}

bool everyWordAtAStart(std::string_view text, const std::vector<std::string>& words) {
    if (text.empty()) return false;
    for (const std::string& w : words) {
        if (!atAWordStart(text, w)) return false;
    }
    return true;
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
    // Letters of the ASCII alphabet only: a brand is written in them, and the test must not
    // change with the locale.
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (std::none_of(description.begin(), description.end(), isLower))
        return false;  // all in capitals: says nothing of a brand
    // A word of three or more letters, all capitals (digits, apostrophes and "&" belong to the
    // word).
    int letters = 0;
    bool lower = false;
    for (size_t k = 0; k <= description.size(); ++k) {
        const char c = k < description.size() ? description[k] : ' ';
        if (isLower(c) || isUpper(c)) {
            ++letters;
            lower = lower || isLower(c);
        } else if (!(c >= '0' && c <= '9') && c != '\'' && c != '&') {
            if (letters >= 3 && !lower) return true;
            letters = 0;
            lower = false;
        }
    }
    return false;
}

namespace {

// `text` appended to `to` in capitals (ASCII letters only).
void appendUpperCased(std::string& to, std::string_view text) {
    const size_t at = to.size();
    to.append(text);
    char* const end = to.data() + to.size();
    for (char* p = to.data() + at; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        *p = static_cast<char>(c - (static_cast<unsigned char>(c - 'a') < 26 ? 32 : 0));
    }
}

}  // namespace

SearchTable::SearchTable(std::initializer_list<SearchableFood> foods) {
    reserve(foods.size());
    for (const SearchableFood& f : foods) push_back(f);
}

void SearchTable::reserve(size_t foods, size_t textBytes) {
    texts_.reserve(textBytes);
    upperTexts_.reserve(textBytes);
    items_.reserve(foods);
    brand_.reserve(foods);
    nameAt_.reserve(foods);
    textAt_.reserve(foods);
    upperAt_.reserve(foods);
    lineAt_.reserve(foods);
    names_.reserve(foods * 24);
    lineSources_.reserve(foods * kLineSourceLength);
}

SearchTable::Span SearchTable::append(std::string& to, std::string_view text) {
    const Span s{to.size(), text.size()};
    to.append(text);
    return s;
}

void SearchTable::push_back(const SearchableFood& f) {
    items_.push_back(f.item);
    brand_.push_back(f.brand ? 1 : 0);
    nameAt_.push_back(append(names_, f.name));
    textAt_.push_back(append(texts_, f.wholeText));
    upperAt_.push_back(append(upperTexts_, f.description));
    lineAt_.push_back(append(lineSources_, f.lineSource));
}

void SearchTable::add(int item, std::string_view name, std::string_view text, int category,
                      std::string_view lineSource) {
    items_.push_back(item);
    brand_.push_back(-1 - category);
    nameAt_.push_back({names_.size(), name.size()});
    appendUpperCased(names_, name);
    textAt_.push_back(append(texts_, text));
    upperAt_.push_back({upperTexts_.size(), text.size()});
    appendUpperCased(upperTexts_, text);
    lineAt_.push_back(append(lineSources_, lineSource));
}

namespace {

// The table from the food file's bytes and the descriptions, the last of an item counting.
SearchTable searchTableOf(const FoodIndex& index, std::string_view bytes,
                          const std::vector<DescriptionLine>& descriptions) {
    std::vector<int> textOf(kIndexCapacity, -1);
    size_t textBytes = 0;
    for (size_t d = 0; d < descriptions.size(); ++d) {
        textOf[descriptions[d].item] = static_cast<int>(d);
        textBytes += descriptions[d].text.size();
    }
    SearchTable table;
    table.reserve(index.items.size(), textBytes);
    std::vector<bool> seen(kIndexCapacity, false);
    const size_t records = bytes.size() / kRecordSize;
    for (int k = 1; k <= index.count() && static_cast<size_t>(k) <= records; ++k) {
        const int item = index.items[k - 1];
        if (seen[item]) continue;  // find record never reaches a later duplicate
        seen[item] = true;
        // Straight from the record's bytes: the name, and the words of slots 61 and 62.
        const std::string_view record = bytes.substr(static_cast<size_t>(k - 1) * kRecordSize,
                                                     static_cast<size_t>(kRecordSize));
        const std::string_view name = record.substr(kNameOffset, kNameLength);
        std::string_view trimmedName = name;
        while (!trimmedName.empty() && (trimmedName.back() == ' ' || trimmedName.back() == '\0'))
            trimmedName.remove_suffix(1);
        const size_t portion = kValuesOffset + 2 * kSlotPortionCode;
        const size_t category = kValuesOffset + 2 * kSlotCategory;
        const auto categoryWord = static_cast<std::int16_t>(
            static_cast<std::uint16_t>(static_cast<unsigned char>(record[category]) |
                                       (static_cast<unsigned char>(record[category + 1]) << 8)));
        const std::string_view text = textOf[item] >= 0
                                          ? descriptions[static_cast<size_t>(textOf[item])].text
                                          : std::string_view();
        char source[kLineSourceLength];
        name.copy(source, kNameLength);
        record.copy(source + kNameLength, 2, portion);
        table.add(item, trimmedName, text, codeFromValue(decodeWord(categoryWord), kCategories),
                  std::string_view(source, kLineSourceLength));
    }
    return table;
}

}  // namespace

SearchTable buildSearchTable(const FoodIndex& index, std::string_view bytes,
                             const std::vector<FoodDescription>& descriptions) {
    std::vector<DescriptionLine> lines;
    lines.reserve(descriptions.size());
    for (const FoodDescription& d : descriptions) lines.push_back({d.item, d.text});
    return searchTableOf(index, bytes, lines);
}

SearchTable buildSearchTable(const FoodIndex& index, std::string_view bytes,
                             const std::optional<std::string>& descriptionsText) {
    return searchTableOf(index, bytes,
                         descriptionsText
                             ? scanDescriptions(*descriptionsText, kDescriptionsFileName)
                             : std::vector<DescriptionLine>());
}

bool SearchTable::brand(size_t k) const {
    return brand_[k] >= 0 ? brand_[k] != 0 : isBrandFood(wholeText(k), -1 - brand_[k]);
}

std::string descriptionOf(const SearchTable& table, int item) {
    for (size_t k = 0; k < table.size(); ++k) {
        if (table.item(k) == item) return std::string(table.wholeText(k));
    }
    return std::string();
}

SearchTable loadSearchTable(const std::filesystem::path& dir, const FoodIndex& index) {
    RecordFile file(dir, index);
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
        const std::string_view name = foods.name(k);
        if (name.substr(0, key.size()) == key) {
            out.push_back(static_cast<int>(k));
        } else if (words.empty()) {
            continue;
        } else if (everyWordAtAStart(name, words)) {
            byName.push_back(static_cast<int>(k));
        } else if (everyWordAtAStart(foods.description(k), words)) {
            byDescription.push_back(static_cast<int>(k));
        }
    }
    total = static_cast<int>(out.size() + byName.size() + byDescription.size());
    auto ranked = [&](const std::vector<int>& list) {
        const size_t room = kMaxSearchResults - std::min<size_t>(out.size(), kMaxSearchResults);
        const size_t n = std::min(room, list.size());
        if (n == 0) return;
        // Generic before brand, then shorter names, then record order; whether a food is a brand
        // food is found here, for the foods that matched only.
        struct Rank {
            bool brand;
            size_t nameLength;
            int k;
            bool operator<(const Rank& o) const {
                if (brand != o.brand) return !brand;
                if (nameLength != o.nameLength) return nameLength < o.nameLength;
                return k < o.k;
            }
        };
        std::vector<Rank> ranks;
        ranks.reserve(list.size());
        for (int k : list) {
            const size_t f = static_cast<size_t>(k);
            ranks.push_back({foods.brand(f), foods.name(f).size(), k});
        }
        std::partial_sort(ranks.begin(), ranks.begin() + static_cast<std::ptrdiff_t>(n),
                          ranks.end());
        for (size_t r = 0; r < n; ++r) out.push_back(ranks[r].k);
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
        results.items.push_back(foods.item(static_cast<size_t>(k)));
        results.lineSources.emplace_back(foods.lineSource(static_cast<size_t>(k)));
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
