// The application lists on a small fixture: which cases each criterion lets through, the cells of a row,
// the aggregation, the export read back, and hostile texts that leave the database as it was.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "AanvragenModule.h"
#include "AanvragenReport.h"
#include "ResultSheetRows.h"
#include "ResultWorkbook.h"
#include "TestDatabase.h"
#include "Workbook.h"
#include "XODateTime.h"
#include "XOException.h"
#include "XlsxSheet.h"
#include "modExcel.h"
#include "uFbBaseDatabase.h"
#include "xolib.h"

namespace fs = std::filesystem;

namespace {

using Ids = std::set<int>;

// Seven cases in the period 13-11-2026 10:15 .. 13-12-2026 10:15 and one before it. Subject 10 is "Café
// Hoek", subject 20 "Bar Zuid". Decided: 1, 2, 3 (product type 28), 6 (outside), 7 (a quote in its
// decision). Undecided: 4, 8 (null) and 5 (the empty decision).
class AanvragenDbTest : public testing::Test {
  protected:
    // Both subjects are marked not deleted; the subject filter of the lists can only match
    // subjects that are not deleted.
    void SetUp() override {
        db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 1}, {"NAAM", "Anna"}});
        db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 2}, {"NAAM", "Bert"}});
        db.AddRow("SUBJECT",
                  {{"SUBJECTID", 10}, {"NAAM", "Caf\xC3\xA9 Hoek"}, {"STRAAT", "Markt 1"}, {"DELETED", 0}});
        db.AddRow("SUBJECT",
                  {{"SUBJECTID", 20}, {"NAAM", "Bar Zuid"}, {"STRAAT", "Zuidstraat 2"}, {"DELETED", 0}});
        // Case 1 is the only one with a deadline, a decision date and a description among the
        // decided cases, so the row-cell checks use it.
        Zaak(1, 10, 1, "verleend", 1, 1, TSqlValue::Timestamp(2026, 12, 1, 9, 0), "2026-001");
        db.Execute(
            "UPDATE ZAAK SET EINDTERMIJN = '2026-12-20', BESLUITDD = '2026-12-05 14:00', "
            "USERDESCRIPTION = 'Terras uitbreiding' WHERE ZAAKID = 1");
        // Case 2 has no channel (null), which lets it match the channel 1 condition.
        Zaak(2, 20, 3, "geweigerd", 2, nullptr, TSqlValue::Timestamp(2026, 11, 20), "2026-002");
        Zaak(3, 10, 28, "verleend", 1, 2, TSqlValue::Timestamp(2026, 11, 25), "2026-003");
        // Cases 4 and 8 have a null decision and deadlines on either side of Now, which the
        // deadline sort check needs.
        Zaak(4, 20, 1, nullptr, 1, 3, TSqlValue::Timestamp(2026, 12, 2), "2026-004");
        db.Execute("UPDATE ZAAK SET EINDTERMIJN = '2026-12-10' WHERE ZAAKID = 4");
        Zaak(5, 10, 3, "", 2, 1, TSqlValue::Timestamp(2026, 12, 3), "2026-005");
        Zaak(6, 20, 1, "verleend", 1, 1, TSqlValue::Timestamp(2026, 10, 1), "2026-006");
        Zaak(7, 10, 5, "bob's", 2, 2, TSqlValue::Timestamp(2026, 12, 4), "2026-007");
        Zaak(8, 10, 1, nullptr, 2, 1, TSqlValue::Timestamp(2026, 12, 6), "2026-008");
        db.Execute("UPDATE ZAAK SET EINDTERMIJN = '2026-12-30' WHERE ZAAKID = 8");
        db.ConfigureSession(session);
        session.Connect();
    }

    // Adds one ZAAK row; besluit, kanaal and aanvraag take TSqlValue so that a case can hold null
    // or an empty string.
    void Zaak(int id, int subject, int produkt, TSqlValue besluit, int gebruiker, TSqlValue kanaal,
              TSqlValue aanvraag, const char* registratie) {
        db.AddRow("ZAAK", {{"ZAAKID", id},
                           {"SUBJECTNR", subject},
                           {"PRODUKTTYPENR", produkt},
                           {"BESLUIT", besluit},
                           {"GEBRUIKERNR", gebruiker},
                           {"ZAAKINITIATORNR", kanaal},
                           {"AANVRAAGDD", aanvraag},
                           {"REGISTRATIENUMMER", registratie}});
    }

    // The period runs one month up to 10:15 on 13-12-2026. Case 6 (1-10-2026) falls before it and
    // every other case falls inside it.
    static TAanvragenCriteria Criteria(TAanvragenSoort soort) {
        TAanvragenCriteria c;
        c.Soort = soort;
        c.Van = EncodeDateTime(2026, 11, 13, 10, 15, 0, 0);
        c.Tot = EncodeDateTime(2026, 12, 13, 10, 15, 0, 0);
        return c;
    }

    // The cases listed, by their registration numbers.
    Ids Listed(const TAanvragenCriteria& c) {
        // Runs the list for the given criteria at Now and collects the case number taken from each
        // row's registration number.
        const TResultTable table = ComputeAanvragen(session, c, Now());
        // The decided list has a Besluit column before the registration number, so the number sits
        // at column 3 there and at column 2 in the undecided list.
        const int column = c.Soort == TAanvragenSoort::Afgerond ? 3 : 2;
        Ids ids;
        for (int r = 0; r < table.RowCount(); ++r) {
            // Dropping the first five characters, "2026-", of "2026-007" leaves "007", which stoi
            // reads as 7.
            ids.insert(std::stoi(table.At(r, column).Text.substr(5)));
        }
        return ids;
    }

    // Two hours after the period ends; ComputeAanvragen gets it as the current moment.
    static double Now() { return EncodeDateTime(2026, 12, 13, 12, 0, 0, 0); }
    TTestDatabase db;
    TFbBaseDatabase session;
};

}  // namespace

