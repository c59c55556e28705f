#include "IdRanges.h"

#include <algorithm>

TIdRanges::TIdRanges(std::vector<int> Ids, int Width) : FIds(std::move(Ids)) {
    std::sort(FIds.begin(), FIds.end());
    FIds.erase(std::unique(FIds.begin(), FIds.end()), FIds.end());
    for (int id : FIds) {
        // Widths are compared in 64 bits so that ids near the ends of the integer range do not overflow.
        if (FRanges.empty() ||
            static_cast<long long>(id) - FRanges.back().From >= static_cast<long long>(std::max(Width, 1))) {
            FRanges.push_back(TRange{id, id});
        } else {
            FRanges.back().To = id;
        }
    }
}

bool TIdRanges::Contains(int Id) const {
    return std::binary_search(FIds.begin(), FIds.end(), Id);
}
