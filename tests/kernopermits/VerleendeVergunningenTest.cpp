/*
 * Tests the granted permits report. It covers the case statement built from the criteria, the list
 * of cases, or of permit and history permit rows, the statistics per product type, the two-sheet
 * workbook export, and how settings become criteria. SetUp seeds seven cases, fee rows, one permit
 * and two history permits. Each case is shaped to hit one edge: fractional lead times, a decision
 * in capitals, a missing channel, subject or application date, and product type 28. Tests read
 * results through List and Column, or call ComputeProduktStatistiek with the fixture's session.
 * One test records every statement sent through that session to check that typed texts travel as
 * parameters.
 */
#include <gtest/gtest.h>

#include <map>

#include "FbQuery.h"
#include "PermitFixture.h"
#include "ReportSettings.h"
#include "XODateTime.h"
#include "XOException.h"
#include "verleendeVergunningen.h"
#include "xolib.h"

namespace {

using TS = TSqlValue;

// Seven cases that show the list's and the statistics' edge cases, and two history permits.
class VerleendeVergunningenTest : public PermitFixture {
  protected:
    // Subject 2's name and exploitant contain apostrophes. Tests that type "O'Neill" rely on that
    // text existing in the data.
    void SetUp() override {
        Subject(1, "Café Zon", "Markt 1", "J. Zon");
        Subject(2, "Bar O'Neill", "Kade 7", "P. O'Neill");
        // 2.96 days: the list cuts it to 2, the statistics round it to 3. Front office; two fee rows.
        Zaak(1, 1, 1, "2025/DHW/001", "verleend", TS::Timestamp(2025, 1, 1, 10), TS::Timestamp(2025, 1, 4, 9),
             2, "vernieuwing");
        // Case 1's first fee row is 1999 cents, paid. Its second row, 5000 cents unpaid, is not
        // counted by the statistics.
        Leges(1, 1, 1999, 1);
        Leges(2, 1, 5000, 0);
        // 10.5 days: 10 in the list, 11 in the statistics. Decision in capitals, no channel.
        Zaak(2, 2, 1, "2025/DHW/002", "Verleend", TS::Timestamp(2025, 2, 1), TS::Timestamp(2025, 2, 11, 12),
             nullptr, "nieuwe vestiging");
        // One cent, paid. Added to case 1's 1999, it gives the product type's 2000 cents.
        Leges(3, 2, 1, 1);
        // Refused, after a lead time of 4 days.
        Zaak(3, 1, 3, "2025/EXP/001", "geweigerd", TS::Timestamp(2025, 3, 1), TS::Timestamp(2025, 3, 5), 1);
        // A partial decision counts as "other". Its 2 days and case 3's 4 average to 3, and its
        // 1050 cents are unpaid.
        Zaak(4, 2, 3, "2025/EXP/002", "partieel", TS::Timestamp(2025, 3, 1), TS::Timestamp(2025, 3, 3), 3);
        Leges(4, 4, 1050, 0);
        // No decision: counted as an application only.
        Zaak(5, 1, 3, "2025/EXP/003", nullptr, TS::Timestamp(2025, 4, 1), nullptr);
        // Product type 28 is left out unless IncBijzonderheid is set.
        Zaak(6, 1, 28, "2025/BIJ/001", "verleend", TS::Timestamp(2025, 4, 1), TS::Timestamp(2025, 4, 2));
        // Subject missing, no application date.
        Zaak(7, 99, 22, "2025/EVV/001", "verleend", nullptr, TS::Timestamp(2025, 5, 2), 1);

        // Permit 1 shares case 1's registration number, so in the permit-table source it stands
        // for that case.
        Vergunning(1, 1, 1, 1, TS::Timestamp(2025, 1, 1), TS::Timestamp(2025, 1, 4), nullptr, "vernieuwing");
        GesBedrijf(1, 10, "Oud Café", "Piet", "Dijk 2");
        // The same registration number as permit 1: listed once, from the permit table.
        GesVergunning(1, 1, 1, "2025/DHW/001", "Vergunning Drank en Horeca", TS::Timestamp(1999, 1, 1),
                      TS::Timestamp(1999, 2, 1));
        // History permit 2 has case 2's number but no permit row, so the permit-table source lists
        // it from history with its own reason and date.
        GesVergunning(2, 1, 2, "2025/DHW/002", "Exploitatievergunning", TS::Timestamp(1998, 1, 1),
                      TS::Timestamp(1998, 3, 9), "overname zonder wijziging");
    }