TEST_F(AanvragenDbTest, EachCriterionLetsThroughItsCases) {
    const auto A = TAanvragenSoort::Afgerond;
    const auto L = TAanvragenSoort::Lopend;
    struct Case {
        const char* Name;
        TAanvragenSoort Soort;
        void (*Change)(TAanvragenCriteria&);
        Ids Expected;
    };
    // Without criteria the decided list gives 1, 2 and 7: case 3 is product type 28, which stays
    // out unless IncBijzonderheid is set, and case 6 is outside the period. A registration number
    // on the undecided list narrows the subjects: 2026-005 belongs to subject 10, so both its
    // undecided cases, 5 and 8, appear. Moving the period end to 08:59 on 1-12 drops cases 1
    // (09:00) and 7, while a start of exactly 09:00 keeps case 1, so the start is inclusive.
    const Case cases[] = {
        {"no criterion", A, [](TAanvragenCriteria&) {}, {1, 2, 7}},
        {"no criterion", L, [](TAanvragenCriteria&) {}, {4, 5, 8}},
        {"Bijzonderheid on", A, [](TAanvragenCriteria& c) { c.IncBijzonderheid = true; }, {1, 2, 3, 7}},
        {"product 28 while the switch is off", A, [](TAanvragenCriteria& c) { c.ProduktType = 28; }, {}},
        {"product 28 with the switch on",
         A,
         [](TAanvragenCriteria& c) {
             c.ProduktType = 28;
             c.IncBijzonderheid = true;
         },
         {3}},
        {"product 3", A, [](TAanvragenCriteria& c) { c.ProduktType = 3; }, {2}},
        {"product 3", L, [](TAanvragenCriteria& c) { c.ProduktType = 3; }, {5}},
        {"user 1", A, [](TAanvragenCriteria& c) { c.GebruikerID = 1; }, {1}},
        {"user 2", L, [](TAanvragenCriteria& c) { c.GebruikerID = 2; }, {5, 8}},
        {"channel 1 also matches no channel", A, [](TAanvragenCriteria& c) { c.IndienKanaal = 1; }, {1, 2}},
        {"channel 1 also matches no channel", L, [](TAanvragenCriteria& c) { c.IndienKanaal = 1; }, {5, 8}},
        {"channel 2", A, [](TAanvragenCriteria& c) { c.IndienKanaal = 2; }, {7}},
        {"decision with a quote", A, [](TAanvragenCriteria& c) { c.Besluit = "bob's"; }, {7}},
        {"decision", A, [](TAanvragenCriteria& c) { c.Besluit = "verleend"; }, {1}},
        {"subject name", A, [](TAanvragenCriteria& c) { c.Subject.Naam = "hoek"; }, {1, 7}},
        {"subject name", L, [](TAanvragenCriteria& c) { c.Subject.Naam = "HOEK"; }, {5, 8}},
        // The decided list narrows the cases themselves, the undecided list the subjects.
        {"registration number",
         A,
         [](TAanvragenCriteria& c) { c.Subject.RegistratieNummer = "2026-001"; },
         {1}},
        {"registration number",
         L,
         [](TAanvragenCriteria& c) { c.Subject.RegistratieNummer = "2026-005"; },
         {5, 8}},
        {"period end before the first case of December",
         A,
         [](TAanvragenCriteria& c) { c.Tot = EncodeDateTime(2026, 12, 1, 8, 59, 0, 0); },
         {2}},
        {"period start at the moment of case 1",
         A,
         [](TAanvragenCriteria& c) { c.Van = EncodeDateTime(2026, 12, 1, 9, 0, 0, 0); },
         {1, 7}},
    };
    // Each case starts from fresh default criteria, so changes never carry over from one case to
    // the next; the failure message names the case and the list.
    for (const Case& c : cases) {
        TAanvragenCriteria criteria = Criteria(c.Soort);
        c.Change(criteria);
        EXPECT_EQ(Listed(criteria), c.Expected) << c.Name << (c.Soort == A ? " (afgerond)" : " (lopend)");
    }
}

