/*
 * Checks the weekly event calendar against a test database. Each test adds SUBJECT, ZAAK,
 * EVENEMENTLOC and EVENEMENT rows through the fixture's helpers, runs ComputeEvenementenWeek from
 * a start date, and reads back two tables. The week table has one row per case and seven day
 * columns. The details table has the same grid holding the text of each shown event. Other tests
 * check the SQL and title builders, the storing of a subject's name on unnamed events, the ways a
 * database can refuse that store, and the module's start-date setting. Rows must be added, and any
 * account or rule change made, before Compute runs.
 */
#include <gtest/gtest.h>

#include <firebird/Interface.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EvenementenWeek.h"
#include "TestDatabase.h"
#include "XODateTime.h"
#include "XOException.h"
#include "evenementenkalender.h"
#include "uFbBaseDatabase.h"
#include "uLog.h"

namespace {

// The week from Tuesday 15 December 2026 to Monday 21 December 2026.
TDateTime Tuesday() {
    // Returns midnight, so tests can add a fraction to show that the time of day is dropped. For
    // example, Tuesday() + 0.75 is 18:00, yet the titles still start at "dinsdag 15 12".
    return EncodeDate(2026, 12, 15);
}

// The members db, session and result are declared in that order, so the test database exists
// before SetUp configures the session from it.
class EvenementenWeekTest : public testing::Test {
  protected:
    void SetUp() override {
        // The session takes its connection settings from the test database, so this call must come
        // before Connect.
        db.ConfigureSession(session);
        session.Connect();
    }

    void Subject(int id, const std::string& naam) {
        db.AddRow("SUBJECT", {{"SUBJECTID", id}, {"NAAM", naam}});
    }

    // Every case gets product type 22 and an application date of 3 September 2026 11:20, which
    // DetailsOfAnEvent expects back as "Aanvraag 3 september 2026".
    void Zaak(int id, int subject, const std::string& registratie = "") {
        db.AddRow("ZAAK", {{"ZAAKID", id},
                           {"SUBJECTNR", subject},
                           {"PRODUKTTYPENR", 22},
                           {"REGISTRATIENUMMER", registratie},
                           {"AANVRAAGDD", TSqlValue::Timestamp(2026, 9, 3, 11, 20)}});
    }

    // Street and street name are TSqlValues so a test can store NULL or an empty street and check
    // the fallback to the street name.
    void Locatie(int zaak, const TSqlValue& straat, const TSqlValue& straatnaam) {
        db.AddRow("EVENEMENTLOC", {{"ZAAKNR", zaak}, {"STRAAT", straat}, {"STRAATNAAM", straatnaam}});
    }

    // The name is a TSqlValue so nullptr stores a NULL name, the trigger for using the subject's
    // name. An inAanvraag of 1 makes the cell start with ">>".
    void Evenement(int id, int zaak, const TSqlValue& naam, TSqlValue start, TSqlValue eind,
                   int inAanvraag = 0) {
        db.AddRow("EVENEMENT", {{"EVENEMENTID", id},
                                {"ZAAKNR", zaak},
                                {"NAAM", naam},
                                {"STARTDD", start},
                                {"EINDDD", eind},
                                {"INAANVRAAG", inAanvraag}});
    }

    // Times in December 2026: Dec(16) is 16 December at 00:00, and Dec(16, 23, 30) is 23:30 that
    // day.
    static TSqlValue Dec(int day, int hour = 0, int minute = 0) {
        return TSqlValue::Timestamp(2026, 12, day, hour, minute);
    }

    // Fills the fixture's result, so Week() and Details() read from the latest call; the error
    // test shows that a throwing call leaves the rows it filled so far.
    void Compute(TDateTime start = Tuesday()) { ComputeEvenementenWeek(session, start, result); }

    // at() throws if the table is absent, which fails the test rather than reading garbage.
    const TResultTable& Week() const { return result.Tables.at(EvenementWeekTable); }
    const TResultTable& Details() const { return result.Tables.at(EvenementDetailsTable); }

    // The seven cell texts of a row of the week.
    std::vector<std::string> Row(int row) const {
        std::vector<std::string> cells;
        for (int c = 0; c < 7; ++c) {
            cells.push_back(Week().At(row, c).Text);
        }
        return cells;
    }

    // Returns "<geen rij>" when the id has no row, so a lost event shows up as a readable
    // mismatch.
    std::string StoredName(int evenement) {
        const auto rows =
            db.QueryRows("SELECT NAAM FROM EVENEMENT WHERE EVENEMENTID = " + std::to_string(evenement));
        return rows.empty() ? "<geen rij>" : rows[0][0];
    }