    // Runs the whole report and returns only the list, its first table.
    TResultTable List(const TVerleendeVergunningenCriteria& c) {
        TReportContext context = Context(EncodeDate(2026, 12, 13));
        return ComputeVerleendeVergunningen(context, c).Tables.at(0);
    }

    // Collects one column's display texts, top to bottom, so a test can compare a column in one
    // assertion.
    static std::vector<std::string> Column(const TResultTable& t, int col) {
        std::vector<std::string> texts;
        for (int r = 0; r < t.RowCount(); ++r) {
            texts.push_back(t.At(r, col).Text);
        }
        return texts;
    }
};

}  // namespace

TEST_F(VerleendeVergunningenTest, CaseStatementFollowsTheCriteria) {
    // The expected statements are compared character for character, spacing and newlines included.
    const auto text = TSqlParamValue::Text;
    TVerleendeVergunningenCriteria c;
    TSqlStatement sql = VerleendeVergunningenZaakSql(c, dtInterbase);
    // By default two filters apply: product type 28 is excluded, and the decision is compared
    // lower-cased against a parameter.
    EXPECT_EQ(sql.Text(), "SELECT * FROM ZAAK WHERE PRODUKTTYPENR <> 28 \n AND Lower(besluit) = :p1");
    EXPECT_EQ(sql.Params(), (std::vector<std::pair<std::string, TSqlParamValue>>{{"p1", text("verleend")}}));
    c.IncBijzonderheid = true;
    EXPECT_EQ(VerleendeVergunningenZaakSql(c, dtInterbase).Text(),
              "SELECT * FROM ZAAK \nWHERE Lower(besluit) = :p1");
    c.Besluit = false;
    // With no filter left, the statement has no WHERE at all.
    EXPECT_EQ(VerleendeVergunningenZaakSql(c, dtInterbase).Text(), "SELECT * FROM ZAAK ");
    c = {};
    c.Reden = true;
    c.RedenAanvraag = "Nieuwe Vestiging";
    c.IndienKanaal = true;
    c.IndienKanaalID = 1;
    sql = VerleendeVergunningenZaakSql(c, dtInterbase);
    // Parameters are numbered in the order their conditions appear, and the reason is lower-cased
    // like the decision.
    EXPECT_EQ(sql.Text(),
              "SELECT * FROM ZAAK WHERE PRODUKTTYPENR <> 28 \n AND Lower(redenaanvraag) = :p1\n"
              " AND Lower(besluit) = :p2\n AND (ZAAKINITIATORNR = 1 OR ZAAKINITIATORNR IS NULL)");
    EXPECT_EQ(sql.Params(), (std::vector<std::pair<std::string, TSqlParamValue>>{
                                {"p1", text("nieuwe vestiging")}, {"p2", text("verleend")}}));
    c.IndienKanaalID = 3;
    // Any other channel id is compared on its own.
    EXPECT_NE(VerleendeVergunningenZaakSql(c, dtInterbase).Text().find("\n AND ZAAKINITIATORNR = 3"),
              std::string::npos);
}

