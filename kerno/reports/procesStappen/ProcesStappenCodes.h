#pragma once

#include <string>
#include <vector>

// The four process-step count reports: which flag codes each chart series counts.
//
// GestarteProcessen counts every product type together; Rappel, Voornemen and Handhaving choose the code list
// of a series by the product type (1, 3, 5 or 9). The code "x" stands for "no steps for this product type":
// it matches no flag, so the series stays empty.

enum class TStapModule { GestarteProcessen, Rappel, Voornemen, Handhaving };

struct TStapSeries {
    std::string Title;
    // The codes independent of the product type (GestarteProcessen only).
    std::vector<std::string> Codes;
    // The codes for product type 1, 3, 9 and 5 (the three product-dependent modules).
    std::vector<std::string> Codes1;
    std::vector<std::string> Codes3;
    std::vector<std::string> Codes9;
    std::vector<std::string> Codes5;
};

struct TStapModuleDef {
    TStapModule Module;
    // The chart series in display order.
    std::vector<TStapSeries> Series;
    bool PerProduktType = false;
    // "Tijdstip" and "Aantal" on the axes (Rappel has none).
    bool AxisTitles = true;
    // The first so many series decide whether there is something to print or export.
    int TestedSeries = 3;
    // The left axis before counting: GestarteProcessen only raises the maximum to 2, the others set 0 to 4.
    bool SetLeftMinimum = true;
    double LeftMaximum = 4;
};

const TStapModuleDef& StapModule(TStapModule module);

// The code list of every series for one calculation, in series order. Empty when the module depends on the
// product type and that type (0 "Alle vergunningen" or any other than 1, 3, 5, 9) has no vocabulary.
std::vector<std::vector<std::string>> StapCodes(const TStapModuleDef& def, int ProduktType);
