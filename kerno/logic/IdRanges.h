#pragma once

#include <string>
#include <vector>

// Ids to read in a few statements instead of one statement per id: the distinct ids in ascending order.
// Ranges groups them into "between <From> and <To>" ranges no wider than Width, which do not overlap, so all
// statements together read each row at most once; a range holds ids that were not asked for, whose rows the
// caller skips (Contains). Conditions keeps ranges for runs of close ids and puts sparse ids into "in" lists,
// so that a sparse set is not read with every row between its ids.
class TIdRanges {
  public:
    struct TRange {
        int From = 0;
        int To = 0;
    };

    explicit TIdRanges(std::vector<int> Ids, int Width = 4096);

    const std::vector<TRange>& Ranges() const { return FRanges; }
    // Conditions on Column, one per statement, that together select every id asked for: a run of close ids
    // (each at most kGap after the one before, at least kDense of them, no wider than Width) as
    // "Column between A and B", the others as "Column in (...)" with at most kInList ids. A sparse set of
    // ids then costs a few index look-ups per statement instead of reading every row between them. A
    // between also selects the few ids inside it that were not asked for; Contains tells them apart.
    std::vector<std::string> Conditions(const std::string& Column) const;
    static constexpr int kGap = 16;
    static constexpr std::size_t kDense = 16;
    static constexpr std::size_t kInList = 256;
    // Whether Id was one of the ids asked for.
    bool Contains(int Id) const;

  private:
    std::vector<int> FIds;
    std::vector<TRange> FRanges;
    int FWidth;
};
