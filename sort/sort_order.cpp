#include "sort/sort_order.h"

#include <cmath>
#include <utility>

namespace dietrix::sort {

namespace {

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
