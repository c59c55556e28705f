/*
 * Holds the chart-series vocabulary of the four process-step reports and hands out the code lists
 * for one calculation. Each Make function fills one TStapModuleDef: the series in display order,
 * whether codes depend on the product type, and the axis and printability settings. StapModule
 * builds all four definitions once and returns references that stay valid for the rest of the
 * program, so callers may keep them. StapCodes then turns a definition and a product type into one
 * code list per series, in series order, which is the order in which the chart series are created
 * and counted.
 */
#include "ProcesStappenCodes.h"

#include "XOException.h"

namespace {

// One shared list that is reused for every series slot that has no steps for a product type.
const std::vector<std::string> None{"x"};

// This module does not depend on the product type, so only each series' Codes list is filled. The
// left axis has only its maximum raised to 2 and keeps its minimum.
TStapModuleDef MakeGestarteProcessen() {
    TStapModuleDef def;
    def.Module = TStapModule::GestarteProcessen;
    def.PerProduktType = false;
    def.AxisTitles = true;
    // Only the first three of the five series decide printability, so a chart that counts only
    // hercontroles or handhavingen is treated as empty.
    def.TestedSeries = 3;
    def.SetLeftMinimum = false;
    def.LeftMaximum = 2;
    def.Series = {
        {"Aantal binnengekomen aanvragen",
         {"dh1_5a-5b",  "iadr1_0-1a", "ex1_5a-5b",  "iaex1_0-1a", "aw1_1a-2a",  "aw1_1a-1b",  "iaau1_0-1a",
          "iaa35_0-1a", "dh15_1a-2",  "dh15_1a-1b", "ov1.1",      "ev1_1a-1b",  "ev1_1a-4a",  "iaev1_0-1a",
          "iavv1_0-1a", "iavs1_0-1a", "iaes1_0-1a", "iaea1_0-1a", "iaon1_0-1a", "iabz1_0-1a", "vt1_1-2"},
         {},
         {},
         {},
         {}},
        {"Aantal wijzigingen",
         {"dh13_1a-1b", "dh10I_1-2a", "dh10I_1-2b", "ex2_5a-5b", "iadr2_0-1a", "ex3_5a-5b", "iaex2_0-1a",
          "iavs2_0-1a", "iaon2_0-1a"},
         {},
         {},
         {},
         {}},
        {"Aantal gestarte controles", {"dh2_1a-1b", "bb1_1a-1b", "bb1_1a-2a"}, {}, {}, {}, {}},
        {"Aantal gestarte hercontroles", {"dh3_1a-1d", "dh3_1a-1b"}, {}, {}, {}, {}},
        {"Aantal gestarte handhavingen", {"dh14_1-11a", "dh14_1-11c"}, {}, {}, {}, {}},
    };
    return def;
}

// Rappel draws no axis titles and keeps the default left axis of 0 to 4.
TStapModuleDef MakeRappel() {
    TStapModuleDef def;
    def.Module = TStapModule::Rappel;
    def.PerProduktType = true;
    def.AxisTitles = false;
    // With two series, every series is tested.
    def.TestedSeries = 2;
    def.Series = {
        {"Rappel verzoek nadere informatie",
         {},
         {"5.6b.1", "5.6c.1", "5.2b.1", "5.2c.1", "dh3_1b-2a", "dh1_5e-7a", "dh2_1b-2a", "dh2_1c-2a",
          "dh2_1e-7a"},
         {"ex1_5c-5d"},
         {"dh15_1a-2"},
         {"aw1_1a-1b"}},
        {"Rappel verzoek aanvraag indienen",
         {},
         {"5.7.b2.2", "5.5.b.2", "5.3b.1", "dh3_1e-7a", "dh2_7a-7b"},
         None,
         None,
         None},
    };
    return def;
}

// AxisTitles, TestedSeries (3, so all three series) and the 0 to 4 left axis keep their defaults.
TStapModuleDef MakeVoornemen() {
    TStapModuleDef def;
    def.Module = TStapModule::Voornemen;
    def.PerProduktType = true;
    def.Series = {
        {"Voornemen weigeren vergunning",
         {},
         {"9.2.d.4",       "9.4.d.4",       "9.4.d.5",    "8.7.11b.3",  "5.8.c.2",    "5.5.2",
          "10.1.3",        "10.1.4",        "10.1.5",     "10.1.6",     "dh1_5c-11b", "dh1_10a1-11b",
          "dh1_10bb1-11b", "dh1_10bb2-11b", "dh1_8d-11b", "dh1_5d-11b", "dh1_9a-11a", "dh1_9c-11b",
          "dh10I_2c-11a",  "dh13_1e-11b",   "dh13_1c-11b"},
         {"ex1_5c-5d", "ex1_8-11b", "ex1_6-11b", "ex1_9-11b", "ex1_5d-11b", "ex1_10bb1-11b", "ex1_10bb2-11b"},
         None,
         None},
        {"Voornemen intrekken vergunning",
         {},
         {"9.4.d.2", "9.4.d.3", "9.2.d.2", "9.2.d.3", "8.29.2", "8.7.11b.2", "7.1.2b.1", "5.d.4",
          "dh3_8d-11a", "dh3_1d-11a", "dh3_9a-11a", "dh3_9c-11a", "dh3_7b-11a"},
         None,
         None,
         None},
        {"Voornemen last onder dwangsom",
         {},
         {"7.1.2d.2", "5.6e.2.1", "7.1.2b.1", "dh3_7d-11c", "dh3_7f-11c", "dh1_7d-7e", "dh1_7f-11c",
          "dh2_7d-7e", "dh2_7f-11c"},
         None,
         None,
         None},
    };
    return def;
}

// As with Voornemen, the defaults apply and all three series are tested.
TStapModuleDef MakeHandhaving() {
    TStapModuleDef def;
    def.Module = TStapModule::Handhaving;
    def.PerProduktType = true;
    def.Series = {
        {"Weigeren vergunning",
         {},
         {"11.1.b-I.1", "11.1.b-II.1", "11.1.b-III.1", "11.1.b-IVo.1", "11.1.b-IV.1", "11.1.b-Va.1",
          "11.1.b-Vb.1", "11.1.b-VI.1", "dh1_11b-12b1", "dh13_12b1-12b2"},
         {"ex1_11b-12b"},
         None,
         None},
        {"Intrekken vergunning",
         {},
         {"11.1.a-I.1", "11.1.a-II.a-1.1", "11.1.a-II.a-2.1", "11.1.a-III.1", "11.1.a-II.b-1.1",
          "11.1.a-II.b-2.1", "11.1.a-IV.1", "11.1.a-Va.1", "dh1_12a1-12a2", "dh3_11a-12a1"},
         None,
         None,
         None},
        {"Last onder dwangsom",
         {},
         {"11.1.c-I.1", "dh3_11c-12c1", "dh2_11c-12c1", "dh1_12c1-12c2"},
         None,
         None,
         None},
    };
    return def;
}

}  // namespace

