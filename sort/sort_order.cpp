#include "sort/sort_order.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dietrix::sort {

namespace {

// From this many entries on, each pass sorts its chains with a stable sort instead.
constexpr int kChainSortFrom = 64;

int halfRoundedUp(int g) {
    return static_cast<int>(std::floor((g - 1) / 2.0 + 0.5));
}

}  // namespace

std::vector<int> sortGaps(int n) {
    int m = 1;
    while (m <= n) m *= 2;
    std::vector<int> gaps;
    for (int g = halfRoundedUp(m); g > 0; g = halfRoundedUp(g)) gaps.push_back(g);
    return gaps;
}

int sortEntries(std::vector<SortEntry>& entries, Direction direction) {
    const int n = static_cast<int>(entries.size());
    auto inOrder = [direction](const SortEntry& a, const SortEntry& b) {
        return direction == Direction::MostToLeast ? a.key >= b.key : a.key <= b.key;
    };
    int comparisons = 0;
    if (n > kChainSortFrom) {
        // A pass of the insertion sort with gap g leaves each chain of entries g apart in stable
        // order (it never exchanges equal keys), whatever the chains held before; a stable sort of
        // each chain gives the same table in far fewer steps for long lists.
        std::vector<SortEntry> chain;
        auto before = [&](const SortEntry& a, const SortEntry& b) {
            ++comparisons;
            return !inOrder(a, b);  // b must come after a: a strictly first
        };
        for (int g : sortGaps(n)) {
            for (int start = 0; start < g && start < n; ++start) {
                chain.clear();
                for (int i = start; i < n; i += g) chain.push_back(entries[i]);
                std::stable_sort(
                    chain.begin(), chain.end(),
                    [&](const SortEntry& a, const SortEntry& b) { return before(b, a); });
                size_t k = 0;
                for (int i = start; i < n; i += g) entries[i] = chain[k++];
            }
        }
        return comparisons;
    }
    // Positions count from 1 as in the table; entries[i - 1] is entry i.
    for (int g : sortGaps(n)) {
        for (int j = 1; j <= n - g; ++j) {
            for (int i = j; i >= 1; i -= g) {
                ++comparisons;
                SortEntry& a = entries[i - 1];
                SortEntry& b = entries[i + g - 1];
                if (inOrder(a, b)) break;
                std::swap(a, b);
            }
        }
    }
    return comparisons;
}

}  // namespace dietrix::sort
