#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "IdRanges.h"

namespace {

using Ranges = std::vector<std::pair<int, int>>;

Ranges Of(const TIdRanges& ranges) {
    Ranges result;
    for (const TIdRanges::TRange& r : ranges.Ranges()) {
        result.emplace_back(r.From, r.To);
    }
    return result;
}

}  // namespace

TEST(IdRangesTest, GroupsSortedDistinctIdsIntoRangesNoWiderThanTheWidth) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        int width;
        Ranges expected;
    };
    const std::vector<Case> cases{
        {"no ids", {}, 10, {}},
        {"one id", {7}, 10, {{7, 7}}},
        {"unsorted with duplicates", {5, 3, 5, 4, 3}, 10, {{3, 5}}},
        {"a range ends before its width", {0, 9, 10, 19, 20}, 10, {{0, 9}, {10, 19}, {20, 20}}},
        {"sparse ids make ranges of one id", {1, 100, 1000}, 10, {{1, 1}, {100, 100}, {1000, 1000}}},
        {"negative ids", {-5, -1, 3}, 5, {{-5, -1}, {3, 3}}},
        {"the ends of the integer range", {INT_MIN, INT_MAX}, 4096, {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}},
        {"width below one counts as one", {1, 2}, 0, {{1, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Of(TIdRanges(c.ids, c.width)), c.expected) << c.name;
    }
}

TEST(IdRangesTest, ContainsOnlyTheIdsAskedFor) {
    const TIdRanges ranges({10, 12, 30}, 100);
    ASSERT_EQ(Of(ranges), (Ranges{{10, 30}}));
    EXPECT_TRUE(ranges.Contains(10));
    EXPECT_TRUE(ranges.Contains(12));
    EXPECT_TRUE(ranges.Contains(30));
    // Within the range, but not asked for.
    EXPECT_FALSE(ranges.Contains(11));
    EXPECT_FALSE(ranges.Contains(31));
}
