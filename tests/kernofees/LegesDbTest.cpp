/*
 * Runs the fee report against a test database that holds two companies, one person and their fees.
 * It checks the resulting table, the tariff and base-amount lookups, the product-type choices, the
 * module's settings and the spreadsheet export. SetUp inserts every row first and only then
 * configures and connects the session. Each test passes that session to ComputeLeges, LegesTarief,
 * LegesBasisBedrag or LegesModule. Fee lists end with a total row, so the Column helper skips the
 * last row and sorts the amount texts, and assertions then do not depend on the database's row
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include <filesystem>

#include "LegesReport.h"
#include "ReportSettings.h"
#include "ResultWorkbook.h"
#include "TestDatabase.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "leges.h"
#include "modExcel.h"
#include "uFbBaseDatabase.h"

namespace {

// Tests add fractions of a day to the result to give a time of day, as 14.0 / 24 for 14:00.
TDateTime D(int y, int m, int d) {
    return EncodeDate(y, m, d);
}

// Two companies and one person with fees. Company 1 (subject 10) prefers its postal address, company 2
// (subject 20) its PO box; the person (subject 30) the street address.
class LegesDbTest : public testing::Test {
  protected:
    void SetUp() override {
        // Sets the text that LegesBasisBedrag reads as the base amount to 45,50, as
        // BaseAmountWithCommaOrPointReadsTheSame shows by changing the same row; the pro-rata
        // amounts of company 2 depend on it.
        db.Execute("UPDATE INSTELLING SET WAARDE = '45,50' WHERE INSTELLINGID = 1907");
        // Fee 6 refers to module 7. Its name is the last product-type choice and appears in the
        // permit column of the person's row.
        db.AddRow("APVMODULE", {{"APVMODULEID", 7}, {"NAAM", "Terrasvergunning"}});
        // PREF_ADRES 1 makes columns 12 to 14 show the POST_ address. The lower-case postcodes
        // check that the report prints them as 1234 AB and 5678 CD.
        db.AddRow("BEDRIJF", {{"BEDRIJFID", 1},
                              {"SUBJECTNR", 10},
                              {"NAAM", "Cafe De Hoek"},
                              {"HANDELSNAAM", "De Hoek B.V."},
                              {"STRAAT", "Markt 1"},
                              {"POSTCODE", "1234ab"},
                              {"PLAATS", "Leiden"},
                              {"PREF_ADRES", 1},
                              {"POST_STRAAT", "Postweg 9"},
                              {"POST_POSTCODE", "5678 cd"},
                              {"POST_PLAATS", "Delft"},
                              {"KVKNUMMER", "0123"},
                              {"AANVRAAGNAAM", "J. Jansen"}});
        // PREF_ADRES 2 makes the report show the PO-box fields in columns 12 to 14 instead.
        db.AddRow("BEDRIJF", {{"BEDRIJFID", 2},
                              {"SUBJECTNR", 20},
                              {"NAAM", "Hal 2"},
                              {"HANDELSNAAM", "Hal NV"},
                              {"STRAAT", "Dorp 2"},
                              {"POSTCODE", "2222BB"},
                              {"PLAATS", "Lisse"},
                              {"PREF_ADRES", 2},
                              {"POSTBUSNUMMER", "Postbus 12"},
                              {"POSTB_POSTCODE", "2220AA"},
                              {"POSTB_PLAATS", "Lisse"}});
        // The person has no PREF_ADRES, and the person's row shows the street address in both
        // address groups.
        db.AddRow("SUBPERSOON", {{"SUBPERSOONID", 1},
                                 {"SUBJECTNR", 30},
                                 {"BSNUMMER", "123456782"},
                                 {"VOORNAAM", "Piet"},
                                 {"ACHTERNAAM", "Bakker"},
                                 {"STRAAT", "Laan 3"},
                                 {"POSTCODE", "3333CC"},
                                 {"PLAATS", "Gouda"}});
        // A fee's ZAAKNR ties it to one case, whose registration number and reason appear in its
        // row. The reason criterion therefore selects fees through their case.
        db.AddRow("ZAAK", {{"ZAAKID", 100},
                           {"SUBJECTNR", 10},
                           {"REGISTRATIENUMMER", "DH-2023-1"},
                           {"REDENAANVRAAG", "Vernieuwing"}});
        db.AddRow("ZAAK", {{"ZAAKID", 200},
                           {"SUBJECTNR", 20},
                           {"REGISTRATIENUMMER", "AW-2023-2"},
                           {"REDENAANVRAAG", "nieuwe vestiging"}});
        // Case 300 has no reason and is the only case of the person.
        db.AddRow("ZAAK", {{"ZAAKID", 300}, {"SUBJECTNR", 30}, {"REGISTRATIENUMMER", "APV-3"}});
        // Tariffs of product type 1, kind 0: a later tariff does not count for an earlier period start.
        Tarief(1, 0, D(2020, 1, 1), 20000);
        Tarief(1, 0, D(2023, 1, 1), 22500);
        // The tariff for a period start is the latest VANAF on or before it. With these rows, 1
        // May 2023 gets 22500, 1 July 2023 gets 23000, and 31 December 2019 gets none.
        Tarief(1, 0, D(2023, 7, 1), 23000);
        // Type 5's tariff of 1000 cents enters the pro-rata amount once per unit of AANTAL, as the
        // 2 × 10,00 in the first test's comment shows.
        Tarief(5, 0, D(2022, 1, 1), 1000);
        // Company 1: stored amount; tariff amount; kind 9.
        Fee(1, 10, 100, 1, -1, 0, D(2023, 3, 1), Eind(D(2023, 6, 30)), 12345, 1, 1, 0);
        Fee(2, 10, 100, 1, -1, 0, D(2023, 5, 1), Eind(D(2024, 5, 1)), nullptr, 0, 0, 0);
        // Kind 9 has no name, so it shows as onbekend (9). Having no end date makes the period
        // text the start date alone.
        Fee(3, 10, 100, 3, -1, 9, D(2023, 1, 1), nullptr, 500, 1, 3, 0);
        // Company 2: presence permit pro rata, and one with a stored amount.
        Fee(4, 20, 200, 5, -1, 0, D(2023, 1, 1), Eind(D(2023, 6, 30)), 0, 0, 0, 2);
        // The stored 7000 wins over the pro-rata formula even though the type is 5.
        Fee(5, 20, 200, 5, -1, 0, D(2023, 1, 1), Eind(D(2023, 6, 30)), 7000, 1, 2, 2);
        // The person: an area-regulation permit.
        Fee(6, 30, 300, 20, 7, 1, D(2024, 3, 15), Eind(D(2024, 4, 20)), 2500, 0, 0, 0);
        // The session is configured and connected only after every row exists. Tests that add fees
        // later, such as APeriodHoldsTheWholeOfItsLastDay, still see them through this session.
        db.ConfigureSession(session);
        session.Connect();
    }

    // Adds a tariff row: for product type pt and kind soort, the amount waarde in cents applies
    // from vanaf on.
    void Tarief(int pt, int soort, TDateTime vanaf, int waarde) {
        db.AddRow("LEGESW", {{"PRODUKTTYPENR", pt},
                             {"SOORTLEGES", soort},
                             {"VANAF", TSqlValue::DateTime(vanaf)},
                             {"WAARDE", waarde}});
    }

    // Adds one fee. eind and waarde are TSqlValue, so a fee can leave them empty with nullptr, as
    // fees 2 and 3 do. module -1 means no area-regulation module, as in the product choice {1,
    // -1}.
    void Fee(int id, int subject, int zaak, int pt, int module, int soort, TDateTime start, TSqlValue eind,
             TSqlValue waarde, int betaald, int betaalwijze, int aantal) {
        db.AddRow("LEGES", {{"LEGESID", id},
                            {"SUBJECTNR", subject},
                            {"ZAAKNR", zaak},
                            {"PRODUKTTYPENR", pt},
                            {"APVMODULENR", module},
                            {"SOORTLEGES", soort},
                            {"PERIODESTART", TSqlValue::DateTime(start)},
                            {"PERIODEEIND", eind},
                            {"WAARDE", waarde},
                            {"BETAALD", betaald},
                            {"BETAALWIJZE", betaalwijze},
                            {"AANTAL", aantal}});
    }

    // Wraps a date for the eind argument, which takes a TSqlValue so that nullptr can stand for no
    // end.
    static TSqlValue Eind(TDateTime d) { return TSqlValue::DateTime(d); }

    // The texts of one row.
    static std::vector<std::string> Row(const TResultTable& t, int row) {
        std::vector<std::string> texts;
        // at() throws for a row past the end, so a wrong row count fails the test instead of
        // reading outside the table.
        for (const auto& cell : t.Rows.at(static_cast<std::size_t>(row)).Cells) {
            texts.push_back(cell.Text);
        }
        return texts;
    }

    // The fee rows ordered by their amount text, for tests that do not depend on the database's order.
    static std::vector<std::string> Column(const TResultTable& t, int column) {
        std::vector<std::string> texts;
        // The condition r + 1 < RowCount leaves out the last row, the total; an empty table yields
        // no texts.
        for (int r = 0; r + 1 < t.RowCount(); ++r) {
            texts.push_back(t.At(r, column).Text);
        }
        // Amount texts are right-aligned to one width with spaces, and a space sorts before any
        // digit, so text order is amount order: "    5,00" comes before "   32,09".
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    TResultTable Compute(const TLegesCriteria& c) {
        TResultTable t;
        // ComputeLeges fills a table passed by reference; returning it lets tests pass Compute(c)
        // straight into the helpers.
        ComputeLeges(session, c, t);
        return t;
    }

    TTestDatabase db;
    TFbBaseDatabase session;
};

}  // namespace

TEST_F(LegesDbTest, CompaniesWithoutCriteriaEveryFeeAndATotal) {
    // Default criteria take company fees only, so the person's fee 6 is left out, giving five rows
    // plus the total.
    TResultTable t = Compute(TLegesCriteria{});
    ASSERT_EQ(t.ColumnCount(), 16);
    EXPECT_EQ(t.Columns[10].Caption, "KvK nummer");
    EXPECT_EQ(t.Columns[11].Caption, "Rechtspersoon");
    ASSERT_EQ(t.RowCount(), 6);  // five fees of companies, then the total
    // Amounts: stored 123,45; tariff of 1 May 2023 is the one of 1 January 2023 (225,00); kind 9 stored
    // 5,00; presence permit 49 % of (45,50 + 2 × 10,00) = 32,09; stored 70,00 also for type 5.
    EXPECT_EQ(Column(t, 8),
              (std::vector<std::string>{"    5,00", "   32,09", "   70,00", "  123,45", "  225,00"}));
    // The total row leaves every column empty except the label in column 7 and the sum in column
    // 8: 5,00 + 32,09 + 70,00 + 123,45 + 225,00 = 455,54.
    EXPECT_EQ(Row(t, 5), (std::vector<std::string>{"", "", "", "", "", "", "", "totaal", "  455,54", "", "",
                                                   "", "", "", "", ""}));
    // The total carries a number as well as its text; the export writes that number as a numeric
    // cell.
    ASSERT_TRUE(t.At(5, 8).Value.has_value());
    EXPECT_DOUBLE_EQ(*t.At(5, 8).Value, 455.54);
}

TEST_F(LegesDbTest, ARowShowsHolderPermitKindPeriodAndPreferredAddress) {
    TLegesCriteria c;
    c.Betaald = 1;
    // Paid fees of type 1 without a module leave only fee 1, since fee 2 has BETAALD 0: one fee
    // row plus the total.
    c.ProduktType = TLegesProduktKeuze{1, -1};
    TResultTable t = Compute(c);
    ASSERT_EQ(t.RowCount(), 2);
    // Columns 2 to 4 hold the street address, and columns 12 to 14 hold the POST_ address because
    // PREF_ADRES is 1.
    EXPECT_EQ(Row(t, 0), (std::vector<std::string>{
                             "Cafe De Hoek", "DH-2023-1", "Markt 1", "1234 AB", "Leiden", "Drank en Horeca",
                             "Nieuwe vergunningen", "maart t/m juni van het jaar 2023", "  123,45", "ja",
                             "0123", "De Hoek B.V.", "Postweg 9", "5678 CD", "Delft", "J. Jansen"}));
}

TEST_F(LegesDbTest, PoBoxAddressUnknownKindAndPersonColumns) {
    TLegesCriteria c;
    // Unpaid fees of type 5 leave only fee 4, shown with company 2's PO box because its PREF_ADRES
    // is 2.
    c.ProduktType = TLegesProduktKeuze{5, -1};
    c.Betaald = 0;
    TResultTable t = Compute(c);
    ASSERT_EQ(t.RowCount(), 2);
    EXPECT_EQ(t.At(0, 7).Text, "januari t/m juni van het jaar 2023");
    EXPECT_EQ(t.At(0, 9).Text, "nee");
    EXPECT_EQ(t.At(0, 12).Text, "Postbus 12");
    EXPECT_EQ(t.At(0, 13).Text, "2220 AA");

    c = TLegesCriteria{};
    // Kind 9 holds only fee 3, so the result is one fee row plus the total.
    c.SoortLeges = 9;
    EXPECT_EQ(Compute(c).RowCount(), 2);
    c.SoortLeges.reset();
    // Way of payment 3 also picks fee 3 alone.
    c.Betaalwijze = 3;
    t = Compute(c);
    ASSERT_EQ(t.RowCount(), 2);
    EXPECT_EQ(t.At(0, 6).Text, "onbekend (9)");
    EXPECT_EQ(t.At(0, 7).Text, "1 januari 2023");

    c = TLegesCriteria{};
    // Persoon switches the holder to SUBPERSOON. Columns 10 and 11 become BSN and Persoon, and
    // only fee 6 remains.
    c.Persoon = true;
    t = Compute(c);
    EXPECT_EQ(t.Columns[10].Caption, "BSN");
    EXPECT_EQ(t.Columns[11].Caption, "Persoon");
    ASSERT_EQ(t.RowCount(), 2);
    // The name reads achternaam, voornaam, and the contact column is empty for the person.
    EXPECT_EQ(Row(t, 0), (std::vector<std::string>{
                             "Bakker, Piet", "APV-3", "Laan 3", "3333 CC", "Gouda", "Terrasvergunning",
                             "Gewijzigde lokaliteit", "15 maart 2024 t/m 20 april 2024", "   25,00", "nee",
                             "123456782", "Bakker, Piet", "Laan 3", "3333 CC", "Gouda", ""}));
}

TEST_F(LegesDbTest, PeriodReasonAndPaymentCriteria) {
    TLegesCriteria c;
    // Fees 1 and 2 start on 1 March and 1 May 2023. Every other company fee starts on 1 January
    // and is left out.
    c.Periode = {D(2023, 3, 1), D(2023, 5, 1)};
    EXPECT_EQ(Column(Compute(c), 8), (std::vector<std::string>{"  123,45", "  225,00"}));
    c = TLegesCriteria{};
    c.Reden = "vernieuwing";  // stored as "Vernieuwing": compared in lower case
    EXPECT_EQ(Column(Compute(c), 8), (std::vector<std::string>{"    5,00", "  123,45", "  225,00"}));
    // Nieuwe vestiging is the reason of case 200 only, so company 2's two fees remain.
    c.Reden = "nieuwe vestiging";
    EXPECT_EQ(Column(Compute(c), 8), (std::vector<std::string>{"   32,09", "   70,00"}));
    c = TLegesCriteria{};
    // Way of payment 2 is stored only on fee 5.
    c.Betaalwijze = 2;
    EXPECT_EQ(Column(Compute(c), 8), (std::vector<std::string>{"   70,00"}));
}

// A period of whole days holds every fee that starts on one of its days, whatever the time of day it starts
// at, and none that starts the day after.
TEST_F(LegesDbTest, APeriodHoldsTheWholeOfItsLastDay) {
    // Starts at 14:00 on the last day of the period, so it still counts and shows as 1,00.
    Fee(7, 10, 100, 1, -1, 0, D(2023, 5, 1) + 14.0 / 24, Eind(D(2023, 12, 31)), 100, 0, 0, 0);
    // Starts at midnight the day after the last day and is left out.
    Fee(8, 10, 100, 1, -1, 0, D(2023, 5, 2), Eind(D(2023, 12, 31)), 200, 0, 0, 0);
    // Starts at 23:00 the day before the first day and is left out.
    Fee(9, 10, 100, 1, -1, 0, D(2023, 3, 1) - 1.0 / 24, Eind(D(2023, 12, 31)), 300, 0, 0, 0);
    TLegesCriteria c;
    c.Periode = {D(2023, 3, 1), D(2023, 5, 1)};
    EXPECT_EQ(Column(Compute(c), 8), (std::vector<std::string>{"    1,00", "  123,45", "  225,00"}));
}

// The result names itself and the criteria that are on, in words; identifiers are declared as such, so that
// no renderer types a registration number, postcode or KvK number.
TEST_F(LegesDbTest, TheResultDescribesItsCriteriaAndColumnKinds) {
    TReportContext context{session, EncodeDate(2023, 6, 1)};
    // Empty settings give the defaults: the product-type choice on with APV vergunningen, and
    // companies as holders.
    TReportResult r = LegesModule().Compute(context, {});
    EXPECT_EQ(r.Title, "Leges");
    EXPECT_EQ(r.Criteria, (std::vector<std::string>{"Vergunning: APV vergunningen", "Leges van: bedrijven"}));
    // chkProduktType 0 turns the product filter off, which the criteria describe as Alle
    // vergunningen. Each other check set to 1 adds its own line, with the holder line last.
    r = LegesModule().Compute(context, {{"chkProduktType", "0"},
                                        {"chkSoortLeges", "1"},
                                        {"cbxSoortLeges", "Gewijzigde lokaliteit"},
                                        {"chkPeriode", "1"},
                                        {"dtpPeriodeVan", "2023-03-01"},
                                        {"dtpPeriodeTot", "2023-05-01"},
                                        {"chkBetaald", "1"},
                                        {"cbxBetaald", "ontvangen"},
                                        {"chkReden", "1"},
                                        {"cbxRedenAanvraag", "nieuwe vestiging"},
                                        {"chkBetaalwijze", "1"},
                                        {"cbxBetaalwijze", "Pin"},
                                        {"cbxPersoonBedrijf", "Persoon"}});
    EXPECT_EQ(r.Criteria,
              (std::vector<std::string>{"Vergunning: Alle vergunningen", "Soort leges: Gewijzigde lokaliteit",
                                        "Periode: 01-03-2023 t/m 01-05-2023 (begin van de legesperiode)",
                                        "Ontvangen: ontvangen", "Reden: nieuwe vestiging", "Betaalwijze: Pin",
                                        "Leges van: personen"}));
    const TResultTable& t = r.Tables.at(0);
    // Columns 1, 3, 10 and 13 are the registration number, the postcode, the KvK number or BSN,
    // and the second postcode.
    for (int c : {1, 3, 10, 13}) {
        EXPECT_EQ(t.Columns.at(c).Kind, TColumnKind::Identifier) << t.Columns.at(c).Caption;
    }
    EXPECT_EQ(t.Columns.at(8).Kind, TColumnKind::Money);
    EXPECT_EQ(t.Columns.at(0).Kind, TColumnKind::Text);
}

TEST_F(LegesDbTest, NoFeesNoRowsNotEvenATotal) {
    TLegesCriteria c;
    // No fee has product type 22, so no rows come back and no total row either, while all 16
    // columns stay.
    c.ProduktType = TLegesProduktKeuze{22, -1};
    TResultTable t = Compute(c);
    EXPECT_EQ(t.ColumnCount(), 16);
    EXPECT_EQ(t.RowCount(), 0);
}

TEST_F(LegesDbTest, LatestTariffOnOrBeforeThePeriodStart) {
    // No tariff of type 1 starts on or before 31 December 2019, so the result is 0.
    EXPECT_EQ(LegesTarief(session, 1, 0, D(2019, 12, 31)), 0);
    EXPECT_EQ(LegesTarief(session, 1, 0, D(2020, 1, 1)), 20000);
    EXPECT_EQ(LegesTarief(session, 1, 0, D(2023, 6, 30)), 22500);
    EXPECT_EQ(LegesTarief(session, 1, 0, D(2023, 7, 1)), 23000);
    // Kind 1 of type 1 has no tariff at all.
    EXPECT_EQ(LegesTarief(session, 1, 1, D(2023, 7, 1)), 0);
}

TEST_F(LegesDbTest, BaseAmountWithCommaOrPointReadsTheSame) {
    // Both decimal separators read as the same number; empty or non-numeric text reads as 0.
    const std::pair<const char*, double> cases[] = {
        {"45,50", 45.5}, {"45.50", 45.5}, {"45", 45}, {"", 0}, {"veel", 0}};
    for (const auto& [text, value] : cases) {
        db.Execute(std::string("UPDATE INSTELLING SET WAARDE = '") + text + "' WHERE INSTELLINGID = 1907");
        EXPECT_DOUBLE_EQ(LegesBasisBedrag(session), value) << text;
    }
    // Without the setting row the base amount is 0 as well.
    db.Execute("DELETE FROM INSTELLING WHERE INSTELLINGID = 1907");
    EXPECT_DOUBLE_EQ(LegesBasisBedrag(session), 0);
}

TEST_F(LegesDbTest, ProductTypeChoicesArePermitsThenAreaRegulationModules) {
    TComboItems items = LegesProduktTypeItems(session);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().Text, "APV vergunningen");  // by description
    ASSERT_NE(items.front().KeyValue(), nullptr);
    // Key 20 with value -1 is the general APV choice. Each module from APVMODULE follows with key
    // 20 and its module id as value, so Terrasvergunning is 20 with 7.
    EXPECT_EQ(items.front().KeyValue()->Key(), 20);
    EXPECT_EQ(items.front().KeyValue()->Value(), -1);
    EXPECT_EQ(items.back().Text, "Terrasvergunning");
    EXPECT_EQ(items.back().KeyValue()->Key(), 20);
    EXPECT_EQ(items.back().KeyValue()->Value(), 7);
    for (const auto& item : items) {
        EXPECT_NE(item.Text, "Speelautomaten");  // not a permit
    }
}

TEST_F(LegesDbTest, ModuleSettingsAreCheckedBeforeAnyStatementAndReadIntoCriteria) {
    // With the context date 1 June 2023, the period defaults run from 1 January to 31 December of
    // that year.
    TReportContext context{session, EncodeDate(2023, 6, 1)};
    const TReportModuleSpec& module = LegesModule();
    EXPECT_EQ(module.Key, "leges");
    EXPECT_EQ(module.Caption, "Leges");
    EXPECT_EQ(module.Group, ReportGroup::Leges);
    const auto specs = module.Settings(context);
    const TSettingSpec* periodeVan = FindSetting(specs, "dtpPeriodeVan");
    ASSERT_NE(periodeVan, nullptr);
    EXPECT_EQ(periodeVan->Default, "2023-01-01");
    EXPECT_EQ(FindSetting(specs, "dtpPeriodeTot")->Default, "2023-12-31");
    EXPECT_EQ(FindSetting(specs, "chkProduktType")->Default, "1");
    EXPECT_EQ(FindSetting(specs, "cbxProduktType")->Default, "APV vergunningen");

    // Hostile or unknown values name the setting; the fees stay as they are.
    const std::pair<const char*, TSettingValues> bad[] = {
        {"cbxRedenAanvraag",
         {{"chkReden", "1"}, {"cbxRedenAanvraag", "vernieuwing'; delete from leges; --"}}},
        {"cbxRedenAanvraag", {{"chkReden", "1"}, {"cbxRedenAanvraag", std::string(10000, 'x')}}},
        {"cbxProduktType", {{"cbxProduktType", "Speelautomaten"}}},
        {"cbxPersoonBedrijf", {{"cbxPersoonBedrijf", "Iedereen"}}},
        {"dtpPeriodeVan", {{"dtpPeriodeVan", "2023-02-30"}}},
        {"txtOnbekend", {{"txtOnbekend", "1"}}},
    };
    // Every bad value must throw a TSettingError whose message names the setting and stays under
    // 1000 characters, even for the 10000-character reason. A value that is accepted fails the
    // test.
    for (const auto& [name, values] : bad) {
        try {
            module.Compute(context, values);
            ADD_FAILURE() << name << " was accepted";
        } catch (const TSettingError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
            EXPECT_LT(std::string(e.what()).size(), 1000u);
        }
    }
    // All six fees still exist after the hostile reason.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM LEGES"), 6);

    // The defaults: product type "APV vergunningen" (20 without module) has no fees.
    EXPECT_TRUE(module.Compute(context, {}).Tables.at(0).Empty());
    // Reason nieuwe vestiging leaves fees 4 and 5, and payment Chip keeps fee 5, giving one fee
    // row plus the total.
    TReportResult r = module.Compute(context, {{"chkProduktType", "0"},
                                               {"chkReden", "1"},
                                               {"cbxRedenAanvraag", "nieuwe vestiging"},
                                               {"chkBetaalwijze", "1"},
                                               {"cbxBetaalwijze", "Chip"}});
    ASSERT_EQ(r.Tables.size(), 1u);
    ASSERT_EQ(r.Tables[0].RowCount(), 2);
    EXPECT_EQ(r.Tables[0].At(0, 8).Text, "   70,00");
    // The way of payment without a choice adds no condition.
    r = module.Compute(context, {{"chkProduktType", "0"}, {"chkBetaalwijze", "1"}, {"cbxBetaalwijze", ""}});
    // Five company fees plus the total.
    EXPECT_EQ(r.Tables[0].RowCount(), 6);
    // Terrasvergunning with persons selects fee 6, the only fee with module 7.
    r = module.Compute(context, {{"cbxProduktType", "Terrasvergunning"}, {"cbxPersoonBedrijf", "Persoon"}});
    ASSERT_EQ(r.Tables[0].RowCount(), 2);
    EXPECT_EQ(r.Tables[0].At(0, 0).Text, "Bakker, Piet");
    r = module.Compute(context, {{"chkProduktType", "0"},
                                 {"chkPeriode", "1"},
                                 {"dtpPeriodeVan", "2023-03-01"},
                                 {"dtpPeriodeTot", "2023-05-01"}});
    // Fees 1 and 2 start in the period, giving two fee rows plus the total.
    EXPECT_EQ(r.Tables[0].RowCount(), 3);
}

// The workbook is the result's: its title and criteria above the list, then every row of the list with the
// total; amounts are numbers, identifiers text.
TEST_F(LegesDbTest, TheExportHoldsEveryRowOfTheListWithTitlesAndTotal) {
    namespace fs = std::filesystem;
    TReportContext context{session, EncodeDate(2023, 6, 1)};
    // With the product filter off, the result holds the five company fees plus the total.
    const TReportResult r = LegesModule().Compute(context, {{"chkProduktType", "0"}});
    EXPECT_FALSE(LegesModule().Export);
    // The process id keeps test runs that run at the same time from sharing a directory.
    const fs::path dir = fs::temp_directory_path() / ("kernofees-leges-" + std::to_string(getpid()));
    fs::create_directories(dir);
    TmodExcel excel;
    excel.SetBatchTarget((dir / "leges.xlsx").string());
    ExportReportResult(excel, r);
    ASSERT_EQ(excel.WrittenFiles().size(), 1u);
    // The sheet is loaded before the directory is removed, so the assertions that follow do not
    // need the file.
    const TXlsxSheet sheet = TXlsxSheet::Load(excel.WrittenFiles().front());
    fs::remove_all(dir);
    EXPECT_EQ(sheet.Value(1, 1), "Leges");
    EXPECT_EQ(sheet.Value(2, 1), "Vergunning: Alle vergunningen");
    EXPECT_EQ(sheet.Value(3, 1), "Leges van: bedrijven");
    // The title and the two criteria take rows 1 to 3 and the captions take row 5. Table row r
    // therefore lands on sheet row 6 + r, and the total on row 5 + RowCount.
    const int captions = 5;
    const auto& t = r.Tables.at(0);
    EXPECT_EQ(sheet.MaxRow(), captions + t.RowCount());
    EXPECT_EQ(sheet.MaxColumn(), 16);
    EXPECT_EQ(sheet.Value(captions, 1), "Handelsnaam");
    EXPECT_EQ(sheet.Value(captions, 16), "Contactpersoon");
    for (int row = 0; row < t.RowCount(); ++row) {
        for (int c = 0; c < 16; ++c) {
            // Sheet rows and columns count from 1, while table rows and columns count from 0.
            const TXlsxCell* cell = sheet.Find(captions + 1 + row, c + 1);
            // Table column 8 holds money and must be a numeric cell equal to the table's value;
            // the other columns compare as text.
            if (c == 8) {
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->CellKind, TXlsxCellKind::Number);
                EXPECT_NEAR(cell->Number, *t.At(row, c).Value, 0.001);
            } else {
                EXPECT_EQ(sheet.Value(captions + 1 + row, c + 1), t.At(row, c).Text) << row << "," << c;
                // An empty text may leave no cell at all, so the kind is checked only where a cell
                // exists.
                if (cell != nullptr) {
                    EXPECT_EQ(cell->CellKind, TXlsxCellKind::Text) << row << "," << c;
                }
            }
        }
    }
    // The total label is in sheet column 8, which is table column 7, and its number 455,54 is in
    // sheet column 9.
    EXPECT_EQ(sheet.Value(captions + t.RowCount(), 8), "totaal");
    EXPECT_EQ(sheet.Find(captions + t.RowCount(), 9)->Number, 455.54);
}
