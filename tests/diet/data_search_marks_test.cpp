// The quick refusal of the name search (the marks of each food's words) against a plain search
// that looks at every text: the same foods in the same order, over a table loaded from files
// whose words stand at every place of the sixteen-byte blocks the marks are made in.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "common/text_items.h"
#include "data_fixtures.h"
#include "diet/data/food_index.h"
#include "diet/data/food_search.h"
#include "diet/data/food_texts.h"

namespace dietrix::diet {
namespace {

using testing::makeFood;
using testing::TempDataDir;

bool wordCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 128;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string cur;
    for (char c : text + " ") {
        if (wordCharacter(c)) {
            cur += c;
        } else if (!cur.empty()) {
            words.push_back(cur);
            cur.clear();
        }
    }
    return words;
}

// Every word of the entry begins a word of the text.
bool everyWordBeginsAWord(const std::string& text, const std::vector<std::string>& words) {
    if (text.empty()) return false;
    const std::vector<std::string> textWords = wordsOf(text);
    return std::all_of(words.begin(), words.end(), [&](const std::string& w) {
        return std::any_of(textWords.begin(), textWords.end(),
                           [&](const std::string& t) { return t.compare(0, w.size(), w) == 0; });
    });
}

// The ranking spelled out: beginnings in record order, then names, then descriptions, each
// generic before brand, shorter first, in record order; the first 100.
std::vector<int> plainRanking(const SearchTable& t, const std::string& entry, int& total) {
    const std::string key = upperCased(entry);
    total = 0;
    if (key.size() < 3) return {};
    const std::vector<std::string> words = wordsOf(key);
    std::vector<int> begins, names, texts;
    for (size_t k = 0; k < t.size(); ++k) {
        const std::string name(t.name(k));
        if (name.compare(0, key.size(), key) == 0 && name.size() >= key.size()) {
            begins.push_back(static_cast<int>(k));
        } else if (words.empty()) {
        } else if (everyWordBeginsAWord(name, words)) {
            names.push_back(static_cast<int>(k));
        } else if (everyWordBeginsAWord(std::string(t.description(k)), words)) {
            texts.push_back(static_cast<int>(k));
        }
    }
    total = static_cast<int>(begins.size() + names.size() + texts.size());
    auto rank = [&](std::vector<int>& v) {
        std::stable_sort(v.begin(), v.end(), [&](int a, int b) {
            const auto ka = std::make_pair(t.brand(static_cast<size_t>(a)), t.name(a).size());
            const auto kb = std::make_pair(t.brand(static_cast<size_t>(b)), t.name(b).size());
            return ka < kb;
        });
    };
    rank(names);
    rank(texts);
    std::vector<int> out = begins;
    out.insert(out.end(), names.begin(), names.end());
    out.insert(out.end(), texts.begin(), texts.end());
    if (out.size() > 100) out.resize(100);
    return out;
}

// A word list with one- and two-letter words, digits, letters of code page 437 and words that
// share their first letters; texts in upper and lower case with punctuation between the words.
const std::vector<std::string> kWords = {
    "A",      "AB",     "ABC",   "BEAN",    "BEANS", "BEEF",    "BE",     "RAW",      "RAWHIDE",
    "OIL",    "OILS",   "2",     "2%",      "100",   "CAF\x82", "\x82TE", "ZUCCHINI", "Z",
    "CHEESE", "CHERRY", "CHICK", "CHICKEN", "ONLY",  "LEAN",    "LEANER", "X"};

std::string joined(std::mt19937& rng, int words, bool lower) {
    static const std::string separators[] = {" ", ",", ", ", "-", " (", ") ", "/", "  "};
    std::string out;
    for (int w = 0; w < words; ++w) {
        if (w > 0) out += separators[rng() % std::size(separators)];
        std::string word = kWords[rng() % kWords.size()];
        if (lower && rng() % 2) {
            for (char& c : word)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        out += word;
    }
    return out;
}

// A data directory of 260 foods whose words stand at every place of a block, some without a
// description and some fast foods.
struct MixedBase {
    TempDataDir dir;
    size_t foods = 0;
};

void writeMixedBase(MixedBase& base, std::mt19937& rng) {
    std::vector<std::pair<int, FoodRecord>> foods;
    std::vector<FoodDescription> descriptions;
    for (int item = 1; item <= 260; ++item) {
        std::string name = joined(rng, 1 + static_cast<int>(rng() % 4), false);
        if (name.size() > 26) name.resize(26);
        // A padding of 0-17 characters first moves the words over every place of a block.
        std::string text = std::string(rng() % 18, '.') + joined(rng, 1 + rng() % 12, true);
        foods.push_back({item, makeFood(name, {{62, item % 7 == 0 ? 21 : 8}})});
        if (item % 9 != 0) descriptions.push_back({item, "", text});  // some have none
    }
    base.dir.writeFoods(foods);
    base.dir.write("descriptions", writeDescriptions(descriptions));
    base.foods = foods.size();
}

TEST(NameSearchMarks, LoadedTableFindsWhatAPlainSearchFinds) {
    std::mt19937 rng(20261224);
    MixedBase base;
    writeMixedBase(base, rng);
    const SearchTable table = loadSearchTable(base.dir.path(), loadFoodIndex(base.dir.path()));
    ASSERT_EQ(table.size(), base.foods);

    std::set<std::string> entries = {"CHI",     "CHE",    "A B",    "Z X",       "2 100",
                                     "caf\x82", "\x82TE", "BE,RAW", "LEAN ONLY", "OIL BEANS BEEF",
                                     "RAWH",    "Z"};
    for (int k = 0; k < 300; ++k) {
        std::string e = joined(rng, 1 + static_cast<int>(rng() % 3), true);
        const size_t cut = rng() % 3;  // a word cut short
        if (e.size() > 3 + cut) e.resize(e.size() - cut);
        entries.insert(e);
    }
    for (const std::string& entry : entries) {
        int total = 0, plainTotal = 0;
        const std::vector<int> found = rankFoods(table, entry, total);
        EXPECT_EQ(found, plainRanking(table, entry, plainTotal)) << entry;
        EXPECT_EQ(total, plainTotal) << entry;
    }
}

// The marks word by word: the first character of every word, and its first two when it has two.
WordMarks plainMarks(std::string_view text) {
    WordMarks m;
    for (size_t k = 0; k < text.size(); ++k) {
        if (!wordCharacter(text[k]) || (k > 0 && wordCharacter(text[k - 1]))) continue;
        const bool twoLong = k + 1 < text.size() && wordCharacter(text[k + 1]);
        m.addWord(static_cast<unsigned char>(text[k]),
                  twoLong ? static_cast<unsigned char>(text[k + 1]) : 0, twoLong);
    }
    return m;
}

bool sameMarks(const WordMarks& a, const WordMarks& b) {
    return a.first == b.first && a.pairs[0] == b.pairs[0] && a.pairs[1] == b.pairs[1];
}

// Neither more nor fewer marks than the words give, for texts whose words end at every place of a
// block, read from the table's own buffers or from a text alone: more would let the search look
// at foods it need not.
TEST(NameSearchMarks, MarksAreThoseOfTheWords) {
    std::mt19937 rng(5);
    MixedBase base;
    writeMixedBase(base, rng);
    const SearchTable table = loadSearchTable(base.dir.path(), loadFoodIndex(base.dir.path()));
    for (size_t k = 0; k < table.size(); ++k) {
        // The table's texts of some 13 KB are upper-cased a part at a time.
        EXPECT_EQ(table.description(k), upperCased(table.wholeText(k)));
        EXPECT_TRUE(sameMarks(table.nameMarks(k), plainMarks(table.name(k)))) << table.name(k);
        EXPECT_TRUE(sameMarks(table.descriptionMarks(k), plainMarks(table.description(k))))
            << table.description(k);
    }
    for (int k = 0; k < 500; ++k) {
        const std::string text = std::string(rng() % 17, ' ') + joined(rng, 1 + rng() % 8, false);
        EXPECT_TRUE(sameMarks(wordMarksOf(text), plainMarks(text))) << text;
    }
}

// A table built a step at a time, finished after any number of steps, is the table built at once.
TEST(NameSearchMarks, TableBuiltInStepsIsTheTableBuiltAtOnce) {
    std::mt19937 rng(11);
    MixedBase base;
    writeMixedBase(base, rng);
    const FoodIndex index = loadFoodIndex(base.dir.path());
    const std::string bytes = readWholeFile(base.dir.path(), "demovals");
    const SearchTable whole = buildSearchTable(index, bytes, descriptionsText(base.dir.path()));
    for (int steps = 0; steps <= 6; ++steps) {
        SearchTableBuild build(index, bytes, descriptionsText(base.dir.path()));
        for (int s = 0; s < steps; ++s) build.step();
        EXPECT_EQ(build.done(), steps >= 4) << steps;
        const SearchTable table = build.finish();
        ASSERT_EQ(table.size(), whole.size());
        for (size_t k = 0; k < table.size(); ++k) {
            EXPECT_EQ(table.item(k), whole.item(k));
            EXPECT_EQ(table.name(k), whole.name(k));
            EXPECT_EQ(table.wholeText(k), whole.wholeText(k));
            EXPECT_EQ(table.lineSource(k), whole.lineSource(k));
        }
        for (const char* entry : {"CHI", "LEAN ONLY", "BE,RAW", "caf\x82", "Z X"}) {
            int total = 0, wholeTotal = 0;
            EXPECT_EQ(rankFoods(table, entry, total), rankFoods(whole, entry, wholeTotal));
            EXPECT_EQ(total, wholeTotal);
        }
    }
}

// The same search over a table given food by food (as the tests and the fuzzer make them).
TEST(NameSearchMarks, TableGivenFoodByFoodFindsWhatAPlainSearchFinds) {
    std::mt19937 rng(7);
    SearchTable table;
    for (int k = 0; k < 400; ++k) {
        const std::string name = joined(rng, 1 + static_cast<int>(rng() % 3), false);
        const std::string text = joined(rng, static_cast<int>(rng() % 9), false);
        table.push_back({k, name, text, text, k % 5 == 0, ""});
    }
    for (int k = 0; k < 300; ++k) {
        const std::string entry = joined(rng, 1 + static_cast<int>(rng() % 2), false);
        int total = 0, plainTotal = 0;
        const std::vector<int> found = rankFoods(table, entry, total);
        EXPECT_EQ(found, plainRanking(table, entry, plainTotal)) << entry;
        EXPECT_EQ(total, plainTotal) << entry;
    }
}

}  // namespace
}  // namespace dietrix::diet
