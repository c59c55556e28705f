/*
 * Holds a fixed table of named code lists that the demo data has to cover. One function builds the
 * table once and hands out the same list on every call. The entries are grouped by report section
 * (applications, started cases, reminders, intentions, enforcement, lead times), and each entry
 * pairs a label with the codes that report counts. The same code can appear under several labels.
 */
#pragma once

#include <string>
#include <vector>

// The flag-code lists the reports count, copied from the report texts (series per module, per product
// type where the module has a product choice; "x" lists are left out). The demo data must hold every one.
struct TReportCodeList {
    // Label of the list. Several labels share one text and differ only in the number in
    // parentheses, as the four "Rappel verzoek nadere informatie" lists do, so only the whole
    // string tells them apart.
    std::string Name;
    // Codes stay in the order they are written. A code is not unique across lists: "dh1_5a-5b"
    // appears under the aanvraagdatum, binnengekomen aanvragen and Doorlooptijd vergunning labels.
    std::vector<std::string> Codes;
};

// Returns a reference to a function-local static. It is built on the first call, and C++ runs that
// initialisation once even when the first calls come from several threads at the same time.
inline const std::vector<TReportCodeList>& ReportCodeLists() {
    // 23 lists in all. The vector keeps them in this order, which for the lead-time lists follows
    // the order of the queries.
    static const std::vector<TReportCodeList> lists = {
        // Aanvraag en verlening
        {"Aanvraag en verlening: aanvraagdatum",
         {"dh1_5a-5b", "aw1_1a-1b", "dh10I_1-2a", "dh10I_1-2b", "dh13_1a-1b", "dh15_1a-1a2", "ev1_1a-1b",
          "ex1_5a-5b", "ex1_10a-10b", "ex2_5a-5b", "ex3_5a-5b", "vt1_1-2"}},
        {"Aanvraag en verlening: besluitdatum",
         {"aw1_1d-3", "aw1_2c-3", "dh1_10c4-10c5", "dh10I_2c-3", "dh13_10c4-10c5", "dh15_4-5", "dh15_1d-5",
          "ev1_4a1-4a2", "ev1_3c-4a1", "ex2_10a-10b", "ex3_10a-10b", "vt1_5-6"}},
        // Gestarte zaken
        {"Gestarte zaken: Aantal binnengekomen aanvragen",
         {"dh1_5a-5b",  "iadr1_0-1a", "ex1_5a-5b",  "iaex1_0-1a", "aw1_1a-2a",  "aw1_1a-1b",  "iaau1_0-1a",
          "iaa35_0-1a", "dh15_1a-2",  "dh15_1a-1b", "ov1.1",      "ev1_1a-1b",  "ev1_1a-4a",  "iaev1_0-1a",
          "iavv1_0-1a", "iavs1_0-1a", "iaes1_0-1a", "iaea1_0-1a", "iaon1_0-1a", "iabz1_0-1a", "vt1_1-2"}},
        {"Gestarte zaken: Aantal wijzigingen",
         {"dh13_1a-1b", "dh10I_1-2a", "dh10I_1-2b", "ex2_5a-5b", "iadr2_0-1a", "ex3_5a-5b", "iaex2_0-1a",
          "iavs2_0-1a", "iaon2_0-1a"}},
        {"Gestarte zaken: Aantal gestarte controles", {"dh2_1a-1b", "bb1_1a-1b", "bb1_1a-2a"}},
        {"Gestarte zaken: Aantal gestarte hercontroles", {"dh3_1a-1d", "dh3_1a-1b"}},
        {"Gestarte zaken: Aantal gestarte handhavingen", {"dh14_1-11a", "dh14_1-11c"}},
        // Rappels
        {"Rappel verzoek nadere informatie (1)",
         {"5.6b.1", "5.6c.1", "5.2b.1", "5.2c.1", "dh3_1b-2a", "dh1_5e-7a", "dh2_1b-2a", "dh2_1c-2a",
          "dh2_1e-7a"}},
        {"Rappel verzoek nadere informatie (3)", {"ex1_5c-5d"}},
        {"Rappel verzoek nadere informatie (9)", {"dh15_1a-2"}},
        {"Rappel verzoek nadere informatie (5)", {"aw1_1a-1b"}},
        {"Rappel verzoek aanvraag indienen (1)", {"5.7.b2.2", "5.5.b.2", "5.3b.1", "dh3_1e-7a", "dh2_7a-7b"}},
        // Voornemens
        {"Voornemen weigeren vergunning (1)",
         {"9.2.d.4",       "9.4.d.4",       "9.4.d.5",    "8.7.11b.3",  "5.8.c.2",    "5.5.2",
          "10.1.3",        "10.1.4",        "10.1.5",     "10.1.6",     "dh1_5c-11b", "dh1_10a1-11b",
          "dh1_10bb1-11b", "dh1_10bb2-11b", "dh1_8d-11b", "dh1_5d-11b", "dh1_9a-11a", "dh1_9c-11b",
          "dh10I_2c-11a",  "dh13_1e-11b",   "dh13_1c-11b"}},
        {"Voornemen weigeren vergunning (3)",
         {"ex1_5c-5d", "ex1_8-11b", "ex1_6-11b", "ex1_9-11b", "ex1_5d-11b", "ex1_10bb1-11b",
          "ex1_10bb2-11b"}},
        {"Voornemen intrekken vergunning (1)",
         {"9.4.d.2", "9.4.d.3", "9.2.d.2", "9.2.d.3", "8.29.2", "8.7.11b.2", "7.1.2b.1", "5.d.4",
          "dh3_8d-11a", "dh3_1d-11a", "dh3_9a-11a", "dh3_9c-11a", "dh3_7b-11a"}},
        {"Voornemen last onder dwangsom (1)",
         {"7.1.2d.2", "5.6e.2.1", "7.1.2b.1", "dh3_7d-11c", "dh3_7f-11c", "dh1_7d-7e", "dh1_7f-11c",
          "dh2_7d-7e", "dh2_7f-11c"}},
        // Handhaving
        {"Weigeren vergunning (1)",
         {"11.1.b-I.1", "11.1.b-II.1", "11.1.b-III.1", "11.1.b-IVo.1", "11.1.b-IV.1", "11.1.b-Va.1",
          "11.1.b-Vb.1", "11.1.b-VI.1", "dh1_11b-12b1", "dh13_12b1-12b2"}},
        {"Weigeren vergunning (3)", {"ex1_11b-12b"}},
        {"Intrekken vergunning (1)",
         {"11.1.a-I.1", "11.1.a-II.a-1.1", "11.1.a-II.a-2.1", "11.1.a-III.1", "11.1.a-II.b-1.1",
          "11.1.a-II.b-2.1", "11.1.a-IV.1", "11.1.a-Va.1", "dh1_12a1-12a2", "dh3_11a-12a1"}},
        {"Last onder dwangsom (1)", {"11.1.c-I.1", "dh3_11c-12c1", "dh2_11c-12c1", "dh1_12c1-12c2"}},
        // Doorlooptijden (query order)
        {"Doorlooptijd inrichtingseisen",
         {"8.7.1.1.1", "8.7.1.2.1", "8.7.2.1.1", "8.7.2.2.1", "dh1_8a-8b", "dh1_8a-8c", "dh3_8a-8b",
          "dh3_8a-8c", "dh3_8c-8f", "dh3_8b-8f", "dh1_8b-8e", "dh1_8b-8f"}},
        {"Doorlooptijd leidinggevenden",
         {"9.2.a.1",      "9.4.a.1",     "dh1_9a-9c", "dh3_9a-9c", "dh13_1c-1e",   "dh1_9a-9b",
          "dh3_9a-9b",    "dh13_1c-1d",  "9.2.d.1",   "9.2.d.2",   "9.2.d.3",      "9.2.d.4",
          "9.4.d.1",      "9.4.d.2",     "9.4.d.3",   "9.4.d.4",   "dh1_9d-10bb1", "dh13_1e-10c3",
          "dh13_1e-10c1", "dh13_1e-11b", "dh3_9c-9d", "dh3_9c-11a"}},
        {"Doorlooptijd vergunning",
         {"5.1.1.2", "dh1_5a-5b", "dh1_10c4-10c5", "dh13_1a-1b", "dh13_10c4-10c5", "dh10I_2c-3", "dh10I_1-2a",
          "dh10I_1-2b", "10.2.d.1", "10.4.d.1"}},
    };
    // The reference stays valid until the program ends, so callers may keep it and iterate over it
    // without copying.
    return lists;
}
