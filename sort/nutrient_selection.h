#pragma once
// The choice of nutrients for the value table: up to a maximum of grid entries, numbered in the
// order chosen, and the cursor that moves over the grid of 4 columns by 16 rows.
#include <vector>

namespace dietrix::sort {

constexpr int kGridEntries = 62;  // entries 1-62 stand for value slots 0-61
constexpr int kGridRows = 16;
constexpr int kGridColumns = 4;

// How many value columns of 8 places fit behind the 36 places of item, meal letter and name.
int maxNutrients(int reportWidth);

class NutrientSelection {
  public:
    // Starts from remembered value slots, in their order; slots outside the grid and repeats are
    // dropped, and a list longer than `max` is cut to it.
    NutrientSelection(const std::vector<int>& slots, int max);

    int max() const { return max_; }
    int count() const { return static_cast<int>(entries_.size()); }
    // The choice number of a grid entry, 0 when it is not chosen.
    int numberOf(int entry) const;

    // Each returns false (and changes nothing) when it cannot be done.
    bool select(int entry);  // refused when chosen already or the count is at the maximum
    bool remove(int entry);  // refused when not chosen; later choices move up one number
    void clear();
    void all();  // entries 1 to the maximum

    std::vector<int> slots() const;  // value slots in choice order

  private:
    std::vector<int> entries_;
    int max_;
};

enum class GridMove { Left, Right, Up, Down };

struct GridCursor {
    int column = 1;  // 1-4
    int row = 1;     // 1-16
    int entry() const { return kGridRows * (column - 1) + row; }
    // Wraps at the edges; a place beyond the last entry lands on the last entry.
    void move(GridMove m);
};

// Where grid entry e stands: row 4 + r, column 20 c - 19.
int gridRow(int entry);
int gridColumn(int entry);

}  // namespace dietrix::sort