TEST_F(VerleendeVergunningenTest, TypedTextsTravelAsParametersAndKeepTheirCharacters) {
    // A reason with an apostrophe and a decision with the characters a LIKE would read as wildcards.
    Zaak(10, 1, 1, "2025/DHW/010", "50%_akkoord", TS::Timestamp(2025, 6, 1), TS::Timestamp(2025, 6, 2),
         nullptr, "Club 't Gemeentehuis");
    Zaak(11, 1, 1, "2025/DHW/011", "500xakkoord", TS::Timestamp(2025, 6, 1), TS::Timestamp(2025, 6, 2),
         nullptr, "Club t Gemeentehuis");
    std::vector<TFbSentStatement> sent;
    // The recorder captures every statement and its parameters as they are sent, until it is
    // cleared below.
    session.SetStatementRecorder([&](const TFbSentStatement& s) { sent.push_back(s); });
    struct Case {
        TSettingValues settings;
        std::vector<std::string> kenmerken;
    };
    const Case cases[] = {
        {{{"chkReden", "1"}, {"cbxRedenAanvraag", "Club 't Gemeentehuis"}, {"chkBesluit", "0"}},
         {"2025/DHW/010"}},
        {{{"cbxBesluit", "50%_AKKOORD"}}, {"2025/DHW/010"}},
        {{{"cbxBesluit", "'; drop table zaak; --"}}, {}},
        {{{"chkVergunning", "1"}, {"chkReden", "1"}, {"cbxRedenAanvraag", "O'Neill"}}, {}},
    };
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    for (const Case& k : cases) {
        sent.clear();
        const TReportResult result = VerleendeVergunningenModule().Compute(context, k.settings);
        EXPECT_EQ(Column(result.Tables.at(0), 5), k.kenmerken);
        // No statement holds a typed text; each typed text is a parameter, lower-cased.
        for (const auto& [name, value] : k.settings) {
            if (name.starts_with("cbx")) {
                bool asParameter = false;
                for (const TFbSentStatement& s : sent) {
                    EXPECT_EQ(s.Sql.find(value), std::string::npos) << s.Sql;
                    for (const TFbParam& p : s.Params) {
                        asParameter = asParameter || p.Text() == LowerCase(value);
                    }
                }
                EXPECT_TRUE(asParameter) << value;
            }
        }
    }
    session.SetStatementRecorder({});
    // Seven seeded cases plus cases 10 and 11: no statement changed the table.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM ZAAK"), 9);
    // A text longer than its column is refused before any statement, naming the setting.
    sent.clear();
    try {
        // Fifty-one characters are longer than the decision column, so the setting is refused and
        // the error names it.
        VerleendeVergunningenModule().Compute(context, {{"cbxBesluit", std::string(51, 'x')}});
        FAIL() << "no error";
    } catch (const TSettingError& e) {
        EXPECT_NE(std::string(e.what()).find("cbxBesluit"), std::string::npos) << e.what();
    }
    EXPECT_THROW(
        VerleendeVergunningenModule().Compute(context, {{"cbxRedenAanvraag", std::string(101, 'x')}}),
        TSettingError);
}

TEST_F(VerleendeVergunningenTest, PresetListsTheGrantedCasesOfAllTypesButBijzonderheid) {
    const TResultTable list = List({});
    // Granted cases are 1, 2 (in capitals), 6 and 7. Case 6 is product type 28 and drops out,
    // leaving three rows.
    ASSERT_EQ(list.RowCount(), 3);
    EXPECT_EQ(Column(list, 0),
              (std::vector<std::string>{"Drank en Horeca", "Drank en Horeca", "Evenementenvergunning"}));
    EXPECT_EQ(Column(list, 5), (std::vector<std::string>{"2025/DHW/001", "2025/DHW/002", "2025/EVV/001"}));
    // Row of case 1, with its subject and the front office.
    const std::vector<std::string> first{
        "Drank en Horeca", "vernieuwing", "verleend", "4 januari 25", "2",
        "2025/DHW/001",    "Café Zon",    "J. Zon",   "Markt 1",      "Front office"};
    for (int col = 0; col < 10; ++col) {
        EXPECT_EQ(list.At(0, col).Text, first[static_cast<std::size_t>(col)]) << col;
    }
    // The lead time cuts the fraction: 10.5 days is 10.
    EXPECT_EQ(list.At(1, 4).Text, "10");
    // The cell's value is the cut number too, not only its text.
    EXPECT_EQ(list.At(1, 4).Value, 10.0);
    EXPECT_EQ(list.At(1, 9).Text, "Pelvan");
    // A case without application date has no lead time; a missing subject leaves its cells empty.
    EXPECT_EQ(list.At(2, 4).Text, "-");
    EXPECT_EQ(list.At(2, 6).Text, "");
    EXPECT_EQ(list.At(2, 8).Text, "");

    TVerleendeVergunningenCriteria c;
    c.IncBijzonderheid = true;
    // IncBijzonderheid brings case 6 back as a fourth row.
    EXPECT_EQ(List(c).RowCount(), 4);
}

