#pragma once
// The sort table in ranked order, ranked only as far as it is read. A listing shows a page at a
// time and most listings are left after the first page, so ranking the whole table before the
// first line is work thrown away; the entries come out in exactly the order sortEntries leaves
// them in, with the unrated entries moved behind the others as a stable partition would.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sort/sort_order.h"

namespace dietrix::sort {

class Ranking {
  public:
    // `entries` in table order, kept by the ranking.
    Ranking(std::vector<SortEntry> entries, Direction direction);

    size_t size() const { return entries_.size(); }
    // The k-th entry in ranked order (k < size()); ranks as far as k if it has not yet.
    const SortEntry& operator[](size_t k);
    // Every entry in ranked order: ranks the rest of the table.
    std::vector<SortEntry> all();

  private:
    // Ranks the next entry into `ranked_`, or the unrated entries held back once the rated
    // ones are done; false when every entry is ranked.
    bool rankNext();
    // The next entry of the whole table's ranking (unrated ones included), or -1 at the end.
    int takeNext();
    // Ranks the whole table at once.
    void rankAll();
    // Which child's front entry comes first at the node (g, r); -1 when both are done.
    int frontOf(size_t g, size_t r) const;

    std::vector<SortEntry> entries_;
    Direction direction_;
    std::vector<int> ranked_;    // positions in entries_, in ranked order
    std::vector<int> heldBack_;  // unrated entries taken so far, in their ranked order
    bool heldBackListed_ = false;
    // The merges of the diminishing-increment passes as a tree: node g + r (g a power of two,
    // r < g) is chain r of gap g, whose children are the chains r and r + g of gap 2g; the
    // leaves, at g = leaves_, are the single entries. Each node keeps the entry at its front
    // (-1 when done) and how many entries it has given to its parent.
    size_t leaves_ = 1;
    std::vector<int> front_;
    std::vector<std::uint32_t> given_;
};

}  // namespace dietrix::sort