    // Gives the account the right to read every table of the database except one ("" for none).
    void GrantSelectExcept(const std::string& account, const std::string& except) {
        // Only user tables count: a system flag of 0 or NULL. TRIM matters because relation names
        // come back padded, which would spoil both the comparison with except and the GRANT text.
        // Since no trimmed name equals "", passing "" grants every table.
        for (const auto& row : db.QueryRows("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                            "COALESCE(RDB$SYSTEM_FLAG, 0) = 0")) {
            if (row[0] != except) {
                db.Execute("GRANT SELECT ON " + row[0] + " TO " + account);
            }
        }
    }

    // Connects the session again under another account (the embedded engine takes the name as it is and
    // gives it the rights granted to it).
    void ConnectAs(const std::string& account) {
        // The old connection is closed before the user name changes, so the next Connect attaches
        // under the new account.
        session.DisConnect();
        session.SetUserName(account);
        session.Connect();
    }

    TTestDatabase db;
    TFbBaseDatabase session;
    TReportResult result;
};

}  // namespace

TEST_F(EvenementenWeekTest, DayTitlesNameTheSevenDaysFromTheStart) {
    // The 18:00 start does not shift the week. The export titles add the year and run across the
    // year's end, from 29 December 2026 to 4 January 2027.
    EXPECT_EQ(EvenementDayTitles(Tuesday() + 0.75),
              (std::vector<std::string>{"dinsdag 15 12", "woensdag 16 12", "donderdag 17 12", "vrijdag 18 12",
                                        "zaterdag 19 12", "zondag 20 12", "maandag 21 12"}));
    EXPECT_EQ(EvenementExportDayTitles(EncodeDate(2026, 12, 29)),
              (std::vector<std::string>{"dinsdag 29 12 2026", "woensdag 30 12 2026", "donderdag 31 12 2026",
                                        "vrijdag 1 1 2027", "zaterdag 2 1 2027", "zondag 3 1 2027",
                                        "maandag 4 1 2027"}));
}

TEST_F(EvenementenWeekTest, StatementsAsTheDatabaseTakesThem) {
    // Events are read when they start before midnight seven days on and end after the start day's
    // midnight. An event starting at exactly 22 Dec 00:00 is therefore read, which EdgesOfTheWeek
    // shows gets no cell.
    EXPECT_EQ(EvenementenWeekSql(dtInterbase, Tuesday() + 0.5),
              "select * from evenement where startdd <= cast('22-Dec-2026 00:00' as timestamp) and einddd >= "
              "cast('15-Dec-2026 00:00' as timestamp)");
    EXPECT_EQ(EvenementLocatieSql(7), "SELECT STRAAT, STRAATNAAM FROM EVENEMENTLOC WHERE ZAAKNR = 7");
    // The name and the case are parameters: no quote of a name reaches the statement's text.
    const TSqlStatement update = EvenementNaamUpdateSql("Café 't Hoekje", 7);
    EXPECT_EQ(update.Text(),
              "update evenement set naam = :p1 where zaaknr = :p2 and (naam is null or naam = '')");
    EXPECT_EQ(update.Params(),
              (std::vector<std::pair<std::string, TSqlParamValue>>{
                  {"p1", TSqlParamValue::Text("Café 't Hoekje")}, {"p2", TSqlParamValue::Integer(7)}}));
    EXPECT_EQ(EvenementDetailsSql(12),
              "select evenement.*, zaak.registratienummer, zaak.aanvraagdd from evenement, zaak where "
              "evenementid = 12 and zaak.zaakid = evenement.zaaknr");
    // The cell is the name, ", ", then the location. ">>" marks an event in application, and an
    // empty location leaves the trailing ", ".
    EXPECT_EQ(EvenementCellText("Kermis", "Markt", false), "Kermis, Markt");
    EXPECT_EQ(EvenementCellText("Kermis", "Markt", true), ">>Kermis, Markt");
    EXPECT_EQ(EvenementCellText("Kermis", "", false), "Kermis, ");
}

TEST_F(EvenementenWeekTest, AnEventFillsTheColumnsOfTheDaysItRunsInTheWeek) {
    // Monday to Wednesday with the week starting on Tuesday: columns 0 and 1.
    Zaak(1, 0);
    Locatie(1, "Markt", "Marktstraat");
    // Runs from 14 Dec 10:00 to 16 Dec 23:30. Against the week of 15 to 21 December, the 14th
    // falls before the week, so only columns 0 (15th) and 1 (16th) fill.
    Evenement(1, 1, "Kermis", Dec(14, 10), Dec(16, 23, 30));
    Compute(Tuesday() + 0.4);
    ASSERT_EQ(Week().RowCount(), 1);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"Kermis, Markt", "Kermis, Markt", "", "", "", "", ""}));
    EXPECT_EQ(Week().Columns.at(0).Caption, "dinsdag 15 12");
    // Detail captions carry the year, as EvenementExportDayTitles gives them.
    EXPECT_EQ(Details().Columns.at(6).Caption, "maandag 21 12 2026");
}

