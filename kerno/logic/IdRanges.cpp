/*
 * The constructor sorts and deduplicates the ids once, and Ranges, Contains and Conditions all
 * work on that sorted list.
 */
#include "IdRanges.h"

#include <algorithm>

TIdRanges::TIdRanges(std::vector<int> Ids, int Width) : FIds(std::move(Ids)), FWidth(std::max(Width, 1)) {
    std::sort(FIds.begin(), FIds.end());
    FIds.erase(std::unique(FIds.begin(), FIds.end()), FIds.end());
    // A new range starts when an id lies Width or more above the current range's first id. With
    // Width 4096, the ids 10, 4000 and 4106 give 10..4000 and 4106..4106, because 4106 - 10 =
    // 4096.
    for (int id : FIds) {
        // Widths are compared in 64 bits so that ids near the ends of the integer range do not overflow.
        if (FRanges.empty() ||
            static_cast<long long>(id) - FRanges.back().From >= static_cast<long long>(FWidth)) {
            FRanges.push_back(TRange{id, id});
        } else {
            FRanges.back().To = id;
        }
    }
}

bool TIdRanges::Contains(int Id) const {
    return std::binary_search(FIds.begin(), FIds.end(), Id);
}

std::vector<std::string> TIdRanges::Conditions(const std::string& Column) const {
    std::vector<std::string> conditions;
    std::string inList;
    std::size_t inCount = 0;
    const auto flushInList = [&] {
        if (inCount > 0) {
            conditions.push_back(Column + " in (" + inList + ")");
            inList.clear();
            inCount = 0;
        }
    };
    std::size_t first = 0;
    while (first < FIds.size()) {
        // The run of close ids that starts here.
        std::size_t end = first + 1;
        while (end < FIds.size() &&
               static_cast<long long>(FIds[end]) - FIds[end - 1] <= static_cast<long long>(kGap) &&
               static_cast<long long>(FIds[end]) - FIds[first] < static_cast<long long>(FWidth)) {
            ++end;
        }
        // A run of at least kDense ids becomes one between. Shorter runs feed a shared in-list
        // that spans runs and is cut at kInList ids. So ids 1..20 give "between 1 and 20", while
        // 1, 100 and 200 give one "in (1,100,200)".
        if (end - first >= kDense) {
            conditions.push_back(Column + " between " + std::to_string(FIds[first]) + " and " +
                                 std::to_string(FIds[end - 1]));
        } else {
            for (std::size_t i = first; i < end; ++i) {
                inList += (inCount > 0 ? "," : "") + std::to_string(FIds[i]);
                if (++inCount == kInList) {
                    flushInList();
                }
            }
        }
        first = end;
    }
    // Emits the sparse ids still pending after the last run.
    flushInList();
    return conditions;
}
