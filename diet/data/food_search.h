#pragma once
// The search of the food data base by any words. An entry of three or more characters finds the
// foods whose name, or whose whole description (the optional "descriptions" file), has every
// word of the entry at the start of one of its words, in any order; commas and other
// punctuation separate words. The list is ranked:
//   1. names that begin with the entry as typed, in record order;
//   2. other names with every word at a word start: generic foods before brand-name and
//      restaurant foods, then shorter names, then record order;
//   3. foods found only through their description, ordered the same way.
// At most 100 foods are listed; the title says how many matched in all.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diet/data/food_index.h"
#include "diet/data/food_texts.h"
#include "diet/data/search_results.h"

namespace dietrix::diet {

std::string upperCased(std::string_view text);

// A brand-name or restaurant food: the Fast Foods and Restaurant Foods categories, and a
// description in upper and lower case that carries a brand in capitals ("KELLOGG'S").
bool isBrandFood(std::string_view description, int category);

// What the search looks at of one food, upper-cased.
struct SearchableFood {
    int item = 0;
    std::string name;         // without its padding
    std::string description;  // upper-cased; empty without the descriptions file
    std::string wholeText;    // the description as written
    bool brand = false;
    std::string lineSource;  // as the result list shows it
};

// Which words a text holds, for a quick refusal of the foods a search cannot match: a bit for
// the first character of each of its words and one for each word's first two characters. A text
// that holds a word beginning with a typed word has every bit of that typed word.
struct WordMarks {
    std::uint64_t first = 0;
    std::uint64_t pairs[2] = {0, 0};

    void addWord(unsigned char c0, unsigned char c1, bool twoLong);
    bool holds(const WordMarks& wanted) const {
        return (first & wanted.first) == wanted.first &&
               (pairs[0] & wanted.pairs[0]) == wanted.pairs[0] &&
               (pairs[1] & wanted.pairs[1]) == wanted.pairs[1];
    }
};

// The marks of the words of `text`.
WordMarks wordMarksOf(std::string_view text);

// The foods of the index that find record reaches, in record order. The texts of all the foods
// stand in a few long buffers (an installation holds up to 10000 foods: one string per food and
// field would be 40000 allocations at every start of the diet program); the descriptions are the
// descriptions file's own text, upper-cased in one pass.
class SearchTable {
  public:
    SearchTable() = default;
    SearchTable(std::initializer_list<SearchableFood> foods);

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void reserve(size_t foods, size_t textBytes = 0);

    void push_back(const SearchableFood& food);

    int item(size_t k) const { return items_[k]; }
    bool brand(size_t k) const;
    std::string_view name(size_t k) const { return span(names_, nameAt_[k]); }
    std::string_view description(size_t k) const { return span(upperTexts_, upperAt_[k]); }
    std::string_view wholeText(size_t k) const { return span(texts_, textAt_[k]); }
    std::string_view lineSource(size_t k) const { return span(lineSources_, lineAt_[k]); }
    const WordMarks& nameMarks(size_t k) const { return nameMarks_[k]; }
    const WordMarks& descriptionMarks(size_t k) const { return textMarks_[k]; }
    // Whether the table was made with descriptions (a descriptions file, perhaps of no lines).
    bool described() const { return described_; }

  private:
    // Of 32 bits: a table's texts come from files of at most a few megabytes, and the spans of
    // 10000 foods are a tenth of the table.
    struct Span {
        Span() = default;
        Span(size_t spanAt, size_t spanLength)
            : at(static_cast<std::uint32_t>(spanAt)),
              length(static_cast<std::uint32_t>(spanLength)) {}
        std::uint32_t at = 0;
        std::uint32_t length = 0;
    };
    static std::string_view span(const std::string& text, Span s) {
        return std::string_view(text).substr(s.at, s.length);
    }
    static Span append(std::string& to, std::string_view text);

    // The table of the records of `index` in `bytes`; `texts` holds the descriptions, the last
    // line of an item counting, at `lines` (offsets into `texts`).
    struct TextLine {  // of the descriptions file
        int item = 0;
        Span at;
    };
    static SearchTable fromRecords(const FoodIndex& index, std::string_view bytes,
                                   std::string texts, const std::vector<TextLine>& lines);
    // The same without the marks of the words; markFoods(from, to) makes those of foods
    // [from, to), each food once, in order.
    static SearchTable withoutMarks(const FoodIndex& index, std::string_view bytes,
                                    std::string texts, const std::vector<TextLine>& lines);
    void markFoods(size_t from, size_t to);
    static std::vector<TextLine> linesOf(std::string_view descriptionsText);
    friend class SearchTableBuild;
    friend SearchTable buildSearchTable(const FoodIndex& index, std::string_view foodFileBytes,
                                        const std::vector<FoodDescription>& descriptions);
    friend SearchTable buildSearchTable(const FoodIndex& index, std::string_view foodFileBytes,
                                        std::optional<std::string> descriptionsText);

    bool described_ = false;
    std::vector<int> items_;
    std::vector<int> brand_;  // 1 or 0 as given; else -1 - the food's category
    std::string names_, texts_, upperTexts_, lineSources_;
    std::vector<Span> nameAt_, textAt_, upperAt_, lineAt_;
    std::vector<WordMarks> nameMarks_, textMarks_;
};

// The table of buildSearchTable made a part at a time, so that no one key pays for all of it (the
// data base editor makes its table while a name is typed): the files' texts are taken at once,
// each step does a part of the work, and finish does what is left.
class SearchTableBuild {
  public:
    SearchTableBuild(FoodIndex index, std::string foodFileBytes,
                     std::optional<std::string> descriptionsText);
    bool done() const { return stage_ == Stage::Done; }
    void step();
    SearchTable finish();

  private:
    enum class Stage { Lines, Table, Marks, Done };
    FoodIndex index_;
    std::string bytes_;
    std::optional<std::string> descriptions_;
    std::vector<SearchTable::TextLine> lines_;
    Stage stage_ = Stage::Lines;
    SearchTable table_;
    size_t marked_ = 0;  // foods of table_ with their marks
};

// The whole description of `item`, or "" when the table has none.
std::string descriptionOf(const SearchTable& table, int item);

// From the bytes of the food file (record k at (k - 1) x 160) and the descriptions.
SearchTable buildSearchTable(const FoodIndex& index, std::string_view foodFileBytes,
                             const std::vector<FoodDescription>& descriptions);
// The same with the text of the descriptions file (none without the file), checked as
// parseDescriptions checks it; the table keeps the text.
SearchTable buildSearchTable(const FoodIndex& index, std::string_view foodFileBytes,
                             std::optional<std::string> descriptionsText);

// Reads "demovals" and the optional "descriptions" of `dir`.
SearchTable loadSearchTable(const std::filesystem::path& dir, const FoodIndex& index);

// The matching positions of `foods` in list order (at most 100) and in `total` how many matched.
std::vector<int> rankFoods(const SearchTable& foods, std::string_view entry, int& total);

// The result list of the entry, titled by the first 21 characters of the upper-cased entry and
// the number of foods that matched.
SearchResults searchFoods(const SearchTable& foods, std::string_view entry);

// The same from the files of `dir`, for callers that hold no table.
SearchResults searchFoodsByName(const std::filesystem::path& dir, const FoodIndex& index,
                                std::string_view entry);

// Positions of `names` (record order, all generic, no descriptions) that match `entry`.
std::vector<int> matchFoodNames(const std::vector<std::string>& names, std::string_view entry);

}  // namespace dietrix::diet