// No ZAAK row is added here, so the event's case has no location and a shown cell reads "E, ".
TEST_F(EvenementenWeekTest, EdgesOfTheWeek) {
    struct Case {
        const char* what;
        TSqlValue start, eind;
        std::vector<std::string> cells;  // "x" where the event shows
    };
    // Column = day − 15. Tracing "Saturday and Sunday": 19 Dec 12:00 to 20 Dec 02:00 gives columns
    // 4 and 5.
    const std::vector<Case> cases{
        {"on the eighth day: read, no cell", Dec(22), Dec(22, 23), {}},
        {"ended the day before", Dec(10), Dec(14, 23, 59), {}},
        {"the first day only, late", Dec(15, 22), Dec(15, 23), {"x", "", "", "", "", "", ""}},
        {"the last day only", Dec(21, 9), Dec(21, 17), {"", "", "", "", "", "", "x"}},
        {"the whole week and more", Dec(1), Dec(31), {"x", "x", "x", "x", "x", "x", "x"}},
        {"Saturday and Sunday", Dec(19, 12), Dec(20, 2), {"", "", "", "", "x", "x", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty EVENEMENT table so only its own event is read.
        db.Execute("DELETE FROM EVENEMENT");
        Evenement(1, 1, "E", c.start, c.eind);
        Compute();
        if (c.cells.empty()) {
            EXPECT_EQ(Week().RowCount(), 0);
            continue;
        }
        ASSERT_EQ(Week().RowCount(), 1);
        for (int col = 0; col < 7; ++col) {
            EXPECT_EQ(Week().At(0, col).Text, c.cells[col] == "x" ? "E, " : "") << col;
        }
    }
}

// The rows come out in the order of events 1 to 4, and column 1 is Wednesday the 16th. Case 4 has
// no ZAAK and no location row, so its cell ends in ", ".
TEST_F(EvenementenWeekTest, CellsShowApplicationsAndTheFirstLocationOfTheCase) {
    Zaak(1, 0);
    Zaak(2, 0);
    Zaak(3, 0);
    Locatie(1, "Stadspark", "Parklaan");
    Locatie(1, "Markt", "Marktstraat");  // only the first row counts
    Locatie(2, "", "Havenkade");         // an empty street gives way to the street name
    Locatie(3, nullptr, "Raadhuisplein");
    Evenement(1, 1, "Concert", Dec(16), Dec(16, 23), 1);
    Evenement(2, 2, "Braderie", Dec(16), Dec(16, 23));
    Evenement(3, 3, "Markt", Dec(16), Dec(16, 23));
    Evenement(4, 4, "Zonder locatie", Dec(16), Dec(16, 23));
    Compute();
    ASSERT_EQ(Week().RowCount(), 4);
    EXPECT_EQ(Week().At(0, 1).Text, ">>Concert, Stadspark");
    EXPECT_EQ(Week().At(1, 1).Text, "Braderie, Havenkade");
    EXPECT_EQ(Week().At(2, 1).Text, "Markt, Raadhuisplein");
    EXPECT_EQ(Week().At(3, 1).Text, "Zonder locatie, ");
}

TEST_F(EvenementenWeekTest, EventsOfOneCaseShareItsRowAndTheLaterOneWinsADay) {
    Zaak(1, 0);
    Zaak(2, 0);
    Evenement(1, 1, "Eerste weekend", Dec(15), Dec(16, 23));
    Evenement(2, 2, "Ander", Dec(17), Dec(17, 23));
    // Shares case 1 with event 1 and overlaps it on the 16th. Event 3 takes column 1 and both
    // events stay in row 0, while case 2 gets its own row 1.
    Evenement(3, 1, "Tweede weekend", Dec(16), Dec(18, 23));
    Compute();
    ASSERT_EQ(Week().RowCount(), 2);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"Eerste weekend, ", "Tweede weekend, ", "Tweede weekend, ",
                                                "Tweede weekend, ", "", "", ""}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"", "", "Ander, ", "", "", "", ""}));
    // The details follow the event that the cell shows.
    EXPECT_EQ(Details().At(0, 0).Text.rfind("Evenement Eerste weekend\n", 0), 0u);
    EXPECT_EQ(Details().At(0, 1).Text.rfind("Evenement Tweede weekend\n", 0), 0u);
    // Saturday the 19th has no event of case 1, so the details cell is empty too.
    EXPECT_EQ(Details().At(0, 4).Text, "");
}