TEST_F(AanvragenDbTest, TheEmptyDecisionIsListedAsUndecidedOnly) {
    // Case 5 holds the empty string as its decision, and both lists treat that the same as null.
    EXPECT_FALSE(Listed(Criteria(TAanvragenSoort::Afgerond)).count(5));
    EXPECT_TRUE(Listed(Criteria(TAanvragenSoort::Lopend)).count(5));
    // The decision choice offers the decisions once each, the empty item first.
    EXPECT_EQ(ReadBesluiten(session), (std::vector<std::string>{"", "bob's", "geweigerd", "verleend"}));
}

TEST_F(AanvragenDbTest, RowsCarryTheLookedUpTextsAndDates) {
    // User 1 has one case in the decided list: case 3 stays out as product type 28 and case 6
    // falls outside the period.
    TAanvragenCriteria c = Criteria(TAanvragenSoort::Afgerond);
    c.GebruikerID = 1;
    const TResultTable table = ComputeAanvragen(session, c, Now());
    ASSERT_EQ(table.RowCount(), 1);
    std::vector<std::string> texts;
    for (const TResultCell& cell : table.Rows[0].Cells) {
        texts.push_back(cell.Text);
    }
    // The texts show lookups: product type 1 becomes its name, channel 1 becomes its name and user
    // 1 becomes Anna. Dates print without a leading zero or a time of day.
    EXPECT_EQ(texts, (std::vector<std::string>{"Caf\xC3\xA9 Hoek", "Markt 1", "verleend", "2026-001",
                                               "1-12-2026", "Drank en Horeca", "20-12-2026", "5-12-2026",
                                               "Balie", "Anna", "Terras uitbreiding"}));
    // The typed value holds the date only: the 09:00 of the request moment is dropped, and so is
    // the 14:00 on the decision date.
    EXPECT_EQ(table.At(0, 4).Value, EncodeDate(2026, 12, 1));
    EXPECT_EQ(table.At(0, 7).Value, EncodeDate(2026, 12, 5));

    // Without a description the registration number describes the case.
    c.GebruikerID = 2;
    // Bert's decided cases are 2 and 7; his case 5 is undecided. Neither has a description.
    const TResultTable bert = ComputeAanvragen(session, c, Now());
    ASSERT_EQ(bert.RowCount(), 2);
    EXPECT_EQ(bert.At(0, 10).Text, bert.At(0, 3).Text);
}