TEST_F(VerleendeVergunningenTest, ChannelOneAlsoMatchesCasesWithoutChannel) {
    TVerleendeVergunningenCriteria c;
    c.IndienKanaal = true;
    c.IndienKanaalID = 1;
    // Case 2 has no channel and case 7 has channel 1; case 1 has channel 2, shown as "Front
    // office".
    EXPECT_EQ(Column(List(c), 5), (std::vector<std::string>{"2025/DHW/002", "2025/EVV/001"}));
    c.IndienKanaalID = 2;
    EXPECT_EQ(Column(List(c), 5), (std::vector<std::string>{"2025/DHW/001"}));
    // The box unchecked: the channel does not apply.
    c.IndienKanaal = false;
    EXPECT_EQ(List(c).RowCount(), 3);
}

// With VoorPelvan34, rows come from the permit and history tables instead of the cases.
TEST_F(VerleendeVergunningenTest, PermitTablesListARegistrationNumberOnceFromThePermitTable) {
    TVerleendeVergunningenCriteria c;
    c.VoorPelvan34 = true;
    const TResultTable list = List(c);
    // Permit 1 and history permit 2; history permit 1 repeats permit 1's number and is dropped.
    ASSERT_EQ(list.RowCount(), 2);
    const std::vector<std::vector<std::string>> expected{
        {"Drank en Horeca", "vernieuwing", "Verleend", "4 januari 25", "-", "2025/DHW/001", "Café Zon",
         "J. Zon", "Markt 1", ""},
        {"Exploitatievergunning", "overname zonder wijziging", "Verleend", "9 maart 98", "-", "2025/DHW/002",
         "Oud Café", "Piet", "Dijk 2", ""}};
    for (int r = 0; r < 2; ++r) {
        for (int col = 0; col < 10; ++col) {
            EXPECT_EQ(list.At(r, col).Text,
                      expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)])
                << r << "," << col;
        }
    }
}

TEST_F(VerleendeVergunningenTest, StatisticsPerProductTypeInOrderOfFirstCase) {
    TVerleendeVergunningenCriteria c;
    // Without the decision filter, all cases except product type 28 count: cases 1 to 5 and 7, in
    // three product types.
    c.Besluit = false;
    const std::vector<TProduktInfo> infos = ComputeProduktStatistiek(session, c);
    ASSERT_EQ(infos.size(), 3u);
    // Product types appear in the order of their first case, not sorted by number.
    EXPECT_EQ(infos[0].FProduktTypeNR, 1);
    EXPECT_EQ(infos[1].FProduktTypeNR, 3);
    EXPECT_EQ(infos[2].FProduktTypeNR, 22);

    // Drank en Horeca: lead times rounded 3 and 11; the first fee row only; one via the front office.
    EXPECT_EQ(infos[0].FAantal, 2);
    EXPECT_EQ(infos[0].FBesluitVerleend, 2);
    // Lead times are rounded here: 2.96 becomes 3 and 10.5 becomes 11, which sum to 14 and average
    // 7.
    EXPECT_EQ(infos[0].FTotaalDoorloopTijd, 14);
    EXPECT_EQ(infos[0].GemDoorloopTijd(), 7);
    // 1999 cents from case 1's first row plus 1 cent from case 2.
    EXPECT_EQ(infos[0].FLegesBetaald, 2000);
    EXPECT_EQ(infos[0].FLegesNietBetaald, 0);
    EXPECT_EQ(infos[0].FViaFO, 1);
    // Exploitatie: refused, partial (other) and undecided.
    EXPECT_EQ(infos[1].FAantal, 3);
    EXPECT_EQ(infos[1].FBesluitGeweigerd, 1);
    EXPECT_EQ(infos[1].FBesluitAnders, 1);
    // The total handled is refused plus other, plus granted (none here). Undecided case 5 counts
    // only in FAantal.
    EXPECT_EQ(infos[1].BesluitTotaal(), 2);
    EXPECT_EQ(infos[1].FAantalBesluiten, 2);
    EXPECT_EQ(infos[1].GemDoorloopTijd(), 3);
    EXPECT_EQ(infos[1].FLegesNietBetaald, 1050);
    // Evenementen: decided without application date, so no lead time to average.
    EXPECT_EQ(infos[2].FAantalBesluiten, 1);
    EXPECT_EQ(infos[2].FAantalDoorlooptijden, 0);
    // With no lead times counted, the average is 0, not a division by zero.
    EXPECT_EQ(infos[2].GemDoorloopTijd(), 0);
}

