#include "sort/sort_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "sort/ranking.h"

namespace dietrix::sort {
namespace {

// Entries named by letters through their reference (a = 1, b = 2, ...).
std::vector<SortEntry> entries(const std::vector<double>& keys) {
    std::vector<SortEntry> t;
    for (size_t i = 0; i < keys.size(); ++i) t.push_back({static_cast<int>(i) + 1, keys[i], 0, 0});
    return t;
}

std::string order(const std::vector<SortEntry>& t) {
    std::string s;
    for (const SortEntry& e : t) s += static_cast<char>('a' + e.reference - 1);
    return s;
}

TEST(SortGaps, HalveFromThePowerOfTwoAboveTheCount) {
    struct Case {
        int n;
        std::vector<int> gaps;
    } cases[] = {
        {0, {}},        {1, {1}},          {2, {2, 1}},
        {3, {2, 1}},    {4, {4, 2, 1}},    {5, {4, 2, 1}},
        {7, {4, 2, 1}}, {8, {8, 4, 2, 1}}, {100, {64, 32, 16, 8, 4, 2, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(sortGaps(c.n), c.gaps) << "n = " << c.n;
}

TEST(SortEntries, FiveFoodsInBothDirections) {
    struct Case {
        Direction direction;
        const char* expected;
    } cases[] = {
        {Direction::MostToLeast, "acdbe"},
        {Direction::LeastToMost, "ebdca"},
    };
    for (const Case& c : cases) {
        std::vector<SortEntry> t = entries({3, 1, 3, 2, -1});
        sortEntries(t, c.direction);
        EXPECT_EQ(order(t), c.expected);
    }
}

TEST(SortEntries, OneEntryMakesNoComparisonAndTwoOnlyTheLastGap) {
    std::vector<SortEntry> one = entries({5});
    EXPECT_EQ(sortEntries(one, Direction::MostToLeast), 0);

    std::vector<SortEntry> two = entries({1, 2});
    EXPECT_EQ(sortEntries(two, Direction::MostToLeast), 1);
    EXPECT_EQ(order(two), "ba");
    EXPECT_EQ(sortEntries(two, Direction::MostToLeast), 1);
    EXPECT_EQ(order(two), "ba");
}

TEST(SortEntries, EqualKeysAreNeverExchanged) {
    std::vector<SortEntry> t = entries({2, 2, 2, 2});
    sortEntries(t, Direction::MostToLeast);
    EXPECT_EQ(order(t), "abcd");
    sortEntries(t, Direction::LeastToMost);
    EXPECT_EQ(order(t), "abcd");
}

TEST(SortEntries, AllColumnsMoveTogether) {
    std::vector<SortEntry> t = {{7, 1, 10, 20}, {9, 5, 30, 40}};
    sortEntries(t, Direction::MostToLeast);
    EXPECT_EQ(t[0].reference, 9);
    EXPECT_EQ(t[0].first, 30);
    EXPECT_EQ(t[0].second, 40);
    EXPECT_EQ(t[1].reference, 7);
    EXPECT_EQ(t[1].first, 10);
}

TEST(SortEntries, LargeListsEndInOrder) {
    std::vector<double> keys;
    for (int i = 0; i < 2000; ++i) keys.push_back((i * 7919) % 613 - 5);
    std::vector<SortEntry> t = entries(keys);
    sortEntries(t, Direction::LeastToMost);
    for (size_t i = 1; i < t.size(); ++i) ASSERT_LE(t[i - 1].key, t[i].key) << i;
}

// The passes as the header defines them, swap by swap: what the listing's order of equal keys has
// always been.
std::vector<SortEntry> byInsertionPasses(std::vector<SortEntry> t, Direction direction) {
    const int n = static_cast<int>(t.size());
    for (int g : sortGaps(n)) {
        for (int j = 1; j <= n - g; ++j) {
            for (int i = j; i >= 1; i -= g) {
                const double a = t[i - 1].key, b = t[i + g - 1].key;
                if (direction == Direction::MostToLeast ? a >= b : a <= b) break;
                std::swap(t[i - 1], t[i + g - 1]);
            }
        }
    }
    return t;
}

std::vector<int> references(const std::vector<SortEntry>& t) {
    std::vector<int> r;
    for (const SortEntry& e : t) r.push_back(e.reference);
    return r;
}

// Equal keys end where the insertion passes leave them, for counts around the powers of two and
// up to a whole data base, with few distinct keys (many ties), missing values and distinct keys.
TEST(SortEntries, EqualKeysEndWhereTheInsertionPassesLeaveThem) {
    struct Keys {
        const char* what;
        double (*key)(int i);
    };
    const Keys kinds[] = {
        {"three values", [](int i) { return static_cast<double>((i * 7) % 3); }},
        {"missing and zero", [](int i) { return i % 5 == 0 ? -1.0 : (i % 3 == 0 ? 0.0 : i % 11); }},
        {"all equal", [](int) { return 2.0; }},
        {"distinct", [](int i) { return static_cast<double>((i * 7919) % 10007); }},
        {"runs", [](int i) { return static_cast<double>(i / 37 % 4); }},
    };
    const int counts[] = {0,  1,   2,   3,   5,   7,    8,    9,    31,  32,
                          33, 100, 255, 256, 257, 1000, 2026, 7906, 9999};
    for (const Keys& k : kinds) {
        for (int n : counts) {
            std::vector<double> keys;
            for (int i = 0; i < n; ++i) keys.push_back(k.key(i));
            for (Direction d : {Direction::MostToLeast, Direction::LeastToMost}) {
                std::vector<SortEntry> t = entries(keys);
                const std::vector<SortEntry> expected = byInsertionPasses(t, d);
                sortEntries(t, d);
                ASSERT_EQ(references(t), references(expected))
                    << k.what << ", " << n << " entries, "
                    << (d == Direction::MostToLeast ? "most to least" : "least to most");
            }
        }
    }
}

TEST(SortEntries, AKeyThatIsNotANumberEndsWhereTheInsertionPassesLeaveIt) {
    std::vector<SortEntry> t = entries({3, std::nan(""), 1, 3, 2, std::nan(""), -1});
    const std::vector<SortEntry> expected = byInsertionPasses(t, Direction::MostToLeast);
    sortEntries(t, Direction::MostToLeast);
    EXPECT_EQ(references(t), references(expected));
}

// What the listing has always shown: the table ranked by the insertion passes, then the unrated
// entries moved behind the others, each part keeping its order.
std::vector<int> listedOrder(const std::vector<SortEntry>& t, Direction d) {
    std::vector<SortEntry> sorted = byInsertionPasses(t, d);
    std::stable_partition(sorted.begin(), sorted.end(),
                          [](const SortEntry& e) { return !e.unrated; });
    return references(sorted);
}

std::vector<int> firstOf(Ranking& ranking, size_t count) {
    std::vector<int> r;
    for (size_t k = 0; k < count && k < ranking.size(); ++k) r.push_back(ranking[k].reference);
    return r;
}

// The ranking read a page at a time gives what the whole table ranked and partitioned gives, for
// the same counts and kinds of keys, with some entries unrated (key -1, as a food with no energy
// per 100 kcal has): the first page, then the whole table at once (as a print takes it) or a page
// after another to the end.
TEST(Ranking, PagesAreTheStartOfTheWholeRanking) {
    struct Keys {
        const char* what;
        double (*key)(int i);
        bool (*unrated)(int i);
    };
    const Keys kinds[] = {
        {"three values", [](int i) { return static_cast<double>((i * 7) % 3); },
         [](int i) { return i % 9 == 4; }},
        {"missing and zero", [](int i) { return i % 5 == 0 ? -1.0 : (i % 3 == 0 ? 0.0 : i % 11); },
         [](int i) { return i % 10 == 5; }},
        {"all equal", [](int) { return 2.0; }, [](int i) { return i % 4 == 1; }},
        {"distinct", [](int i) { return static_cast<double>((i * 7919) % 10007); },
         [](int i) { return i % 97 == 3; }},
        {"runs", [](int i) { return static_cast<double>(i / 37 % 4); },
         [](int i) { return i / 100 % 3 == 2; }},
        {"none rated", [](int i) { return static_cast<double>(i % 3); }, [](int) { return true; }},
    };
    const int counts[] = {0,  1,   2,   3,   5,   7,    8,    9,    31,  32,
                          33, 100, 255, 256, 257, 1000, 2026, 7906, 9999};
    for (const Keys& k : kinds) {
        for (int n : counts) {
            std::vector<SortEntry> t;
            for (int i = 0; i < n; ++i) {
                const bool unrated = k.unrated(i);
                t.push_back({i + 1, unrated ? -1.0 : k.key(i), 0, 0, unrated});
            }
            for (Direction d : {Direction::MostToLeast, Direction::LeastToMost}) {
                const std::string what =
                    std::string(k.what) + ", " + std::to_string(n) + " entries, " +
                    (d == Direction::MostToLeast ? "most" : "least") + " first";
                const std::vector<int> expected = listedOrder(t, d);
                Ranking ranking(t, d);
                ASSERT_EQ(ranking.size(), t.size()) << what;
                const size_t page = std::min<size_t>(19, t.size());
                ASSERT_EQ(firstOf(ranking, page),
                          std::vector<int>(expected.begin(), expected.begin() + page))
                    << what;
                ASSERT_EQ(references(ranking.all()), expected) << what;
                ASSERT_EQ(firstOf(ranking, t.size()), expected) << what;
                // Paged through to the end instead.
                Ranking paged(t, d);
                ASSERT_EQ(firstOf(paged, t.size()), expected) << what << ", paged";
            }
        }
    }
}

// The entries read out of turn, as a print after a page reads them, carry all their columns.
TEST(Ranking, EntriesReadInAnyOrderCarryTheirColumns) {
    std::vector<SortEntry> t = {{7, 1, 10, 20}, {9, 5, 30, 40}, {4, -1, 0, 0, true}, {3, 5, 1, 2}};
    Ranking ranking(t, Direction::MostToLeast);
    EXPECT_EQ(ranking[3].reference, 4);
    EXPECT_EQ(ranking[0].reference, 9);
    EXPECT_EQ(ranking[0].first, 30);
    EXPECT_EQ(ranking[0].second, 40);
    EXPECT_EQ(ranking[1].reference, 3);
    EXPECT_EQ(ranking[2].reference, 7);
    EXPECT_TRUE(ranking[3].unrated);
    EXPECT_THROW(ranking[4], std::out_of_range);
}

TEST(Ranking, AKeyThatIsNotANumberEndsWhereTheInsertionPassesLeaveIt) {
    std::vector<SortEntry> t = entries({3, std::nan(""), 1, 3, 2, std::nan(""), -1, 0});
    t[6].unrated = true;
    for (Direction d : {Direction::MostToLeast, Direction::LeastToMost}) {
        const std::vector<int> expected = listedOrder(t, d);
        Ranking ranking(t, d);
        EXPECT_EQ(firstOf(ranking, 3), std::vector<int>(expected.begin(), expected.begin() + 3));
        EXPECT_EQ(references(ranking.all()), expected);
    }
}

}  // namespace
}  // namespace dietrix::sort