TEST_F(AanvragenDbTest, AnEmptyDeadlineSortsFirstWhenDecidedAndAroundNowWhenUndecided) {
    // The deadline column sorts by the typed value, cells without one first.
    const TResultTable decided = ComputeAanvragen(session, Criteria(TAanvragenSoort::Afgerond), Now());
    ASSERT_EQ(decided.Columns[6].Caption, "Eindtermijn");
    EXPECT_EQ(decided.Columns[6].Sort, TSortKind::TypedValue);
    for (const TResultRow& row : decided.Rows) {
        // In the decided list a deadline cell has a typed value exactly when it shows text; cases
        // 2 and 7 have neither.
        EXPECT_EQ(row.Cells[6].Value.has_value(), !row.Cells[6].Text.empty());
    }

    // Undecided: an empty deadline counts as now, between 10-12 and 30-12.
    TResultTable open = ComputeAanvragen(session, Criteria(TAanvragenSoort::Lopend), Now());
    ASSERT_EQ(open.Columns[5].Caption, "Eindtermijn");
    std::vector<TResultRow> rows = open.Rows;
    std::stable_sort(rows.begin(), rows.end(), [](const TResultRow& a, const TResultRow& b) {
        // Every undecided deadline cell must hold a value here, since it is dereferenced; the
        // empty one holds Now (13-12 12:00), which sorts it between 10-12 and 30-12.
        return *a.Cells[5].Value < *b.Cells[5].Value;
    });
    std::vector<std::string> order;
    for (const TResultRow& r : rows) {
        order.push_back(r.Cells[5].Text);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"10-12-2026", "", "30-12-2026"}));
}

TEST_F(AanvragenDbTest, AggregationCountsPerProductType) {
    TAanvragenCriteria c = Criteria(TAanvragenSoort::Afgerond);
    c.Aggregeren = true;
    c.IncBijzonderheid = true;
    // With type 28 allowed the decided cases 1, 2, 3 and 7 each have a different product type, so
    // every group counts 1.
    const TResultTable table = ComputeAanvragen(session, c, Now());
    ASSERT_EQ(table.ColumnCount(), 2);
    std::set<std::pair<std::string, std::string>> rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        rows.emplace(table.At(r, 0).Text, table.At(r, 1).Text);
        // The count cell carries its number as a typed value as well as text.
        EXPECT_EQ(table.At(r, 1).Value, std::stod(table.At(r, 1).Text));
    }
    EXPECT_EQ(rows, (std::set<std::pair<std::string, std::string>>{{"Drank en Horeca", "1"},
                                                                   {"Exploitatie", "1"},
                                                                   {"Bijzonderheid", "1"},
                                                                   {"Aanwezigheidsvergunning", "1"}}));
}