TEST_F(EvenementenWeekTest, EveryCaseGetsARowBeyondThirteen) {
    // Each case gets a one-day event on day 15 + z % 7. Case 16 falls on 16 % 7 = 2, so it lands
    // on the 17th, column 2.
    for (int z = 1; z <= 16; ++z) {
        Zaak(z, 0);
        Evenement(z, z, "Evenement " + std::to_string(z), Dec(15 + z % 7), Dec(15 + z % 7, 20));
    }
    Compute();
    ASSERT_EQ(Week().RowCount(), 16);
    ASSERT_EQ(Details().RowCount(), 16);
    EXPECT_EQ(Week().At(15, 16 % 7).Text, "Evenement 16, ");
    EXPECT_NE(Details().At(15, 16 % 7).Text, "");
}

TEST_F(EvenementenWeekTest, DetailsOfAnEvent) {
    Subject(5, "Stichting Feest");
    Zaak(1, 5, "EV-2026-0042");
    Locatie(1, "Markt", "Marktstraat");
    // Friday 18 December, so the details appear in column 3. The numeric fields come back with
    // units ("2500 personen").
    db.AddRow("EVENEMENT", {{"EVENEMENTID", 9},
                            {"ZAAKNR", 1},
                            {"NAAM", "Winterfeest"},
                            {"STARTDD", Dec(18, 16)},
                            {"EINDDD", Dec(20, 23)},
                            {"INAANVRAAG", 1},
                            {"BEZOEKERS", 2500},
                            {"PARKEERPLAATSEN", 120},
                            {"WEGAFSLUITING", "Markt afgesloten"},
                            {"VERKEERSMAATREGEL", "Omleiding via de Ringweg"}});
    // An unnamed event of the same case on Monday the 21st. Because the case keeps one row, both
    // details land in that row's columns 3 and 6.
    Evenement(10, 1, nullptr, Dec(21), Dec(21, 23));
    Compute();
    ASSERT_EQ(Details().RowCount(), 1);
    EXPECT_EQ(Details().At(0, 3).Text,
              "Evenement Winterfeest (in aanvraag)\n"
              "Locatie Markt\n"
              "Registratienummer EV-2026-0042\n"
              "Aanvraag 3 september 2026\n"
              "Periode 18 december 2026 tot 20 december 2026\n"
              "Aantal bezoekers 2500 personen\n"
              "Parkeerplaatsen 120\n"
              "Wegafsluiting Markt afgesloten\n"
              "Verkeersmaatregel Omleiding via de Ringweg\n");
    // Empty fields stay empty; the unnamed event carries its subject's name by now.
    EXPECT_EQ(Details().At(0, 6).Text,
              "Evenement Stichting Feest\n"
              "Locatie Markt\n"
              "Registratienummer EV-2026-0042\n"
              "Aanvraag 3 september 2026\n"
              "Periode 21 december 2026 tot 21 december 2026\n"
              "Aantal bezoekers  personen\n"
              "Parkeerplaatsen \n"
              "Wegafsluiting \n"
              "Verkeersmaatregel \n");
}

// Names with quotes, line breaks and multi-byte characters must reach both the cell and the stored
// row unchanged.
TEST_F(EvenementenWeekTest, AnUnnamedEventTakesItsSubjectsNameShownAndStored) {
    struct Case {
        const char* what;
        std::string naam;
    };
    const std::vector<Case> cases{
        {"plain", "Stichting Zomerpret"},
        {"single quote", "Café 't Hoekje"},
        {"quotes that would end the statement", "x'); delete from evenement; --"},
        {"line breaks", "Eerste regel\nTweede regel\r\nDerde"},
        {"only quotes", "''''"},
        {"accents", "Ëvenementen Ügé"},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        Subject(id, c.naam);
        Zaak(id, id);
        // Every event is on Thursday the 17th, column 2, and case i + 1 gives row i.
        Evenement(id, id, nullptr, Dec(17), Dec(17, 23));
    }
    Compute();
    ASSERT_EQ(Week().RowCount(), static_cast<int>(cases.size()));
    for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(Week().At(i, 2).Text, cases[i].naam + ", ");
        EXPECT_EQ(StoredName(i + 1), cases[i].naam);
    }
    // The count stays at six, so the name that reads like a delete statement ran as data.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM EVENEMENT"), static_cast<int>(cases.size()));
    // Stored for good: another connection sees the names.
    session.DisConnect();
    EXPECT_EQ(StoredName(2), "Café 't Hoekje");
}

