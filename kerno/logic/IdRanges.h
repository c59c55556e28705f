#pragma once

#include <vector>

// Ids to read in a few statements of the form "... where id between <From> and <To>" instead of one
// statement per id: the distinct ids in ascending order, grouped into ranges no wider than Width. A range
// statement walks the key's index once, where a long "in" list costs the database more to prepare than to
// run. The ranges do not overlap, so all statements together read each row at most once; a range holds ids
// that were not asked for, whose rows the caller skips (Contains). Sparse ids make ranges of one id.
class TIdRanges {
  public:
    struct TRange {
        int From = 0;
        int To = 0;
    };

    explicit TIdRanges(std::vector<int> Ids, int Width = 4096);

    const std::vector<TRange>& Ranges() const { return FRanges; }
    // Whether Id was one of the ids asked for.
    bool Contains(int Id) const;

  private:
    std::vector<int> FIds;
    std::vector<TRange> FRanges;
};