TEST_F(AanvragenDbTest, HostileTextsGiveValidStatementsAndChangeNothing) {
    const int before = db.QueryInt("SELECT COUNT(*) FROM ZAAK");
    // The same hostile text goes into every free-text criterion at once, for both lists and both
    // modes.
    for (const std::string& hostile :
         {std::string("'; drop table zaak; --"), std::string("x' or '1'='1"), std::string(10000, 'a'),
          std::string(10000, '\''), std::string(5000, 'x') + "\xE2\x82\xAC\xC3\xA9\xF0\x9F\x8D\xBA",
          std::string("caf\xC3\xA9 \xE2\x80\x98quoted\xE2\x80\x99")}) {
        for (auto soort : {TAanvragenSoort::Afgerond, TAanvragenSoort::Lopend}) {
            TAanvragenCriteria c = Criteria(soort);
            c.Besluit = hostile;
            c.Subject.Naam = hostile;
            c.Subject.Straat = hostile;
            c.Subject.RegistratieNummer = hostile;
            c.Subject.AanvraagNaam = hostile;
            // Only the first 40 characters go into the failure message, so the 10000-character
            // inputs keep the output short.
            EXPECT_NO_THROW(ComputeAanvragen(session, c, Now())) << hostile.substr(0, 40);
            c.Aggregeren = true;
            EXPECT_NO_THROW(ComputeAanvragen(session, c, Now())) << hostile.substr(0, 40);
        }
    }
    // An unchanged row count shows that none of the inputs ran as a statement of its own.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM ZAAK"), before);
}

TEST_F(AanvragenDbTest, ADatabaseErrorIsRaisedWithItsMessage) {
    // The channel lookup table is gone, so the listing fails while it looks up the channel texts.
    db.Execute("DROP TABLE ZAAKINITIATOR");
    try {
        ComputeAanvragen(session, Criteria(TAanvragenSoort::Afgerond), Now());
        FAIL() << "no error";
    } catch (const std::exception& e) {
        // The text of the error must name the missing table so that the user can see the cause.
        EXPECT_NE(std::string(e.what()).find("ZAAKINITIATOR"), std::string::npos) << e.what();
    }
    // No pooled query stays claimed.
    for (int key = 1; key <= TFbBaseDatabase::PoolSize; ++key) {
        EXPECT_FALSE(session.PoolEntry(key).InUse()) << key;
    }
}

TEST_F(AanvragenDbTest, ExportWritesCaptionsAndRowsThatReadBack) {
    // The process id in the directory name keeps runs that happen at the same time from writing
    // the same files.
    const fs::path dir = fs::temp_directory_path() / ("aanvragen-export-" + std::to_string(getpid()));
    fs::create_directories(dir);
    TmodExcel excel;
    excel.SetBatchTarget((dir / "afgerond.xlsx").string());
    TAanvragenCriteria c = Criteria(TAanvragenSoort::Afgerond);
    TReportResult result;
    result.Title = "Afgeronde aanvragen";
    result.Tables.push_back(ComputeAanvragen(session, c, Now()));
    const TResultTable& table = result.Tables[0];
    ExportReportResult(excel, result);
    ASSERT_EQ(excel.WrittenFiles().size(), 1u);
    const TXlsxSheet sheet = TXlsxSheet::Load(excel.WrittenFiles()[0]);
    // The row holding the caption Naam is found by searching the sheet, so any title rows above
    // the table do not matter.
    const int captions = CaptionRow(sheet, "Naam");
    ASSERT_GT(captions, 0);
    // The decided list has 11 columns, and each one must carry the caption the table gives it, in
    // the same order.
    for (int col = 1; col <= 11; ++col) {
        EXPECT_EQ(sheet.Value(captions, col), table.Columns[static_cast<std::size_t>(col - 1)].Caption);
    }
    // The last row of the sheet is the last data row, so nothing is written below the table.
    EXPECT_EQ(sheet.MaxRow(), captions + table.RowCount());
    for (int r = 0; r < table.RowCount(); ++r) {
        const int row = captions + 1 + r;
        EXPECT_EQ(sheet.Value(row, 1), table.At(r, 0).Text);
        // Registration numbers stay text; dates become date cells.
        ASSERT_NE(sheet.Find(row, 4), nullptr);
        EXPECT_EQ(sheet.Find(row, 4)->CellKind, TXlsxCellKind::Text);
        EXPECT_EQ(sheet.Find(row, 4)->Text, table.At(r, 3).Text);
        ASSERT_NE(sheet.Find(row, 5), nullptr);
        EXPECT_EQ(sheet.Find(row, 5)->CellKind, TXlsxCellKind::Number);
        // The date cell holds the same serial number as the cell's typed value.
        EXPECT_EQ(sheet.Find(row, 5)->Number, *table.At(r, 4).Value);
    }

    // Aggregated: two columns, the counts as numbers.
    c.Aggregeren = true;
    excel.SetBatchTarget((dir / "telling.xlsx").string());
    result.Tables[0] = ComputeAanvragen(session, c, Now());
    ExportReportResult(excel, result);
    const TXlsxSheet telling = TXlsxSheet::Load(excel.WrittenFiles()[0]);
    const int header = CaptionRow(telling, "Produkttype");
    ASSERT_GT(header, 0);
    EXPECT_EQ(telling.Value(header, 2), "Hoeveelheid");
    // The aggregated table has two columns, so the sheet must end at column 2.
    EXPECT_EQ(telling.MaxColumn(), 2);
    EXPECT_EQ(telling.Find(header + 1, 2)->CellKind, TXlsxCellKind::Number);
    fs::remove_all(dir);
}

