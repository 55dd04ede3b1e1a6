#include "sort/ranking.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace dietrix::sort {

// A pass of gap g leaves each chain r of gap g sorted as a stable insertion sort of its positions
// would, and that chain is the chains r and r + g of the pass before interleaved: it is their
// merge, in which of two equal keys the i-th of chain r comes before the j-th of chain r + g when
// i <= j (see sort_order.cpp). So the final table is a tree of merges over the single entries,
// and its first entries need only the fronts of the chains: each node is merged once when the
// ranking is made (n steps), and each entry taken costs one step per level of the tree on the
// way back up.
Ranking::Ranking(std::vector<SortEntry> entries, Direction direction)
    : entries_(std::move(entries)), direction_(direction) {
    const size_t n = entries_.size();
    ranked_.reserve(n);
    // A key that is not a number is in order with nothing: the whole table is ranked the way
    // sortEntries ranks it then.
    if (std::any_of(entries_.begin(), entries_.end(),
                    [](const SortEntry& e) { return std::isnan(e.key); })) {
        rankAll();
        return;
    }
    while (leaves_ <= n) leaves_ *= 2;  // the first gap is half the power of two above n
    front_.assign(2 * leaves_, -1);
    given_.assign(leaves_, 0);
    for (size_t r = 0; r < n; ++r) front_[leaves_ + r] = static_cast<int>(r);
    for (size_t g = leaves_ / 2; g >= 1; g /= 2) {
        for (size_t r = 0; r < g; ++r) front_[g + r] = frontOf(g, r);
    }
}

int Ranking::frontOf(size_t g, size_t r) const {
    const int x = front_[2 * g + r];
    const int y = front_[3 * g + r];
    if (x < 0) return y;
    if (y < 0) return x;
    const double a = entries_[static_cast<size_t>(x)].key;
    const double b = entries_[static_cast<size_t>(y)].key;
    if (a != b) return (direction_ == Direction::MostToLeast ? a > b : a < b) ? x : y;
    // A leaf holding its entry has given none.
    const bool leaves = 2 * g == leaves_;
    const std::uint32_t i = leaves ? 0 : given_[2 * g + r];
    const std::uint32_t j = leaves ? 0 : given_[3 * g + r];
    return i <= j ? x : y;
}

int Ranking::takeNext() {
    const int e = front_[1];
    if (e < 0) return -1;
    // Down the nodes the entry came through, each giving one more, to its leaf.
    size_t g = 1, r = 0;
    while (g < leaves_) {
        ++given_[g + r];
        if (front_[2 * g + r] != e) r += g;
        g *= 2;
    }
    front_[g + r] = -1;
    // Back up, each node taking the front of its two chains again.
    while (g > 1) {
        g /= 2;
        r &= g - 1;
        front_[g + r] = frontOf(g, r);
    }
    return e;
}

bool Ranking::rankNext() {
    while (true) {
        const int e = takeNext();
        if (e >= 0) {
            if (!entries_[static_cast<size_t>(e)].unrated) {
                ranked_.push_back(e);
                return true;
            }
            heldBack_.push_back(e);
            continue;
        }
        if (heldBackListed_) return false;
        heldBackListed_ = true;
        const bool any = !heldBack_.empty();
        ranked_.insert(ranked_.end(), heldBack_.begin(), heldBack_.end());
        heldBack_.clear();
        return any;
    }
}

const SortEntry& Ranking::operator[](size_t k) {
    if (k >= entries_.size()) throw std::out_of_range("ranking: no entry " + std::to_string(k));
    while (ranked_.size() <= k && rankNext()) {
    }
    return entries_[static_cast<size_t>(ranked_[k])];
}

void Ranking::rankAll() {
    // The merge passes rank a whole table in far fewer steps than taking its entries one by one
    // from the tree, in the same order.
    std::vector<int> positions = rankedPositions(entries_, direction_);
    std::stable_partition(positions.begin(), positions.end(),
                          [this](int k) { return !entries_[static_cast<size_t>(k)].unrated; });
    ranked_ = std::move(positions);
    heldBack_.clear();
    heldBackListed_ = true;
    leaves_ = 1;
    front_.assign(2, -1);
    given_.clear();
}

std::vector<SortEntry> Ranking::all() {
    if (!heldBackListed_) rankAll();
    std::vector<SortEntry> out;
    out.reserve(ranked_.size());
    for (int k : ranked_) out.push_back(entries_[static_cast<size_t>(k)]);
    return out;
}

}  // namespace dietrix::sort
