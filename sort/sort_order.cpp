#include "sort/sort_order.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dietrix::sort {

namespace {

int halfRoundedUp(int g) {
    return static_cast<int>(std::floor((g - 1) / 2.0 + 0.5));
}

// The insertion passes as they are defined: entry j + g sinks along its chain while the entry
// before it is not in order with it.
int insertionPasses(std::vector<SortEntry>& entries, Direction direction) {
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

struct Keyed {
    double key;
    int entry;
};

// The length of the chain of positions r, r + g, r + 2g, ... below n (positions from 0).
size_t chainLength(size_t r, size_t g, size_t n) {
    return r < n ? (n - r + g - 1) / g : 0;
}

// Whether the i-th entry of the even chain comes before the j-th of the odd one in their merge
// (see mergePasses).
template <bool MostToLeast>
bool comesFirst(const Keyed& x, size_t i, const Keyed& y, size_t j) {
    const bool before = MostToLeast ? x.key > y.key : x.key < y.key;
    return before | ((x.key == y.key) & (i <= j));
}

// Merges the sorted chains x (nx entries) and y (ny) into `out`: half of it from the front, the
// rest from the back, in one loop so that the two walks overlap in the processor; the steps have
// no branch, as which of two entries comes first is as good as random. Returns the number of
// comparisons.
template <bool MostToLeast>
int mergeChains(const Keyed* x, size_t nx, const Keyed* y, size_t ny, Keyed* out) {
    // The long gaps merge chains of one entry or none, many thousands of them.
    if (ny == 0) {
        std::copy(x, x + nx, out);
        return 0;
    }
    if (nx == 1 && ny == 1) {
        const bool xFirst = comesFirst<MostToLeast>(x[0], 0, y[0], 0);
        out[0] = xFirst ? x[0] : y[0];
        out[1] = xFirst ? y[0] : x[0];
        return 1;
    }
    int comparisons = 0;
    const size_t half = (nx + ny) / 2;
    size_t front = 0, i = 0, j = 0;           // the front: entries placed, next of x and of y
    size_t back = nx + ny, bi = nx, bj = ny;  // the back: first placed, one past the rest
    while (front < half && back > half && i < nx && j < ny && bi > 0 && bj > 0) {
        comparisons += 2;
        const bool xFirst = comesFirst<MostToLeast>(x[i], i, y[j], j);
        const size_t takeX = xFirst ? 1 : 0;
        // The entry is chosen by its address, which the compiler selects without a jump.
        out[front++] = *(takeX ? x + i : y + j);
        i += takeX;
        j += 1 - takeX;
        const bool xBefore = comesFirst<MostToLeast>(x[bi - 1], bi - 1, y[bj - 1], bj - 1);
        const size_t takeY = xBefore ? 1 : 0;
        out[--back] = *(takeY ? y + bj - 1 : x + bi - 1);
        bj -= takeY;
        bi -= 1 - takeY;
    }
    while (front < half) {
        const bool both = i < nx && j < ny;
        comparisons += both ? 1 : 0;
        const bool xFirst = j == ny || (both && comesFirst<MostToLeast>(x[i], i, y[j], j));
        out[front++] = xFirst ? x[i++] : y[j++];
    }
    while (back > half) {
        const bool both = bi > 0 && bj > 0;
        comparisons += both ? 1 : 0;
        const bool xBefore =
            bi == 0 || (both && comesFirst<MostToLeast>(x[bi - 1], bi - 1, y[bj - 1], bj - 1));
        out[--back] = xBefore ? y[--bj] : x[--bi];
    }
    return comparisons;
}

// The same table in n log n steps. A pass of gap g is an insertion sort of each chain of
// positions r, r + g, r + 2g, ...; insertion never moves an entry past an equal one, so it
// leaves the chain as a stable sort would. The gaps halve, so each chain of gap g is the two
// chains r and r + g of gap 2g interleaved, both sorted by the pass before: the pass is their
// merge, in which of two equal keys the one nearer the chain's start comes first (the i-th of
// chain r, at position 2i of the chain, before the j-th of chain r + g, at 2j + 1, when i <= j).
// The entries are kept chain after chain, so that a merge reads and writes memory in order;
// the first gap is above every position, so at the start each entry is a chain of its own.
template <bool MostToLeast>
int mergePasses(std::vector<Keyed>& a) {
    const size_t n = a.size();
    int comparisons = 0;
    std::vector<Keyed> out(n);
    std::vector<size_t> start;
    for (int gap : sortGaps(static_cast<int>(n))) {
        const size_t g = static_cast<size_t>(gap);
        start.assign(2 * g + 1, 0);
        for (size_t r = 0; r < 2 * g; ++r) start[r + 1] = start[r] + chainLength(r, 2 * g, n);
        for (size_t r = 0; r < g && r < n; ++r) {
            // Chain r of gap g follows chains 0 to r - 1, each two chains of gap 2g.
            const size_t at = start[r] + (start[r + g] - start[g]);
            comparisons += mergeChains<MostToLeast>(
                a.data() + start[r], start[r + 1] - start[r], a.data() + start[r + g],
                start[r + g + 1] - start[r + g], out.data() + at);
        }
        a.swap(out);
    }
    return comparisons;
}

}  // namespace

std::vector<int> sortGaps(int n) {
    int m = 1;
    while (m <= n) m *= 2;
    std::vector<int> gaps;
    for (int g = halfRoundedUp(m); g > 0; g = halfRoundedUp(g)) gaps.push_back(g);
    return gaps;
}

namespace {

// The entries ranked: their positions in ranked order; the number of comparisons in `comparisons`.
std::vector<int> rank(const std::vector<SortEntry>& entries, Direction direction,
                      int& comparisons) {
    std::vector<int> positions;
    positions.reserve(entries.size());
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (size_t k = 0; k < entries.size(); ++k) {
        // A key that is not a number is in order with nothing: only the insertion passes
        // themselves say where it ends.
        if (std::isnan(entries[k].key)) {
            std::vector<SortEntry> numbered = entries;
            for (size_t e = 0; e < numbered.size(); ++e)
                numbered[e].reference = static_cast<int>(e);
            comparisons = insertionPasses(numbered, direction);
            for (const SortEntry& e : numbered) positions.push_back(e.reference);
            return positions;
        }
        keyed.push_back({entries[k].key, static_cast<int>(k)});
    }
    comparisons =
        direction == Direction::MostToLeast ? mergePasses<true>(keyed) : mergePasses<false>(keyed);
    for (const Keyed& k : keyed) positions.push_back(k.entry);
    return positions;
}

}  // namespace

int sortEntries(std::vector<SortEntry>& entries, Direction direction) {
    int comparisons = 0;
    const std::vector<int> positions = rank(entries, direction, comparisons);
    std::vector<SortEntry> sorted;
    sorted.reserve(entries.size());
    for (int k : positions) sorted.push_back(entries[static_cast<size_t>(k)]);
    entries = std::move(sorted);
    return comparisons;
}

std::vector<int> rankedPositions(const std::vector<SortEntry>& entries, Direction direction) {
    int comparisons = 0;
    return rank(entries, direction, comparisons);
}

}  // namespace dietrix::sort