// A registration number that reads as a number or a date stays the text it is in the workbook.
TEST_F(AanvragenDbTest, RegistrationNumbersStayTextInTheWorkbook) {
    // One registration number looks like a decimal number written with a comma and the other like
    // an ISO date; the workbook writer must not convert either one.
    db.Execute("UPDATE ZAAK SET REGISTRATIENUMMER = '1.234,5' WHERE ZAAKID = 1");
    db.Execute("UPDATE ZAAK SET REGISTRATIENUMMER = '2024-01-05' WHERE ZAAKID = 2");
    TReportResult result;
    result.Tables.push_back(ComputeAanvragen(session, Criteria(TAanvragenSoort::Afgerond), Now()));
    TWorkbook workbook;
    // The workbook is written directly here, without TmodExcel, and then saved to a file named by
    // the process id.
    WriteResultWorkbook(result, workbook);
    const fs::path file =
        fs::temp_directory_path() / ("aanvragen-kenmerk-" + std::to_string(getpid()) + ".xlsx");
    workbook.SaveToFile(file.string());
    const TXlsxSheet sheet = TXlsxSheet::Load(file.string());
    fs::remove(file);
    std::set<std::string> numbers;
    // Every data row below the captions is checked, including the two changed cases.
    for (int r = CaptionRow(sheet, "Naam") + 1; r <= sheet.MaxRow(); ++r) {
        ASSERT_NE(sheet.Find(r, 4), nullptr);
        EXPECT_EQ(sheet.Find(r, 4)->CellKind, TXlsxCellKind::Text) << r;
        numbers.insert(sheet.Value(r, 4));
    }
    EXPECT_TRUE(numbers.count("1.234,5"));
    EXPECT_TRUE(numbers.count("2024-01-05"));
}

