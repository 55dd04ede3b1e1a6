#include "sort/sort_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace dietrix::sort