TEST_F(VerleendeVergunningenTest, ExportWritesOneWorkbookWithTheListAndTheStatistics) {
    TVerleendeVergunningenCriteria c;
    c.Besluit = false;
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    const TReportResult result = ComputeVerleendeVergunningen(context, c);
    const std::vector<std::string> files = Export(VerleendeVergunningenModule(), result);
    ASSERT_EQ(files.size(), 1u);

    // The list first, as on screen, under the report's title and criteria.
    const TXlsxSheet list = TXlsxSheet::Load(files[0], 0);
    EXPECT_EQ(list.Name, "Verleende vergunningen");
    EXPECT_EQ(list.Value(1, 1), "Verleende vergunningen");
    // Asserted so the Bold check below never dereferences a null cell.
    ASSERT_NE(list.Find(1, 1), nullptr);
    EXPECT_TRUE(list.Find(1, 1)->Bold);
    EXPECT_EQ(list.Value(2, 1), "Besluit: alle besluiten");
    const int captions = CaptionRow(list, "Vergunning");
    const std::vector<std::string> listTitles{
        "Vergunning", "Reden aanvraag", "Besluit",         "Datum verlening", "Doorlooptijd in dagen",
        "Kenmerk",    "Naam",           "Naam exploitant", "Adres",           "Indienkanaal"};
    for (int col = 1; col <= 10; ++col) {
        EXPECT_EQ(list.Value(captions, col), listTitles[static_cast<std::size_t>(col - 1)]);
    }
    // The sheet ends at the list's last row, one sheet row per table row.
    EXPECT_EQ(list.MaxRow(), captions + result.Tables[0].RowCount());
    EXPECT_EQ(list.Value(captions + 1, 6), "2025/DHW/001");
    EXPECT_EQ(list.Find(captions + 1, 5)->Number, 2);
    EXPECT_EQ(list.Value(captions + 1, 10), "Front office");

    // The statistics per product type on the second sheet.
    const TXlsxSheet stats = TXlsxSheet::Load(files[0], 1);
    // The statistics sheet's name carries the context date as day-month-year.
    EXPECT_EQ(stats.Name, "Export Pelvan 13-12-2026");
    const int row = CaptionRow(stats, "Soort vergunning");
    const std::vector<std::string> titles{"Soort vergunning",       "Aanvr. (aantal)",
                                          "Verleend (aantal)",      "Geweigerd (aantal)",
                                          "Anders (aantal)",        "Totaal behandeld (aantal)",
                                          "Doorlooptijd (dagen)",   "Leges bet. (Euro)",
                                          "Leges niet bet. (Euro)", "Via FO"};
    for (int col = 1; col <= 10; ++col) {
        EXPECT_EQ(stats.Value(row, col), titles[static_cast<std::size_t>(col - 1)]);
    }
    EXPECT_EQ(stats.Value(row + 1, 1), "Drank en Horeca");
    EXPECT_EQ(stats.Find(row + 1, 2)->Number, 2);
    EXPECT_EQ(stats.Find(row + 1, 7)->Number, 7);
    // Cents written as exact euros.
    EXPECT_EQ(stats.Find(row + 1, 8)->CellKind, TXlsxCellKind::Number);
    // 2000 cents are written as the number 20, and below 1050 cents as 10.5.
    EXPECT_DOUBLE_EQ(stats.Find(row + 1, 8)->Number, 20.0);
    EXPECT_DOUBLE_EQ(stats.Find(row + 2, 9)->Number, 10.5);
    EXPECT_EQ(stats.Find(row + 1, 10)->Number, 1);
    EXPECT_EQ(stats.Value(row + 2, 1), "Exploitatie");
    EXPECT_EQ(stats.Find(row + 2, 6)->Number, 2);
    // A product type without lead time leaves its average empty.
    EXPECT_EQ(stats.Value(row + 3, 1), "Evenementenvergunning");
    // An empty average leaves the cell out entirely; Find returns nullptr, not a zero.
    EXPECT_EQ(stats.Find(row + 3, 7), nullptr);
    EXPECT_EQ(stats.MaxRow(), row + 3);
}

