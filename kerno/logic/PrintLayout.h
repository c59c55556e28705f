#pragma once

// Where a printed chart goes on the page: a tenth of the width from the left and right edges, a third of the
// height from the top (below the title line) and a tenth of the height from the bottom. Whole-number
// division.
struct TPrintRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TPrintRect&) const = default;
};

constexpr TPrintRect ChartPrintRect(int pageWidth, int pageHeight) {
    return TPrintRect{pageWidth / 10, pageHeight / 3, pageWidth - pageWidth / 10,
                      pageHeight - pageHeight / 10};
}

// The line printed at the top left corner of every chart page.
inline constexpr const char* ChartPrintTitle = "Nelo Management Informatie Systeem";
