#pragma once

#include <string>

#include "XlsxSheet.h"

// The row of a result's worksheet that holds the column captions: the first row whose first cell is the
// first caption, after the header lines (title, criteria, an empty line); 0 when there is none.
inline int CaptionRow(const TXlsxSheet& sheet, const std::string& firstCaption) {
    for (int r = 1; r <= sheet.MaxRow(); ++r) {
        if (sheet.Value(r, 1) == firstCaption && sheet.Find(r, 1)->Bold) {
            return r;
        }
    }
    return 0;
}