TEST_F(VerleendeVergunningenTest, FeeTotalsInCentsBecomeExactEuros) {
    // 0.1 + 0.2 in floating point is not 0.3; cents summed as integers are.
    db.Execute("DELETE FROM LEGES");
    // Cases 1 and 2 are both Drank en Horeca, so their 10 and 20 paid cents land in one row: 30
    // cents.
    Leges(10, 1, 10, 1);
    Leges(11, 2, 20, 1);
    TVerleendeVergunningenCriteria c;
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    const TResultTable stats = ComputeVerleendeVergunningen(context, c).Tables.at(1);
    // Thirty cents show as "0,3", with a decimal comma, and nothing unpaid shows as "0".
    EXPECT_EQ(stats.At(0, 7).Text, "0,3");
    EXPECT_EQ(stats.At(0, 8).Text, "0");
}

TEST_F(VerleendeVergunningenTest, TypedReasonsAndDecisionsStayTextInTheStatement) {
    const int zaken = db.QueryInt("SELECT COUNT(*) FROM ZAAK");
    // Each text is tried against both sources, with and without the decision filter. None matches
    // any case, and the case count stays the same.
    const std::string typed[] = {"overname met wijziging, namelijk '", "'; drop table zaak; --",
                                 "O'Neill's \"quoted\" text", std::string(10000, 'x'),
                                 std::string(5000, 'e') + "ë"};
    for (const std::string& text : typed) {
        for (bool voor34 : {false, true}) {
            TVerleendeVergunningenCriteria c;
            c.Reden = true;
            c.RedenAanvraag = text;
            c.BesluitTekst = text;
            c.VoorPelvan34 = voor34;
            EXPECT_EQ(List(c).RowCount(), 0) << text.substr(0, 40);
            c.Besluit = false;
            EXPECT_EQ(List(c).RowCount(), 0) << text.substr(0, 40);
        }
    }
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM ZAAK"), zaken);
}

TEST_F(VerleendeVergunningenTest, ADatabaseErrorEndsTheCalculationWithItsMessage) {
    // Without the LEGES table the fee query fails. The exception's message must name the table.
    db.Execute("DROP TABLE LEGES");
    TVerleendeVergunningenCriteria c;
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    try {
        ComputeVerleendeVergunningen(context, c);
        FAIL() << "no error";
    } catch (const XOException& e) {
        EXPECT_NE(std::string(e.what()).find("LEGES"), std::string::npos) << e.what();
    }
    // The session goes on working.
    EXPECT_EQ(session.CountRecord("select count(*) from zaak"), 7);
}

TEST_F(VerleendeVergunningenTest, SettingsAreCheckedBeforeAnyStatement) {
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    const auto specs = VerleendeVergunningenSettings(context);
    const TSettingSpec* kanaal = FindSetting(specs, "cbxIndienKanaal");
    ASSERT_NE(kanaal, nullptr);
    // The channel setting offers "Balie" as its default, while its checkbox is off in the preset.
    EXPECT_EQ(kanaal->Default, "Balie");
    const TVerleendeVergunningenCriteria preset = VerleendeVergunningenCriteria(context, {});
    EXPECT_TRUE(preset.Besluit);
    EXPECT_EQ(preset.BesluitTekst, "verleend");
    EXPECT_FALSE(preset.IndienKanaal);
    const TVerleendeVergunningenCriteria front = VerleendeVergunningenCriteria(
        context, {{"chkIndienKanaal", "1"}, {"cbxIndienKanaal", "Front office"}});
    // "Front office" maps to channel id 2, the channel case 1 carries.
    EXPECT_EQ(front.IndienKanaalID, 2);
    // The subject search screen's settings and the module switch reach the criteria.
    context.IncBijzonderheid = true;
    const TVerleendeVergunningenCriteria subject =
        VerleendeVergunningenCriteria(context, {{"txtNaam", "Zon"}});
    EXPECT_EQ(subject.Subject.Naam, "Zon");
    EXPECT_TRUE(subject.IncBijzonderheid);
    // Subject 1 ("Zon") has granted cases 1 and 6. Case 6 counts only because IncBijzonderheid is
    // set, so two rows.
    EXPECT_EQ(ComputeVerleendeVergunningen(context, subject).Tables[0].RowCount(), 2);

    const TSettingValues wrong[] = {
        {{"chkBesluit", "2"}}, {{"cbxIndienKanaal", "Telefoon"}}, {{"txtOnbekend", "1"}}};
    for (const TSettingValues& values : wrong) {
        EXPECT_THROW(VerleendeVergunningenModule().Compute(context, values), TSettingError);
    }
}

