#include "sort/nutrient_selection.h"

#include <algorithm>

namespace dietrix::sort {

int maxNutrients(int reportWidth) {
    return std::max(0, (reportWidth - 36) / 8);
}

NutrientSelection::NutrientSelection(const std::vector<int>& slots, int max)
    : max_(std::max(0, max)) {
    for (int slot : slots) {
        int entry = slot + 1;
        if (entry < 1 || entry > kGridEntries || numberOf(entry) != 0) continue;
        if (count() >= max_) break;
        entries_.push_back(entry);
    }
}

int NutrientSelection::numberOf(int entry) const {
    auto it = std::find(entries_.begin(), entries_.end(), entry);
    return it == entries_.end() ? 0 : static_cast<int>(it - entries_.begin()) + 1;
}

bool NutrientSelection::select(int entry) {
    if (entry < 1 || entry > kGridEntries || numberOf(entry) != 0 || count() >= max_) return false;
    entries_.push_back(entry);
    return true;
}

bool NutrientSelection::remove(int entry) {
    int n = numberOf(entry);
    if (n == 0) return false;
    entries_.erase(entries_.begin() + (n - 1));
    return true;
}

void NutrientSelection::clear() {
    entries_.clear();
}

void NutrientSelection::all() {
    entries_.clear();
    for (int e = 1; e <= std::min(max_, kGridEntries); ++e) entries_.push_back(e);
}

std::vector<int> NutrientSelection::slots() const {
    std::vector<int> s;
    for (int e : entries_) s.push_back(e - 1);
    return s;
}

void GridCursor::move(GridMove m) {
    switch (m) {
        case GridMove::Left:
            column = column == 1 ? kGridColumns : column - 1;
            break;
        case GridMove::Right:
            column = column == kGridColumns ? 1 : column + 1;
            break;
        case GridMove::Up:
            row = row == 1 ? kGridRows : row - 1;
            break;
        case GridMove::Down:
            row = row == kGridRows ? 1 : row + 1;
            break;
    }
    if (entry() > kGridEntries) row = kGridEntries - kGridRows * (column - 1);
}

int gridColumn(int entry) {
    return 20 * (1 + (entry - 1) / kGridRows) - 19;
}
int gridRow(int entry) {
    return 4 + entry - kGridRows * ((entry - 1) / kGridRows);
}

}  // namespace dietrix::sort