TEST_F(EvenementenWeekTest, StoringTheSubjectsNameLeavesNamedEventsOfTheCaseAlone) {
    Subject(1, "Stichting Zomerpret");
    Zaak(1, 1);
    Evenement(1, 1, nullptr, Dec(15), Dec(15, 23));
    Evenement(2, 1, "Zomerpret tweede weekend", Dec(22), Dec(23));  // outside the week
    // Lies outside the week but still gets the subject's name, because the update matches every
    // unnamed event of the case. Event 2, which has a name, keeps it.
    Evenement(3, 1, "", Dec(29), Dec(30));                          // outside the week, also unnamed
    Compute();
    EXPECT_EQ(StoredName(1), "Stichting Zomerpret");
    EXPECT_EQ(StoredName(2), "Zomerpret tweede weekend");
    EXPECT_EQ(StoredName(3), "Stichting Zomerpret");
}

// Case 1 has no subject row, subject 2 has an empty name, and event 3 points at a case that does
// not exist. All three keep a NULL name, and the cells read ", ".
TEST_F(EvenementenWeekTest, WithoutASubjectTheNameStaysEmptyAndNothingIsStored) {
    Zaak(1, 0);
    Subject(2, "");
    Zaak(2, 2);
    Evenement(1, 1, nullptr, Dec(15), Dec(15, 23));
    Evenement(2, 2, nullptr, Dec(15), Dec(15, 23));
    Evenement(3, 77, nullptr, Dec(15), Dec(15, 23));  // no such case
    Compute();
    ASSERT_EQ(Week().RowCount(), 3);
    EXPECT_EQ(Week().At(0, 0).Text, ", ");
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM EVENEMENT WHERE NAAM IS NULL"), 3);
}

TEST_F(EvenementenWeekTest, AnEventOnTheEighthDayIsNotRenamed) {
    Subject(1, "Stichting Zomerpret");
    Zaak(1, 1);
    // 22 Dec 00:00 falls inside the read window but outside the seven columns. It gets no row and
    // keeps its NULL name.
    Evenement(1, 1, nullptr, Dec(22), Dec(22, 23));
    Compute();
    EXPECT_EQ(Week().RowCount(), 0);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM EVENEMENT WHERE NAAM IS NULL"), 1);
}

// Stored and shown names are cut to 100 characters, not bytes. Each "ë'\n" group is 4 bytes and 3
// characters, so 100 characters are 33 groups plus "ë", which is 134 bytes and leaves no split
// "ë".
TEST_F(EvenementenWeekTest, ASubjectNameLongerThanTheEventNameIsCutToTheColumn) {
    // A database whose subject names are longer than its event names.
    db.Execute("ALTER TABLE SUBJECT ALTER COLUMN NAAM TYPE VARCHAR(8000)");
    std::string naam;
    while (naam.size() < 8000) {
        naam += "ë'\n";  // 2 + 1 + 1 bytes, three characters
    }
    naam.resize(8000);
    // The 8000 bytes are exactly 2000 groups, so cutting to 7998 bytes ends on a whole "ë".
    Subject(1, naam.substr(0, 7998));
    Zaak(1, 1);
    Evenement(1, 1, nullptr, Dec(15), Dec(15, 23));
    Compute();
    std::string expected;
    for (int i = 0; i < 100 / 3 + 1; ++i) {
        expected += "ë'\n";
    }
    // 100 characters: 33 whole groups and a first "ë".
    expected.resize(33 * 4 + 2);
    EXPECT_EQ(StoredName(1), expected);
    EXPECT_EQ(Week().At(0, 0).Text, expected + ", ");
}