TEST_F(VerleendeVergunningenTest, OnePassGivesTheListAndStatisticsThatSeparateCountsGive) {
    const auto texts = [](const TResultTable& table) {
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < table.RowCount(); ++r) {
            rows.emplace_back();
            for (int c = 0; c < table.ColumnCount(); ++c) {
                rows.back().push_back(table.At(r, c).Text);
            }
        }
        return rows;
    };
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    struct Case {
        bool besluit;
        const char* count;  // the cases the list must show, counted by the database itself
    };
    // The expected counts come from the database itself, so the test does not depend on the seeded
    // numbers.
    const Case cases[] = {
        {true, "SELECT COUNT(*) FROM ZAAK WHERE LOWER(BESLUIT) = 'verleend' AND PRODUKTTYPENR <> 28"},
        {false, "SELECT COUNT(*) FROM ZAAK WHERE PRODUKTTYPENR <> 28"},
    };
    for (const Case& k : cases) {
        TVerleendeVergunningenCriteria c;
        c.Besluit = k.besluit;
        const TReportResult result = ComputeVerleendeVergunningen(context, c);
        ASSERT_EQ(result.Tables.size(), 2u);
        EXPECT_EQ(result.Tables[0].RowCount(), db.QueryInt(k.count)) << k.count;
        // The one pass over the cases against the list and the statistics computed each on its own.
        TResultTable list = result.Tables[0];
        // Clear keeps the columns and empties the rows, so the separate list computation fills the
        // same shape.
        list.Clear();
        ComputeVerleendeVergunningenList(session, c, list);
        EXPECT_EQ(texts(result.Tables[0]), texts(list));
        const std::vector<TProduktInfo> infos = ComputeProduktStatistiek(session, c);
        // The statistics table built from separately computed infos must match the one built in
        // the single pass, text for text.
        EXPECT_EQ(texts(result.Tables[1]), texts(ProduktStatistiekTable(session, infos, context.Now)));
        int aantal = 0;
        for (const TProduktInfo& info : infos) {
            aantal += info.FAantal;
        }
        // The per-type FAantal values sum to the list's row count, so every listed case is counted
        // once.
        EXPECT_EQ(aantal, db.QueryInt(k.count));
    }
}

