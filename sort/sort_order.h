#pragma once
// The ranking of the sort table: a diminishing-increment insertion sort. Its gaps halve from the
// smallest power of two above the number of entries down to 1, and two entries with equal keys
// are never exchanged with each other (a long gap may still carry one past another). The table it
// leaves is computed by merges in n log n steps (see sort_order.cpp).
#include <vector>

namespace dietrix::sort {

enum class Direction { MostToLeast, LeastToMost };

// One entry of the sort table; all four columns move together.
struct SortEntry {
    int reference = 0;  // item number, or the diet position for the current diet
    double key = 0;
    double first = 0;      // the numerator value of a ratio sort
    double second = 0;     // its denominator value
    bool unrated = false;  // no value on the chosen basis (no energy per 100 kcal): listed last
};

// The gaps for n entries: M/2, M/4, ..., 2, 1 with M the smallest power of two above n; none
// for n = 0.
std::vector<int> sortGaps(int n);

// Sorts the entries in place and returns the number of key comparisons it made.
int sortEntries(std::vector<SortEntry>& entries, Direction direction);

// The positions in `entries` of the entries in the order sortEntries leaves them.
std::vector<int> rankedPositions(const std::vector<SortEntry>& entries, Direction direction);

}  // namespace dietrix::sort