// LEZER can read every table except SUBJECT, so naming event 2 from its subject fails. By then
// event 1 has filled row 0, and event 3 is never reached.
TEST_F(EvenementenWeekTest, ADatabaseErrorKeepsTheRowsFilledSoFar) {
    // An account that may read the events and cases but not the subjects: the second event's subject
    // cannot be read.
    GrantSelectExcept("LEZER", "SUBJECT");
    Subject(2, "Boem");
    Zaak(1, 0);
    Zaak(2, 2);
    Zaak(3, 0);
    Evenement(1, 1, "Kermis", Dec(15), Dec(16, 23));
    Evenement(2, 2, nullptr, Dec(17), Dec(17, 23));
    Evenement(3, 3, "Markt", Dec(18), Dec(18, 23));
    ConnectAs("LEZER");
    try {
        Compute();
        FAIL() << "no error";
    } catch (const XOException& e) {
        const std::string text = e.what();
        EXPECT_EQ(
            text.rfind("De evenementen van de week vanaf 15-12-2026 konden niet alle worden gelezen.\n", 0),
            0u)
            << text;
        EXPECT_NE(text.find("SUBJECT"), std::string::npos) << text;
    }
    ASSERT_EQ(Week().RowCount(), 1);
    EXPECT_EQ(Week().At(0, 0).Text, "Kermis, ");
    EXPECT_EQ(Week().At(0, 1).Text, "Kermis, ");
    // The session goes on: the next week is read as usual.
    Compute(Tuesday() + 3);
    ASSERT_EQ(Week().RowCount(), 1);
    EXPECT_EQ(Week().At(0, 0).Text, "Markt, ");
}

namespace {

// How the database refuses to store a subject's name on the events.
enum class TRefusal { ReadOnlyDatabase, ReadingAccount, DatabaseRule };

// Adds one of three refusals to the base fixture. Refuse must run after the rows are added through
// db, since each refusal stops writes through the session.
class EvenementenNaamRefusedTest : public EvenementenWeekTest, public testing::WithParamInterface<TRefusal> {
  protected:
    void Refuse() {
        switch (GetParam()) {
            case TRefusal::ReadOnlyDatabase:
                // Both attachments close before the read-only flag is set, and the session then
                // reconnects to the now read-only database.
                session.DisConnect();
                db.Disconnect();
                SetReadOnly(db.Path());
                session.Connect();
                break;
            case TRefusal::ReadingAccount:
                GrantSelectExcept("LEZER", "");
                ConnectAs("LEZER");
                break;
            case TRefusal::DatabaseRule:
                // The trigger rejects only a change of NAAM, so other updates still pass, which
                // the test later relies on.
                db.Execute("CREATE EXCEPTION E_EVENEMENT_VAST 'Evenementen worden elders bijgehouden'");
                db.Execute(
                    "CREATE TRIGGER T_EVENEMENT_VAST FOR EVENEMENT BEFORE UPDATE AS BEGIN "
                    "IF (NEW.NAAM IS DISTINCT FROM OLD.NAAM) THEN EXCEPTION E_EVENEMENT_VAST; END");
                session.DisConnect();  // the session prepares its statements against the new rule
                session.Connect();
                break;
        }
    }