TEST_F(AanvragenDbTest, SettingsAreCheckedBeforeTheListRuns) {
    TReportContext context{session, Now()};
    auto criteria = [&](TAanvragenSoort soort, const TSettingValues& values) {
        return AanvragenCriteriaFromSettings(soort, context, values);
    };
    // With no settings every optional criterion stays unset and the product type is 0, which means
    // no product type.
    const TAanvragenCriteria standaard = criteria(TAanvragenSoort::Afgerond, {});
    EXPECT_EQ(standaard.ProduktType, 0);
    // Without a period: whole days, from the day a month ago up to the end of today.
    EXPECT_EQ(standaard.Van, DateOf(IncMonthExt(-1, context.Now)));
    EXPECT_EQ(standaard.Tot, DateOf(context.Now) + EncodeTime(23, 59, 59, 999));
    EXPECT_FALSE(standaard.GebruikerID);
    EXPECT_FALSE(standaard.Besluit);
    EXPECT_FALSE(standaard.IndienKanaal);
    EXPECT_FALSE(standaard.Aggregeren);

    // Named choices become ids: Exploitatie becomes product type 3, Bert becomes user 2 and Post
    // becomes channel 3. The Tot date is stretched to 23:59:59.999 of that day.
    const TAanvragenCriteria set = criteria(TAanvragenSoort::Afgerond, {{"cbxProduktType", "Exploitatie"},
                                                                        {"dtpVan", "2026-11-01"},
                                                                        {"dtpTot", "2026-11-30"},
                                                                        {"cbxGebruiker", "Bert"},
                                                                        {"cbxBesluit", "bob's"},
                                                                        {"chkIndienKanaal", "1"},
                                                                        {"cbxIndienKanaal", "Post"},
                                                                        {"chkAggregate", "1"}});
    EXPECT_EQ(set.ProduktType, 3);
    EXPECT_EQ(set.Van, EncodeDate(2026, 11, 1));
    EXPECT_EQ(set.Tot, EncodeDateTime(2026, 11, 30, 23, 59, 59, 999));
    EXPECT_EQ(set.GebruikerID, 2);
    EXPECT_EQ(set.Besluit, "bob's");
    EXPECT_EQ(set.IndienKanaal, 3);
    EXPECT_TRUE(set.Aggregeren);
    // The subject search screen's settings narrow the subjects.
    EXPECT_EQ(criteria(TAanvragenSoort::Afgerond, {{"txtNaam", "hoek"}}).Subject.Naam, "hoek");
    // The channel filter off: the chosen channel is no condition; the first channel is the default.
    EXPECT_FALSE(criteria(TAanvragenSoort::Lopend, {{"cbxIndienKanaal", "Post"}}).IndienKanaal);
    // With the channel filter on and no channel chosen, the first channel, id 1, is used.
    EXPECT_EQ(criteria(TAanvragenSoort::Lopend, {{"chkIndienKanaal", "1"}}).IndienKanaal, 1);

    struct Bad {
        TAanvragenSoort Soort;
        TSettingValues Values;
        const char* Named;
    };
    // Named is the text the error must contain: either the setting's name, or a valid choice that
    // the message offers in place of an unknown one. The undecided list refuses a decision setting
    // at all, and a Van after Tot is reported against dtpTot.
    const Bad bad[] = {
        {TAanvragenSoort::Afgerond, {{"cbxProduktType", "Bijzonderheid"}}, "cbxProduktType"},
        {TAanvragenSoort::Afgerond, {{"cbxGebruiker", "Nobody"}}, "Anna"},
        {TAanvragenSoort::Afgerond, {{"cbxBesluit", "'; drop table zaak; --"}}, "verleend"},
        {TAanvragenSoort::Lopend, {{"cbxBesluit", "verleend"}}, "cbxBesluit"},
        {TAanvragenSoort::Afgerond, {{"dtpVan", "2026-13-01"}}, "dtpVan"},
        {TAanvragenSoort::Afgerond, {{"dtpTot", "2026-02-30"}}, "dtpTot"},
        {TAanvragenSoort::Afgerond, {{"dtpVan", "2026-12-01"}, {"dtpTot", "2026-11-01"}}, "dtpTot"},
        {TAanvragenSoort::Afgerond, {{"chkAggregate", "misschien"}}, "chkAggregate"},
        {TAanvragenSoort::Afgerond, {{"cbxIndienKanaal", "Telefoon"}}, "E-mail"},
        {TAanvragenSoort::Afgerond, {{"txtOnbekend", "x"}}, "txtOnbekend"},
    };
    for (const Bad& b : bad) {
        try {
            criteria(b.Soort, b.Values);
            // ADD_FAILURE records the failure without leaving the loop, so the remaining bad
            // settings are still tried.
            ADD_FAILURE() << "accepted: " << b.Values.begin()->first << "=" << b.Values.begin()->second;
        } catch (const TSettingError& e) {
            EXPECT_NE(std::string(e.what()).find(b.Named), std::string::npos) << e.what();
        }
    }
    // Checking the settings never changes the data, not even for the decision text that reads like
    // a statement.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM ZAAK"), 8);
}