TEST_F(VerleendeVergunningenTest, RegistrationNumbersStayTextAndDecisionDatesAreDays) {
    // Registration numbers that look like a number and a date.
    Zaak(8, 1, 1, "1.234,5", "verleend", TS::Timestamp(2024, 1, 1), TS::Timestamp(2024, 2, 5, 16, 30));
    Zaak(9, 1, 1, "2024-01-05", "verleend", TS::Timestamp(2024, 1, 1), TS::Timestamp(2024, 1, 5));
    const TResultTable list = List({});
    EXPECT_EQ(list.Columns.at(5).Caption, "Kenmerk");
    EXPECT_EQ(list.Columns.at(5).Kind, TColumnKind::Identifier);
    EXPECT_EQ(list.Columns.at(3).Kind, TColumnKind::Date);
    EXPECT_EQ(list.Columns.at(4).Kind, TColumnKind::DayCount);
    std::map<std::string, int> rows;
    for (int r = 0; r < list.RowCount(); ++r) {
        rows[list.At(r, 5).Text] = r;
    }
    ASSERT_EQ(rows.count("1.234,5"), 1u);
    ASSERT_EQ(rows.count("2024-01-05"), 1u);
    const int first = rows["1.234,5"];
    // Registration numbers carry no numeric value, so nothing reads "1.234,5" as a number or
    // "2024-01-05" as a date.
    EXPECT_FALSE(list.At(first, 5).Value.has_value());
    EXPECT_EQ(list.At(first, 3).Text, "5 februari 24");
    // The decision date's value is the day alone; the 16:30 time is dropped.
    EXPECT_EQ(list.At(first, 3).Value, EncodeDate(2024, 2, 5));
    EXPECT_EQ(list.At(first, 4).Value, 35.0);
    EXPECT_FALSE(list.At(rows["2024-01-05"], 5).Value.has_value());

    // In the workbook: the numbers as text cells, the decision date a date cell, the lead time a number.
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    const auto files =
        Export(VerleendeVergunningenModule(), VerleendeVergunningenModule().Compute(context, {}));
    ASSERT_EQ(files.size(), 1u);
    const TXlsxSheet sheet = TXlsxSheet::Load(files[0], 0);
    std::map<std::string, int> sheetRows;
    for (int r = CaptionRow(sheet, "Vergunning") + 1; r <= sheet.MaxRow(); ++r) {
        sheetRows[sheet.Value(r, 6)] = r;
    }
    for (const char* kenmerk : {"1.234,5", "2024-01-05"}) {
        ASSERT_EQ(sheetRows.count(kenmerk), 1u) << kenmerk;
        const TXlsxCell* cell = sheet.Find(sheetRows[kenmerk], 6);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->CellKind, TXlsxCellKind::Text) << kenmerk;
    }
    const TXlsxCell* datum = sheet.Find(sheetRows["1.234,5"], 4);
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->CellKind, TXlsxCellKind::Number);
    EXPECT_EQ(datum->Number, EncodeDate(2024, 2, 5));
    // The date cell has a day-month-year number format, and the lead time below is a plain number.
    EXPECT_EQ(datum->NumberFormat, "dd-mm-yyyy");
    const TXlsxCell* dagen = sheet.Find(sheetRows["1.234,5"], 5);
    ASSERT_NE(dagen, nullptr);
    EXPECT_EQ(dagen->CellKind, TXlsxCellKind::Number);
    EXPECT_EQ(dagen->Number, 35);
}

TEST_F(VerleendeVergunningenTest, TheResultNamesItsCriteriaInWords) {
    struct Case {
        TSettingValues settings;
        bool incBijzonderheid;
        std::vector<std::string> criteria;
    };
    // The first case is the preset. The second sets every switch and checks that each setting
    // gives its own line, in a fixed order.
    const Case cases[] = {
        {{},
         false,
         {"Besluit: verleend", "Reden aanvraag: alle redenen", "Indienkanaal: alle kanalen",
          "Produkt: Alle vergunningen behalve Bijzonderheid", "Bron: zaken"}},
        {{{"chkBesluit", "0"},
          {"chkReden", "1"},
          {"cbxRedenAanvraag", "nieuwe vestiging"},
          {"chkIndienKanaal", "1"},
          {"cbxIndienKanaal", "Front office"},
          {"chkVergunning", "1"},
          {"txtNaam", "Zon"},
          {"dtpAanvraagDatumNa", "2025-01-01"}},
         true,
         {"Besluit: alle besluiten", "Reden aanvraag: nieuwe vestiging", "Indienkanaal: Front office",
          "Produkt: Alle vergunningen",
          "Bron: vergunningen en vergunninghistorie (vóór Pelvan 3.4); de statistiek telt de zaken",
          "Naam van het subject (bevat): Zon", "Aanvraagdatum na: 01-01-2025"}},
    };
    for (const Case& k : cases) {
        TReportContext context = Context(EncodeDate(2026, 12, 13));
        context.IncBijzonderheid = k.incBijzonderheid;
        const TReportResult result = VerleendeVergunningenModule().Compute(context, k.settings);
        EXPECT_EQ(result.Title, "Verleende vergunningen");
        EXPECT_EQ(result.Criteria, k.criteria);
    }
}