// All four definitions are built together on the first call, whichever module is asked for.
// Function-local statics give each one a single instance whose address never changes, and
// StapModuleSpec and the frame rely on that when they store a pointer or reference.
const TStapModuleDef& StapModule(TStapModule module) {
    static const TStapModuleDef gestarte = MakeGestarteProcessen();
    static const TStapModuleDef rappel = MakeRappel();
    static const TStapModuleDef voornemen = MakeVoornemen();
    static const TStapModuleDef handhaving = MakeHandhaving();
    switch (module) {
        case TStapModule::GestarteProcessen:
            return gestarte;
        case TStapModule::Rappel:
            return rappel;
        case TStapModule::Voornemen:
            return voornemen;
        case TStapModule::Handhaving:
            return handhaving;
    }
    // This is reached only for an enum value outside the four cases, since each case returns.
    throw XOException("Onbekende stappenmodule");
}

// Example: Rappel with ProduktType 3 gives {{"ex1_5c-5d"}, {"x"}}, the Codes3 of each series in
// order. GestarteProcessen ignores ProduktType and returns each series' Codes.
std::vector<std::vector<std::string>> StapCodes(const TStapModuleDef& def, int ProduktType) {
    std::vector<std::vector<std::string>> result;
    if (!def.PerProduktType) {
        for (const TStapSeries& s : def.Series) {
            result.push_back(s.Codes);
        }
        return result;
    }
    // Tested in the order 1, 3, 9, 5.
    std::vector<std::string> TStapSeries::*member = nullptr;
    if (ProduktType == 1) {
        member = &TStapSeries::Codes1;
    } else if (ProduktType == 3) {
        member = &TStapSeries::Codes3;
    } else if (ProduktType == 9) {
        member = &TStapSeries::Codes9;
    } else if (ProduktType == 5) {
        member = &TStapSeries::Codes5;
    } else {
        // An unsupported type returns an outer list with no series at all, rather than one empty
        // list per series; callers detect this case with empty().
        return result;
    }
    for (const TStapSeries& s : def.Series) {
        result.push_back(s.*member);
    }
    return result;
}
