/*
 * Checks TIdRanges. It sorts and de-duplicates ids and groups them into ranges whose span never
 * exceeds the width. Contains answers only for the ids that were given. Conditions turns dense
 * ranges into "between" clauses and the remaining ids into "in" lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "IdRanges.h"

namespace {

using Ranges = std::vector<std::pair<int, int>>;

// Flattens the ranges into pairs so they can be compared with one EXPECT_EQ.
Ranges Of(const TIdRanges& ranges) {
    Ranges result;
    for (const TIdRanges::TRange& r : ranges.Ranges()) {
        result.emplace_back(r.From, r.To);
    }
    return result;
}

}  // namespace

// Width 10 over {0,9,10,19,20}: 0..9 already spans 10 values, so adding 10 would make 11 and
// starts a new range. INT_MIN and INT_MAX come out as separate ranges, although their difference
// does not fit in an int. A width of 0 puts each id in a range of its own.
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

// The single range 10..30 only bounds the ids. Contains checks the recorded ids themselves, so 11
// inside the range is absent.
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

// With the default width, the run 1000..1038 becomes one "between". The 303 other ids are listed
// in ascending order, 256 to a list: 3 lone ids plus 100000..352000 make 256 (255 commas), and
// 353000..399000 make the other 47.
TEST(IdRangesTest, ConditionsTakeRunsOfCloseIdsAsRangesAndTheOthersAsLists) {
    std::vector<int> ids;
    // A dense run of 20 ids two apart, three lone ids, and 300 ids a thousand apart.
    for (int i = 0; i < 20; ++i) {
        ids.push_back(1000 + 2 * i);
    }
    ids.insert(ids.end(), {5, 500, 2000});
    for (int i = 0; i < 300; ++i) {
        ids.push_back(100000 + 1000 * i);
    }
    const TIdRanges ranges(ids);
    const std::vector<std::string> conditions = ranges.Conditions("ID");
    ASSERT_EQ(conditions.size(), 3u);
    EXPECT_EQ(conditions[0], "ID between 1000 and 1038");
    // The lone ids in order, then the wide ones, 256 to a list.
    EXPECT_TRUE(conditions[1].starts_with("ID in (5,500,2000,100000,101000,")) << conditions[1];
    EXPECT_EQ(std::count(conditions[1].begin(), conditions[1].end(), ','), 255);
    EXPECT_EQ(conditions[2],
              "ID in (353000,354000,355000,356000,357000,358000,359000,360000,361000,362000,"
              "363000,364000,365000,366000,367000,368000,369000,370000,371000,372000,373000,"
              "374000,375000,376000,377000,378000,379000,380000,381000,382000,383000,384000,"
              "385000,386000,387000,388000,389000,390000,391000,392000,393000,394000,395000,"
              "396000,397000,398000,399000)");
    // No ids give no conditions at all, not an empty "in ()".
    EXPECT_TRUE(TIdRanges({}).Conditions("ID").empty());
    // A run longer than the width is cut at the width.
    std::vector<int> run;
    for (int i = 0; i < 40; ++i) {
        run.push_back(i);
    }
    // Forty consecutive ids at width 20 split into exactly two ranges, 0..19 and 20..39.
    EXPECT_EQ(TIdRanges(run, 20).Conditions("ID"),
              (std::vector<std::string>{"ID between 0 and 19", "ID between 20 and 39"}));
}