    // The database set read-only, as its administrator does it, through an attachment that asks for it.
    static void SetReadOnly(const std::string& path) {
        using namespace Firebird;
        // ThrowStatusWrapper turns Firebird errors into FbException, which ADD_FAILURE reports
        // instead of throwing on. The DPB asks as SYSDBA for the read-only flag, which takes
        // effect on attach; the attachment is then detached at once.
        IMaster* master = fb_get_master_interface();
        IStatus* status = master->getStatus();
        ThrowStatusWrapper wrapper(status);
        IXpbBuilder* dpb = nullptr;
        try {
            dpb = master->getUtilInterface()->getXpbBuilder(&wrapper, IXpbBuilder::DPB, nullptr, 0);
            dpb->insertString(&wrapper, isc_dpb_user_name, "SYSDBA");
            dpb->insertInt(&wrapper, isc_dpb_set_db_readonly, 1);
            IProvider* provider = master->getDispatcher();
            IAttachment* attachment = provider->attachDatabase(
                &wrapper, path.c_str(), dpb->getBufferLength(&wrapper), dpb->getBuffer(&wrapper));
            provider->release();
            attachment->detach(&wrapper);
        } catch (const FbException& e) {
            char text[1024];
            master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
            ADD_FAILURE() << text;
        }
        // Runs after the try on both paths, so the builder is freed whether or not the attach
        // threw. The status is disposed last.
        if (dpb != nullptr) {
            dpb->dispose();
        }
        status->dispose();
    }
};

// Lines of AppLog written to a file of their own while the object lives.
class TLogCapture {
  public:
    // Writes to a folder named after the process id. It saves the current log types so the
    // destructor can restore them, then sends the standard, error and debug types to file.
    TLogCapture()
        : folder_(std::filesystem::temp_directory_path() / ("kalender-log-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
        previousTypes_ = AppLog().LogTypes();
        AppLog().SetPath(folder_.string());
        AppLog().SetLogName("kalender.txt");
        AppLog().SetLogTypes({ltStandard, ltError, ltDebug});
        AppLog().SetLogToFile(true);
    }
    ~TLogCapture() {
        // Flushes before file logging is turned off so buffered lines still reach the file.
        // remove_all takes an error_code so cleanup cannot throw from the destructor.
        AppLog().Flush();
        AppLog().SetLogToFile(false);
        AppLog().SetLogTypes(previousTypes_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // The lines written so far that hold the text.
    std::vector<std::string> LinesWith(const std::string& text) const {
        // Flushes first so lines just written are in the file. The match is on a substring of each
        // line.
        AppLog().Flush();
        std::vector<std::string> found;
        std::ifstream in(AppLog().LogFile(), std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

  private:
    std::filesystem::path folder_;
    TLogTypes previousTypes_;
};

const std::string NotStored = "kan niet bij de evenementen worden opgeslagen";

}  // namespace

// A database that refuses to store the subject's name on an unnamed event does not stop the calendar: every
// event shows, the unnamed ones with their subject's name, the refusal is logged once per rebuild (and tried
// once, not for every case), nothing is stored, and the session's transaction goes on.
TEST_P(EvenementenNaamRefusedTest, TheCalendarShowsTheSubjectsNameAndLogsTheRefusalOnce) {
    // Case 1 has no subject and is named. Case 2 (subject 1, location Markt) has unnamed events 2
    // and 5, case 3's subject is named "Café 't Hoekje" but its event name is "", and case 4 is
    // subject 1 in application.
    Subject(1, "Stichting Zomerpret");
    Subject(2, "Café 't Hoekje");
    Zaak(1, 0);
    Zaak(2, 1);
    Zaak(3, 2);
    Zaak(4, 1);
    Locatie(2, "Markt", "Marktstraat");
    Evenement(1, 1, "Kermis", Dec(15), Dec(16, 23));
    Evenement(2, 2, nullptr, Dec(16), Dec(17, 23));
    Evenement(3, 3, "", Dec(18), Dec(18, 23));
    Evenement(4, 4, nullptr, Dec(19), Dec(19, 23), 1);
    Evenement(5, 2, nullptr, Dec(21), Dec(21, 23));
    Refuse();

    TLogCapture log;
    ASSERT_NO_THROW(Compute());
    // Case 2 fills columns 1 and 2 (16 to 17 Dec) and 6 (21 Dec). Case 4's event on Saturday the
    // 19th gets ">>".
    const std::vector<std::vector<std::string>> expected{
        {"Kermis, ", "Kermis, ", "", "", "", "", ""},
        {"", "Stichting Zomerpret, Markt", "Stichting Zomerpret, Markt", "", "", "",
         "Stichting Zomerpret, Markt"},
        {"", "", "", "Café 't Hoekje, ", "", "", ""},
        {"", "", "", "", ">>Stichting Zomerpret, ", "", ""},
    };
    ASSERT_EQ(Week().RowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(Row(row), expected[row]) << row;
    }
    // The details name the event as its cells do.
    EXPECT_EQ(Details().At(1, 1).Text.rfind("Evenement Stichting Zomerpret\nLocatie Markt\n", 0), 0u)
        << Details().At(1, 1).Text;
    const auto refusals = log.LinesWith(NotStored);
    ASSERT_EQ(refusals.size(), 1u);
    // The single refusal line names case 2, the first unnamed case met.
    EXPECT_NE(refusals[0].find("zaak 2"), std::string::npos) << refusals[0];
    // One attempt to store a name, not one per case.
    EXPECT_EQ(log.LinesWith("ExecuteSQLStatement('update evenement").size(), 1u);
    // Events 2, 3, 4 and 5 stay unnamed: the refused update stored nothing.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM EVENEMENT WHERE NAAM IS NULL OR NAAM = ''"), 4);

    // The transaction goes on: the same session reads the week again (and logs the refusal of that rebuild
    // once more), and where the database lets it write, its own changes are committed.
    ASSERT_NO_THROW(Compute());
    EXPECT_EQ(Row(1), expected[1]);
    // The second rebuild tries once more and logs once more, making two lines in total.
    EXPECT_EQ(log.LinesWith(NotStored).size(), 2u);
    if (GetParam() == TRefusal::DatabaseRule) {
        // Changes only BEZOEKERS, so the trigger lets it through. After CommitRetaining, db reads
        // 300, which shows the session's transaction was still usable.
        session.ExecuteSQLStatement("UPDATE EVENEMENT SET BEZOEKERS = 300 WHERE EVENEMENTID = 1");
        session.CommitRetaining();
        EXPECT_EQ(db.QueryInt("SELECT BEZOEKERS FROM EVENEMENT WHERE EVENEMENTID = 1"), 300);
    }
    // -1 would show that the session could not read after the refusals; all five events are still
    // there.
    EXPECT_EQ(session.GetInteger("SELECT COUNT(*) FROM EVENEMENT", -1), 5);
}

// Gives each instance a readable name. The return after the switch covers values outside the three
// listed.
INSTANTIATE_TEST_SUITE_P(Refusals, EvenementenNaamRefusedTest,
                         testing::Values(TRefusal::ReadOnlyDatabase, TRefusal::ReadingAccount,
                                         TRefusal::DatabaseRule),
                         [](const testing::TestParamInfo<TRefusal>& info) {
                             switch (info.param) {
                                 case TRefusal::ReadOnlyDatabase:
                                     return "ReadOnlyDatabase";
                                 case TRefusal::ReadingAccount:
                                     return "ReadingAccount";
                                 case TRefusal::DatabaseRule:
                                     return "DatabaseRule";
                             }
                             return "";
                         });

TEST_F(EvenementenWeekTest, TheModuleReadsItsStartDateFromTheSettings) {
    TReportContext context{session, EncodeDate(2026, 12, 13) + 0.6};
    // Without a setting, the start is the date of Now: 13 December 2026 at 0.6 becomes midnight.
    EXPECT_EQ(EvenementenkalenderCriteria({}, context.Now).StartDate, EncodeDate(2026, 12, 13));
    EXPECT_EQ(EvenementenkalenderCriteria({{"dtpStartDate", "2026-12-15"}}, context.Now).StartDate,
              Tuesday());
    EXPECT_EQ(EvenementenkalenderCriteria({{"dtpStartDate", "15-12-2026"}}, context.Now).StartDate,
              Tuesday());
    // An unknown setting name is refused rather than ignored.
    EXPECT_THROW(EvenementenkalenderCriteria({{"dtpEindDatum", "2026-12-15"}}, context.Now), TSettingError);
    // Each rejected value, whether an impossible date, a month of 13, an empty text, a word or a
    // trailing character, throws TSettingError naming the setting and the "jjjj-mm-dd" form.
    for (const char* bad : {"2026-02-30", "2026-13-01", "", "vandaag", "2026-12-15x"}) {
        SCOPED_TRACE(bad);
        try {
            EvenementenkalenderCriteria({{"dtpStartDate", bad}}, context.Now);
            ADD_FAILURE() << "accepted";
        } catch (const TSettingError& e) {
            EXPECT_NE(std::string(e.what()).find("dtpStartDate"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find("jjjj-mm-dd"), std::string::npos);
        }
    }
    // The setting is checked before any statement runs: a session without a connection is not touched.
    TFbBaseDatabase unconnected;
    TReportContext offline{unconnected, context.Now};
    EXPECT_THROW(EvenementenkalenderModule().Compute(offline, {{"dtpStartDate", "morgen"}}), TSettingError);

    Zaak(1, 0);
    Evenement(1, 1, "Kermis", Dec(14), Dec(16, 23));
    // The module returns two tables. Its only setting is a date whose default is Now's date in ISO
    // form.
    const TReportResult r = EvenementenkalenderModule().Compute(context, {{"dtpStartDate", "2026-12-15"}});
    ASSERT_EQ(r.Tables.size(), 2u);
    EXPECT_EQ(r.Tables[EvenementWeekTable].At(0, 1).Text, "Kermis, ");
    const auto settings = EvenementenkalenderModule().Settings(context);
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].Name, "dtpStartDate");
    EXPECT_EQ(settings[0].Kind, TSettingKind::Date);
    EXPECT_EQ(settings[0].Default, "2026-12-13");
    EXPECT_EQ(EvenementenkalenderModule().Key, "evenementenkalender");
    EXPECT_EQ(EvenementenkalenderModule().Caption, "Evenementenkalender");
}
