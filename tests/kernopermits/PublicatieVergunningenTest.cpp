/*
 * Tests the report that lists the permits decided, or applied for, in a period. SetUp seeds two
 * subjects, five cases, three permit rows and four history permit rows. Each test builds criteria,
 * either from Criteria() or from named settings. It then runs ComputePublicatieVergunningen and
 * checks one of four things: the first result table, the exported workbook, the criteria lines, or
 * the column kinds. All tests share the fixture's database, so a test that adds rows sees them
 * together with the seeded ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PermitFixture.h"
#include "XODateTime.h"
#include "publicatieVergunningen.h"

namespace {

using TS = TSqlValue;

class PublicatieVergunningenTest : public PermitFixture {
  protected:
    // Each seeded row is there to decide one listed or omitted row in the tests below, so changing
    // a date or a registration number here changes several tests' expectations.
    void SetUp() override {
        Subject(1, "Café Zon", "Markt 1", "J. Zon", "Horeca");
        Subject(2, "Bar Maan", "Kade 7", "M. Maan", "Bar");
        db.AddRow("BEDRIJF", {{"BEDRIJFID", 10}, {"SUBJECTNR", 2}});
        GesBedrijf(1, 10, "Oud");
        Zaak(1, 1, 1, "2025/DHW/001", nullptr, nullptr, nullptr, nullptr, "vernieuwing");
        Zaak(2, 2, 22, "2025/EVV/001", nullptr, nullptr, nullptr);
        Zaak(3, 1, 3, "2025/EXP/001", nullptr, nullptr, nullptr, nullptr, "nieuwe vestiging");
        // Case 4 has no registration number, so its history permit is left out of the list.
        db.AddRow("ZAAK", {{"ZAAKID", 4}, {"SUBJECTNR", 1}, {"PRODUKTTYPENR", 3}});
        // Case 5 has no permit row, only a history permit. That history permit is decided on 20
        // February 2025, which puts it in the period even though its number is from 2024.
        Zaak(5, 2, 3, "2024/EXP/009", nullptr, nullptr, nullptr);

        // Permit 1 is decided on 10 February 2025 at 11:00 and applied for on 5 January. It is in
        // the period under both date choices.
        Vergunning(1, 1, 1, 1, TS::Timestamp(2025, 1, 5), TS::Timestamp(2025, 2, 10, 11),
                   TS::Timestamp(2030, 2, 10), "vernieuwing");
        // Permit 2 is of product type 22, the event permit. It is listed only when the events
        // switch is on.
        Vergunning(2, 2, 2, 22, TS::Timestamp(2025, 1, 20), TS::Timestamp(2025, 2, 12));
        // Permit 3 was applied for in November 2024 but decided in January 2025. It is listed by
        // decision date and dropped by application date, and its missing end date shows as " - ".
        Vergunning(3, 1, 3, 3, TS::Timestamp(2024, 11, 1), TS::Timestamp(2025, 1, 15), nullptr,
                   "nieuwe vestiging");
        // The case of permit 1 again: listed once, from the permit table.
        GesVergunning(1, 1, 1, "2025/DHW/001", "Vergunning Drank en Horeca", TS::Timestamp(2025, 1, 3),
                      TS::Timestamp(2025, 2, 1), "vernieuwing");
        // This history permit was applied for on 1 December 2024 and decided on 20 February 2025.
        // Like permit 3, its row depends on which date the period applies to.
        GesVergunning(2, 1, 5, "2024/EXP/009", "Exploitatievergunning", TS::Timestamp(2024, 12, 1),
                      TS::Timestamp(2025, 2, 20), "vernieuwing");
        // A case without registration number is left out.
        GesVergunning(3, 1, 4, nullptr, "Exploitatievergunning", TS::Timestamp(2025, 1, 3),
                      TS::Timestamp(2025, 2, 3));
        // This history row is the events case again, so it adds nothing to the list apart from
        // permit 2.
        GesVergunning(4, 1, 2, "2025/EVV/001", "Evenementenvergunning", TS::Timestamp(2025, 1, 3),
                      TS::Timestamp(2025, 2, 3));
    }

    // The period runs from 1 January to 1 March 2025, and its last day counts whole (see
    // ThePeriodHoldsItsLastDayWhole).
    TPublicatieVergunningenCriteria Criteria() {
        TPublicatieVergunningenCriteria c;
        c.Van = EncodeDate(2025, 1, 1);
        c.Tot = EncodeDate(2025, 3, 1);
        return c;
    }

    TResultTable List(const TPublicatieVergunningenCriteria& c) {
        // The context date matters only for preset dates. The list is the result's first table.
        TReportContext context = Context(EncodeDate(2026, 12, 13));
        return ComputePublicatieVergunningen(context, c).Tables.at(0);
    }

    // Column 3 holds the registration number, which each test uses to name the rows it expects.
    static std::vector<std::string> Kenmerken(const TResultTable& t) {
        std::vector<std::string> k;
        for (int r = 0; r < t.RowCount(); ++r) {
            k.push_back(t.At(r, 3).Text);
        }
        return k;
    }
};

}  // namespace

TEST_F(PublicatieVergunningenTest, DecisionsOfThePeriodEachRegistrationNumberOnce) {
    const TResultTable list = List(Criteria());
    // Three rows are expected. Permit 2 and the event history row are excluded by product type,
    // history row 3 by its missing number, and history row 1 as a duplicate of permit 1.
    ASSERT_EQ(list.RowCount(), 3);
    const std::vector<std::vector<std::string>> expected{
        {"Drank en Horeca", "10 februari 2025", "10 februari 2030", "2025/DHW/001", "vernieuwing", "Café Zon",
         "Horeca", "J. Zon", "Markt 1"},
        {"Exploitatie", "15 januari 2025", " - ", "2025/EXP/001", "nieuwe vestiging", "Café Zon", "Horeca",
         "J. Zon", "Markt 1"},
        {"Exploitatievergunning", "20 februari 2025", "", "2024/EXP/009", "vernieuwing", "Bar Maan", "Bar",
         "M. Maan", "Kade 7"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 9; ++c) {
            EXPECT_EQ(list.At(r, c).Text, expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                << r << "," << c;
        }
    }
}

// The table pairs each switch setting with the registration numbers it should yield, in list
// order.
TEST_F(PublicatieVergunningenTest, SwitchesChooseDateEventsAndReason) {
    struct Case {
        bool aanvraag;
        bool evenementen;
        const char* reden;  // nullptr: no reason
        std::vector<std::string> kenmerken;
    };
    const Case cases[] = {
        {false, true, nullptr, {"2025/EVV/001"}},
        {true, false, nullptr, {"2025/DHW/001"}},
        {false, false, "Vernieuwing", {"2025/DHW/001", "2024/EXP/009"}},
        {false, false, "nieuwe vestiging", {"2025/EXP/001"}},
        {false, false, "'; drop table zaak; --", {}},
        {true, true, "it's", {}},
    };
    for (const Case& k : cases) {
        TPublicatieVergunningenCriteria c = Criteria();
        c.AanvraagDatum = k.aanvraag;
        c.Evenementen = k.evenementen;
        // The reason filter is on only when the case gives a text; otherwise RedenAanvraag stays
        // empty.
        c.Reden = k.reden != nullptr;
        c.RedenAanvraag = k.reden ? k.reden : "";
        EXPECT_EQ(Kenmerken(List(c)), k.kenmerken) << k.aanvraag << k.evenementen << (k.reden ? k.reden : "");
    }
    TPublicatieVergunningenCriteria c = Criteria();
    c.Reden = true;
    // Ten thousand quotes give an empty list rather than an error.
    c.RedenAanvraag = std::string(10000, '\'');
    EXPECT_EQ(List(c).RowCount(), 0);
    // The ZAAK table still holds its five seeded cases after all the typed texts above.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM ZAAK"), 5);
}

TEST_F(PublicatieVergunningenTest, ExportWritesTheListAsShown) {
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    const TReportResult result = ComputePublicatieVergunningen(context, Criteria());
    // The export returns file names; one workbook is expected.
    const auto files = Export(PublicatieVergunningenModule(), result);
    ASSERT_EQ(files.size(), 1u);
    const TXlsxSheet sheet = TXlsxSheet::Load(files[0]);
    EXPECT_EQ(sheet.Value(1, 1), "Publicatie vergunningen");
    // The caption row is found by its first caption, so the title and criteria rows above it may
    // vary in number.
    const int row = CaptionRow(sheet, "Vergunning");
    const char* const titles[] = {"Vergunning",      "Datum verlening", "Datum geldig tot",
                                  "Kenmerk",         "Reden aanvraag",  "Naam",
                                  "Exploitatievorm", "Naam exploitant", "Adres"};
    for (int col = 1; col <= 9; ++col) {
        EXPECT_EQ(sheet.Value(row, col), titles[col - 1]);
    }
    // The sheet has exactly the three list rows below the captions.
    EXPECT_EQ(sheet.MaxRow(), row + 3);
    EXPECT_EQ(sheet.Value(row + 1, 1), "Drank en Horeca");
    // Dates are written as numeric cells whose value equals EncodeDate, and the time of day is
    // dropped.
    EXPECT_EQ(sheet.Find(row + 1, 2)->Number, EncodeDate(2025, 2, 10));
    EXPECT_EQ(sheet.Find(row + 1, 3)->Number, EncodeDate(2030, 2, 10));
    EXPECT_EQ(sheet.Value(row + 1, 4), "2025/DHW/001");
    // The registration number stays a text cell even though it contains digits and slashes.
    EXPECT_EQ(sheet.Find(row + 1, 4)->CellKind, TXlsxCellKind::Text);
    EXPECT_EQ(sheet.Value(row + 2, 3), " - ");
    EXPECT_EQ(sheet.Value(row + 3, 9), "Kade 7");
}

TEST_F(PublicatieVergunningenTest, SettingsGiveTheCriteria) {
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    // With no settings, the period runs from one month before the context date to the day after
    // it: for 13 December 2026, that is 13 November to 14 December 2026.
    const TPublicatieVergunningenCriteria preset = PublicatieVergunningenCriteria(context, {});
    EXPECT_EQ(preset.Van, EncodeDate(2026, 11, 13));
    EXPECT_EQ(preset.Tot, EncodeDate(2026, 12, 14));
    EXPECT_FALSE(preset.AanvraagDatum);
    EXPECT_FALSE(preset.Reden);
    EXPECT_FALSE(preset.Evenementen);
    const TPublicatieVergunningenCriteria set =
        PublicatieVergunningenCriteria(context, {{"chkReden", "1"},
                                                 {"cbxRedenAanvraag", "eigen tekst"},
                                                 {"chkEvenementen", "1"},
                                                 {"rbAanvraagDatum", "1"}});
    EXPECT_TRUE(set.Reden);
    EXPECT_EQ(set.RedenAanvraag, "eigen tekst");
    EXPECT_TRUE(set.Evenementen);
    EXPECT_TRUE(set.AanvraagDatum);
    // A checkbox value other than the expected ones, or an empty date, is refused with
    // TSettingError before any result is built.
    EXPECT_THROW(PublicatieVergunningenModule().Compute(context, {{"chkEvenementen", "2"}}), TSettingError);
    EXPECT_THROW(PublicatieVergunningenModule().Compute(context, {{"dtpVan", ""}}), TSettingError);
}

TEST_F(PublicatieVergunningenTest, ThePeriodHoldsItsLastDayWhole) {
    // Decided in the afternoon of the period's last day (the permit table) and in its last second (the
    // history table): both listed; decided at the first moment after it: not.
    Zaak(6, 1, 3, "2025/EXP/006", nullptr, nullptr, nullptr);
    Zaak(7, 1, 3, "2025/EXP/007", nullptr, nullptr, nullptr);
    Zaak(8, 1, 3, "2025/EXP/008", nullptr, nullptr, nullptr);
    // Decided at 14:30 on 1 March 2025, the period's last day, so it is inside the period.
    Vergunning(6, 1, 6, 3, TS::Timestamp(2025, 1, 5), TS::Timestamp(2025, 3, 1, 14, 30));
    GesVergunning(7, 1, 7, "2025/EXP/007", "Exploitatievergunning", TS::Timestamp(2025, 1, 5),
                  TS::Timestamp(2025, 3, 1, 23, 59, 59));
    // Midnight on 2 March is the first moment after the period, so this permit is left out.
    Vergunning(8, 1, 8, 3, TS::Timestamp(2025, 1, 5), TS::Timestamp(2025, 3, 2));
    std::vector<std::string> kenmerken = Kenmerken(List(Criteria()));
    // Sorted because this test checks only which rows are listed, not their order.
    std::sort(kenmerken.begin(), kenmerken.end());
    EXPECT_EQ(kenmerken, (std::vector<std::string>{"2024/EXP/009", "2025/DHW/001", "2025/EXP/001",
                                                   "2025/EXP/006", "2025/EXP/007"}));
}

TEST_F(PublicatieVergunningenTest, TheResultNamesItsCriteriaAndKeepsTheRegistrationNumberText) {
    struct Case {
        TSettingValues settings;
        std::vector<std::string> criteria;
    };
    const Case cases[] = {
        {{{"dtpVan", "2025-01-01"}, {"dtpTot", "2025-03-01"}},
         {"Periode: 01-01-2025 t/m 01-03-2025", "Periode geldt: besluitdatum",
          "Produkt: Alle vergunningen behalve evenementenvergunningen", "Reden aanvraag: alle redenen"}},
        {{{"dtpVan", "2025-01-01"},
          {"dtpTot", "2025-03-01"},
          {"rbAanvraagDatum", "1"},
          {"chkEvenementen", "1"},
          {"chkReden", "1"},
          {"cbxRedenAanvraag", "Club 't Hoekje"}},
         {"Periode: 01-01-2025 t/m 01-03-2025", "Periode geldt: aanvraagdatum",
          "Produkt: Evenementenvergunningen", "Reden aanvraag: Club 't Hoekje"}},
    };
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    for (const Case& k : cases) {
        // The criteria lines name the period, the date it applies to, the product choice and the
        // reason, with a typed apostrophe kept as typed.
        const TReportResult result = PublicatieVergunningenModule().Compute(context, k.settings);
        EXPECT_EQ(result.Title, "Publicatie vergunningen");
        EXPECT_EQ(result.Criteria, k.criteria);
    }
    const TResultTable list = List(Criteria());
    EXPECT_EQ(list.Columns.at(3).Caption, "Kenmerk");
    // The Identifier kind keeps registration numbers as text; columns 1 and 2 are dates.
    EXPECT_EQ(list.Columns.at(3).Kind, TColumnKind::Identifier);
    EXPECT_EQ(list.Columns.at(1).Kind, TColumnKind::Date);
    EXPECT_EQ(list.Columns.at(2).Kind, TColumnKind::Date);
}
