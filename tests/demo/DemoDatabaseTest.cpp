// A scale-1 demo database, built by pelvan-demo-db, against the main statement of every report with its
// default criteria (a period of the last year where the user picks a period, all users, the preset choices).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "DemoProgramRunner.h"
#include "FbConnection.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "Format.h"
#include "ReportCodeLists.h"
#include "XODateTime.h"
#include "xodblib.h"
#include "xolib.h"

namespace {

// Writes a date as the dtInterbase literal, so the tests build their statements as text, the way
// the reports' statements are shown.
std::string Lit(TDateTime value) {
    return DateTimeToSQL(dtInterbase, value);
}

// Puts each code between single quotes as it stands and places join only between terms; an empty
// list gives an empty string.
std::string CodeTerms(const std::vector<std::string>& codes, const std::string& join) {
    std::string out;
    for (std::size_t i = 0; i < codes.size(); ++i)
        out += (i ? join : "") + "code='" + codes[i] + "'";
    return out;
}

}  // namespace

// All tests of the suite share one copy of the demo database and one connection, held in static
// members created once in SetUpTestSuite.
class DemoDatabase : public ::testing::Test {
  protected:
    // Order matters: the file is copied before connecting, and the read_committed, rec_version,
    // nowait transaction becomes the default, so queries made without their own transaction run in
    // it; ASSERT_NO_FATAL_FAILURE ends setup when the copy failed.
    static void SetUpTestSuite() {
        folder = std::make_unique<TDemoTempFolder>();
        path = (folder->Path() / "demo.fdb").string();
        ASSERT_NO_FATAL_FAILURE(CopyOfTodaysDatabase(path));
        connection = std::make_unique<TFbConnection>();
        connection->SetDatabase(path);
        connection->SetUserName("SYSDBA");
        connection->SetCharSet("UTF8");
        connection->Connect();
        transaction = std::make_unique<TFbTransaction>(connection.get());
        transaction->SetParams({"read_committed", "rec_version", "nowait"});
        connection->SetDefaultTransaction(transaction.get());
    }
    // Teardown runs in reverse: the transaction goes before the disconnect, and the folder holding
    // the file goes last.
    static void TearDownTestSuite() {
        transaction.reset();
        if (connection)
            connection->Disconnect();
        connection.reset();
        folder.reset();
    }

    // CTest runs every test in a process of its own: the database of the day is built once per build of the
    // program and copied for each process (the embedded engine lets only one process open a file).
    static void CopyOfTodaysDatabase(const std::string& target) {
        namespace fs = std::filesystem;
        // PELVAN_DEMO_CACHE_DIR and PELVAN_DEMO_DB_EXE come from the build as compile definitions.
        const fs::path cacheDir = PELVAN_DEMO_CACHE_DIR;
        // The program's modification time goes into the cache name, so a rebuilt program gets a
        // new fixture even on the same day.
        const auto stamp = fs::last_write_time(PELVAN_DEMO_DB_EXE).time_since_epoch().count();
        const std::string today = FormatDateTime("yyyy-mm-dd", Date());
        const std::string name =
            "demo-fixture-" + today + "-" + std::to_string(static_cast<unsigned long long>(stamp)) + ".fdb";
        const fs::path cache = cacheDir / name;
        // Every test process takes the same exclusive flock before looking at the cache, so only
        // one of them builds the fixture while the others wait and then copy it.
        const int lock = open((cacheDir / "demo-fixture.lock").c_str(), O_CREAT | O_RDWR, 0644);
        ASSERT_GE(lock, 0);
        flock(lock, LOCK_EX);
        // Before building, fixtures of earlier days or builds are deleted, so the cache directory
        // holds at most the current one once this process has run.
        if (!fs::exists(cache)) {
            for (const auto& entry : fs::directory_iterator(cacheDir)) {
                const std::string file = entry.path().filename().string();
                if (file.rfind("demo-fixture-", 0) == 0 && file.ends_with(".fdb"))
                    fs::remove(entry.path());
            }
            // A fixed seed and scale with today's date give the same data for every process of the
            // day, with dates that follow the current date.
            const TProgramResult run =
                RunDemoProgram({"--out", cache.string(), "--scale", "1", "--seed", "11", "--today", today});
            // EXPECT rather than ASSERT, so the function goes on to release the lock; a failed run
            // leaves no file, and copy_file then reports the error.
            EXPECT_EQ(run.ExitCode, 0) << run.Err;
        }
        std::error_code ec;
        // The error_code overload does not throw, so the lock is always released before the
        // assertion below can return early.
        fs::copy_file(cache, target, ec);
        flock(lock, LOCK_UN);
        close(lock);
        ASSERT_FALSE(ec) << ec.message();
    }

    // The rows of a statement, every column as text.
    static std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        // The guard is created after Open and closes the query when Rows returns or throws; every
        // field is read through AsString, so numbers and dates come back as text.
        TFbQuery query(connection.get());
        query.SetSQL(sql);
        query.Open();
        TQueryGuard guard(query);
        std::vector<std::vector<std::string>> rows;
        for (query.First(); !query.Eof(); query.Next()) {
            std::vector<std::string> row;
            for (int i = 0; i < query.FieldCount(); ++i)
                row.push_back(query.Fields(i).AsString());
            rows.push_back(std::move(row));
        }
        return rows;
    }
    // Counts the rows a statement returns, not the value of a COUNT(*).
    static int Count(const std::string& sql) { return static_cast<int>(Rows(sql).size()); }
    // Returns -1 when there is no row or the first value is empty, as for a null, so a check
    // against 0 fails instead of passing on a missing row; text that is no number makes std::stoi
    // throw.
    static int Int(const std::string& sql) {
        const auto rows = Rows(sql);
        return rows.empty() || rows[0][0].empty() ? -1 : std::stoi(rows[0][0]);
    }

    // 365 days back from the current moment, time of day included.
    static TDateTime YearAgo() { return IncDay(Now(), -365); }

    static std::unique_ptr<TDemoTempFolder> folder;
    static std::string path;
    static std::unique_ptr<TFbConnection> connection;
    static std::unique_ptr<TFbTransaction> transaction;
};

std::unique_ptr<TDemoTempFolder> DemoDatabase::folder;
std::string DemoDatabase::path;
std::unique_ptr<TFbConnection> DemoDatabase::connection;
std::unique_ptr<TFbTransaction> DemoDatabase::transaction;

// The preset statement of the report itself, which must give more than 100 cases.
TEST_F(DemoDatabase, VerleendeVergunningen) {
    // Preset: decision "verleend", product type 28 left out.
    const auto cases =
        Rows("SELECT * FROM ZAAK WHERE PRODUKTTYPENR <> 28 \n AND Lower(besluit) = 'verleend'");
    ASSERT_GT(cases.size(), 100u);
    // The channel filter adds initiator 1 or no initiator at all; some cases must remain.
    EXPECT_GT(Count("SELECT * FROM ZAAK WHERE PRODUKTTYPENR <> 28 \n AND Lower(besluit) = 'verleend'\n"
                    " AND (ZAAKINITIATORNR = 1 OR ZAAKINITIATORNR IS NULL)"),
              0);
    // The statistics read the fee of a decided case.
    EXPECT_GT(Count("select waarde, betaald from leges where zaaknr in (select zaakid from zaak where "
                    "lower(besluit) = 'verleend')"),
              0);
    // Before release 3.4: the permit table and the history table.
    EXPECT_GT(Count("SELECT VERGUNNING.*, zaak.registratienummer as registratienummer, SUBJECT.NAAM, "
                    "SUBJECT.CONTACTPERSOON, SUBJECT.STRAAT FROM VERGUNNING, SUBJECT, zaak WHERE "
                    "VERGUNNING.SUBJECTNR=SUBJECT.SUBJECTID and vergunning.zaaknr = zaak.zaakid AND "
                    "lower(zaak.besluit) = 'verleend'"),
              0);
    // The history table is matched by registration number, not by case id as the permit table is.
    EXPECT_GT(
        Count("SELECT GES_VERGUNNING.*, zaak.registratienummer as registratienummer, GES_BEDRIJF.NAAM, "
              "GES_BEDRIJF.AANVRAAGNAAM AS CONTACTPERSOON, GES_BEDRIJF.STRAAT FROM GES_VERGUNNING, "
              "GES_BEDRIJF, "
              "zaak WHERE GES_BEDRIJF.GES_BEDRIJFID=GES_VERGUNNING.GES_BEDRIJFNR and ges_vergunning.zaaknr = "
              "zaak.zaakid AND ges_vergunning.registratienummer in (select registratienummer from zaak where "
              "lower(besluit) = 'verleend')"),
        0);
}

TEST_F(DemoDatabase, VergunningenChartAndMonthlyOverview) {
    // The period runs from the first day of this year to the first day of the next; the empty %s
    // stands for the optional filter the report leaves empty by default.
    const int year = YearOf(Now());
    const std::string start = Lit(EncodeDate(year, 1, 1));
    const std::string next = Lit(EncodeDate(year + 1, 1, 1));
    EXPECT_GT(
        Count(Format("select count(produkttypenr), produkttypenr from vergunning where (geldigheidsdatum is "
                     "null or geldigheidsdatum > %s) and verleningdatum < %s %s group by produkttypenr",
                     start, next, "")),
        3);
    EXPECT_GT(Count(Format(
                  "select count(typeontheffingnr), typeontheffingnr from ontheffing where "
                  "(geldigheidsdatumeinde is null or geldigheidsdatumeinde > %s) and datumverlening < %s %s "
                  "group by typeontheffingnr",
                  start, next, "")),
              1);
    // The monthly overview of the last twelve months holds permits in both blocks.
    int applied = 0, granted = 0;
    // Each step goes 31 days back from now and takes the first day of the month that day falls in;
    // e adds that month's day count, so a 30-day month gives the first day of the following month.
    for (int m = 0; m < 12; ++m) {
        const TDateTime s = EncodeDate(YearOf(IncDay(Now(), -31 * m)), MonthOf(IncDay(Now(), -31 * m)), 1);
        const TDateTime e = IncDay(s, DaysInAMonth(YearOf(s), MonthOf(s)));
        applied += Count(
            Format("select produkttypenr, count(produkttypenr) from vergunning where  (%s >= %s and %s < "
                   "%s) %s group by produkttypenr",
                   "aanvraagdatum", Lit(s), "aanvraagdatum", Lit(e), ""));
        granted += Count(
            Format("select produkttypenr, count(produkttypenr) from vergunning where  (%s >= %s and %s < "
                   "%s) %s group by produkttypenr",
                   "verleningdatum", Lit(s), "verleningdatum", Lit(e), ""));
    }
    // The sums count group rows, one per product type per month, across all twelve steps.
    EXPECT_GT(applied, 12);
    EXPECT_GT(granted, 12);
    // Rows of ges_vergunning whose registration number belongs to no case.
    EXPECT_GT(Count("select produkttype, count(produkttype) from ges_vergunning where (aanvraagdatum >= " +
                    Lit(EncodeDate(2000, 1, 1)) + " and aanvraagdatum < " + Lit(Now()) +
                    ") and registratienummer not in (select distinct (registratienummer) from zaak where "
                    "registratienummer is not null)  group by produkttype"),
              0);
}

TEST_F(DemoDatabase, PublicatieVergunningen) {
    // Preset: the decision date in the period, events left out; then the events.
    for (const char* events : {"and vergunning.produkttypenr <> 22", "and vergunning.produkttypenr = 22"}) {
        EXPECT_GT(Count(Format(
                      "select vergunning.*, zaak.registratienummer from vergunning, zaak where "
                      "vergunning.zaaknr=zaak.zaakid and verleningdatum >= %s and verleningdatum <= %s %s %s",
                      Lit(YearAgo()), Lit(IncDay(Now(), 1)), events, "")),
                  0)
            << events;
    }
    // The module's own default period of thirty days finds permits too.
    EXPECT_GT(Count(Format(
                  "select vergunning.*, zaak.registratienummer from vergunning, zaak where "
                  "vergunning.zaaknr=zaak.zaakid and verleningdatum >= %s and verleningdatum <= %s %s %s",
                  Lit(IncDay(Now(), -30)), Lit(IncDay(Now(), 1)), "and vergunning.produkttypenr <> 22", "")),
              0);
    // The reason filter fills the last %s after the product filter.
    EXPECT_GT(
        Count(Format("select vergunning.*, zaak.registratienummer from vergunning, zaak where "
                     "vergunning.zaaknr=zaak.zaakid and aanvraagdatum >= %s and aanvraagdatum <= %s %s %s",
                     Lit(YearAgo()), Lit(IncDay(Now(), 1)), "and vergunning.produkttypenr <> 22",
                     " and Lower(zaak.redenaanvraag) = 'nieuwe vestiging'")),
        0);
}

TEST_F(DemoDatabase, AanvraagEnVerlening) {
    // Thirty days back to tomorrow, appended to both flag statements below.
    const std::string period =
        Format(" and datum >= %s and datum <= %s", Lit(IncDay(Now(), -30)), Lit(IncDay(Now(), 1)));
    EXPECT_GT(
        Count("select * from vlaghistorie where (code = 'dh1_5a-5b' or code = 'aw1_1a-1b' or code = "
              "'dh10I_1-2a' or code = 'dh10I_1-2b' or code = 'dh13_1a-1b' or code = 'dh15_1a-1a2' or code = "
              "'ev1_1a-1b' or code='ex1_5a-5b' or code = 'ex1_10a-10b' or code = 'ex2_5a-5b' or code = "
              "'ex3_5a-5b' or code = 'vt1_1-2')" +
              period),
        0);
    EXPECT_GT(
        Count(
            "select * from vlaghistorie where (code = 'aw1_1d-3' or code = 'aw1_2c-3' or code = "
            "'dh1_10c4-10c5' or code = 'dh10I_2c-3' or code = 'dh13_10c4-10c5' or code = 'dh15_4-5' or code "
            "= 'dh15_1d-5' or code='ev1_4a1-4a2' or code = 'ev1_3c-4a1' or code = 'ex2_10a-10b' or code = "
            "'ex3_10a-10b' or code = 'vt1_5-6')" +
            period),
        0);
    // Every flag leads to its process, subject and product.
    EXPECT_EQ(
        Int("select count(*) from vlaghistorie v where code <> 'unlock' and not exists (select 1 from proces "
            "p, subject s where p.procesid = v.procesnr and s.subjectid = p.subjectnr)"),
        0);
}

// The statement is built the way the step report builds it: the list's codes joined by OR and the
// closing bracket right before group by; one row per date, so more than zero rows means some code
// of the list is present.
TEST_F(DemoDatabase, EveryCodeListOfTheStepReportsCounts) {
    // MaakSeries with all users and no subject filter: the statement per series.
    for (const TReportCodeList& list : ReportCodeLists()) {
        std::string sql = "select count(vlaghistorieid), datum from vlaghistorie where (";
        for (std::size_t i = 0; i < list.Codes.size(); ++i) {
            // "OR" follows every term but the last, so the terms join into one condition.
            sql += Format("(code='%s') ", list.Codes[i]) + (i + 1 < list.Codes.size() ? "OR" : "");
        }
        sql += ")group by datum";
        EXPECT_GT(Count(sql), 0) << list.Name;
    }
    // And every single code of them.
    std::set<std::string> present;
    // Collects every code that occurs, so each code of each list can be checked on its own.
    for (const auto& row : Rows("select distinct code from vlaghistorie"))
        present.insert(row[0]);
    for (const TReportCodeList& list : ReportCodeLists()) {
        for (const std::string& code : list.Codes)
            EXPECT_TRUE(present.count(code)) << list.Name << ": " << code;
    }
}

// The busiest user is the one with the most processes; if there were none, Int gives -1 and the
// count below would find nothing.
TEST_F(DemoDatabase, GestarteZakenWithSubjectFilterAndUser) {
    // With a subject criterion (a name part) and the busiest user, the counts are restricted but not empty.
    const int user =
        Int("select first 1 gebruikernr from proces where gebruikernr is not null group by gebruikernr "
            "order by count(*) desc");
    // "%%" is the escape Format needs, so the LIKE receives %caf%.
    EXPECT_GT(
        Count(Format("select count(vlaghistorieid), datum from vlaghistorie where ((code='dh1_5a-5b') OR"
                     "(code='ex1_5a-5b') ) and procesnr in ( select procesid from proces where SUBJECTNR IN "
                     "(SELECT SUBJECTID FROM SUBJECT \nWHERE \nSUBJECT.DELETED<>1 \n AND (LOWER(NAAM) LIKE "
                     "'%%caf%%')) and gebruikernr = %d)group by datum",
                     user)),
        0);
}

TEST_F(DemoDatabase, LeadTimesPairStartAndEndFlags) {
    // Per module: the codes to fetch, the codes that start a stage and the codes that end one.
    struct Module {
        const char* name;
        std::vector<std::string> order, start, end;
    };
    const auto& lists = ReportCodeLists();
    // Returns the codes of the list with the given name, or an empty list when no list has that
    // name.
    auto list = [&](const std::string& name) {
        for (const auto& l : lists) {
            if (l.Name == name)
                return l.Codes;
        }
        return std::vector<std::string>{};
    };
    // An empty end list means that every fetched code that is not a start code ends a stage.
    const std::vector<Module> modules = {
        {"Doorlooptijd inrichtingseisen",
         list("Doorlooptijd inrichtingseisen"),
         {"8.7.1.1.1", "8.7.2.1.1", "dh1_8a-8b", "dh1_8a-8c", "dh3_8a-8b", "dh3_8a-8c"},
         {"8.7.1.2.1", "8.7.2.2.1", "dh3_8c-8f", "dh3_8b-8f", "dh1_8b-8e", "dh1_8b-8f"}},
        {"Doorlooptijd leidinggevenden",
         list("Doorlooptijd leidinggevenden"),
         {"9.2.a.1", "9.4.a.1", "dh1_9a-9c", "dh3_9a-9c", "dh13_1c-1e", "dh1_9a-9b", "dh3_9a-9b",
          "dh13_1c-1d"},
         {}},
        {"Doorlooptijd vergunning",
         list("Doorlooptijd vergunning"),
         {"5.1.1.2", "dh1_5a-5b", "dh13_1a-1b", "dh10I_1-2a", "dh10I_1-2b"},
         {}}};
    for (const Module& m : modules) {
        // Ordering by process, date and code brings each process's flags together in time order,
        // which the walk below relies on.
        const auto rows = Rows("select procesnr, datum, code from vlaghistorie where " +
                               CodeTerms(m.order, " or ") + " order by procesnr, datum, code");
        ASSERT_FALSE(rows.empty()) << m.name;
        // Stages within one process: an end flag after a start flag of the same process.
        std::set<std::string> starts(m.start.begin(), m.start.end());
        std::set<std::string> ends(m.end.begin(), m.end.end());
        int stages = 0;
        std::string process;
        bool open = false;
        // Moving to a new process closes any open stage; a start code opens one, and an end code
        // counts a stage only while one is open.
        for (const auto& row : rows) {
            if (row[0] != process) {
                process = row[0];
                open = false;
            }
            const bool isEnd = m.end.empty() ? !starts.count(row[2]) : ends.count(row[2]) > 0;
            if (starts.count(row[2])) {
                open = true;
            } else if (isEnd && open) {
                ++stages;
            }
        }
        EXPECT_GT(stages, 50) << m.name;
    }
}

TEST_F(DemoDatabase, Werkvoorraad) {
    // The first column of each row is the queue id, put as text into the statements below.
    const auto queues = Rows("SELECT * FROM STATELIST ORDER BY STATELISTID");
    ASSERT_GT(queues.size(), 3u);
    int waiting = 0;
    for (const auto& q : queues) {
        waiting +=
            Int("select count(stateid) from state where edgenr in (select edgenr from edgestatelist where "
                "statelistnr = " +
                q[0] + ")");
    }
    EXPECT_GT(waiting, 50);
    // The first user by name who has a name; his share sums the waiting states of his own
    // processes.
    const int user = Int("SELECT FIRST 1 GEBRUIKERID FROM GEBRUIKER WHERE NAAM IS NOT NULL ORDER BY NAAM");
    int mine = 0;
    for (const auto& q : queues) {
        mine += Int(
            Format("select count(stateid) from state where edgenr in (select edgenr from edgestatelist where "
                   "statelistnr = %s) and procesnr in (select procesid from proces where gebruikernr = %d)",
                   q[0], user));
    }
    EXPECT_GT(mine, 0);
    EXPECT_GT(Count("SELECT * FROM GEBRUIKER ORDER BY NAAM"), 5);
}

TEST_F(DemoDatabase, Leges) {
    // The stored value is compared as text, comma included.
    EXPECT_EQ(Rows("SELECT WAARDE FROM INSTELLING WHERE INSTELLINGID = 1907")[0][0], "45,50");
    // Preset: the first permit kind of the list ("ProduktType" checked), company fees.
    const auto first =
        Rows("SELECT PRODUKTTYPEID FROM PRODUKTTYPE WHERE ISVERGUNNING=1 ORDER BY BESCHRIJVING");
    ASSERT_FALSE(first.empty());
    // Shared by the company and person statements; both end with "in" and a newline, so the
    // subquery appended to them completes the statement.
    const std::string tail =
        "STRAAT,POSTCODE,PLAATS,POST_STRAAT,POST_POSTCODE,POST_PLAATS,POSTBUSNUMMER,AANVRAAGNAAM,POSTB_"
        "POSTCODE,"
        "POSTB_PLAATS,zaak.registratienummer,zaak.redenaanvraag,\nleges.produkttypenr, leges.apvmodulenr, "
        "leges.zaaknr, leges.soortleges, leges.periodestart, leges.periodeeind, leges.waarde, leges.betaald, "
        "leges.aantal\n";
    const std::string company =
        "select bedrijf.kvknummer, bedrijf.naam, bedrijf.straat, bedrijf.postcode, bedrijf.plaats, "
        "pref_adres, "
        "bedrijf.handelsnaam,\n" +
        tail +
        "from bedrijf,leges,zaak where bedrijf.subjectnr = leges.subjectnr and zaak.zaakid = leges.zaaknr "
        "and "
        "leges.legesid in\n";
    const std::string person =
        "select subpersoon.bsnummer, subpersoon.achternaam, subpersoon.straat, subpersoon.postcode, "
        "subpersoon.plaats, pref_adres,subpersoon.voornaam,\n" +
        tail +
        "from subpersoon,leges,zaak where subpersoon.subjectnr = leges.subjectnr and zaak.zaakid = "
        "leges.zaaknr and "
        "leges.legesid in\n";
    EXPECT_GT(Count(company +
                    Format("  (select legesid from leges where\n leges.produkttypenr=%s and apvmodulenr = "
                           "-1\n)",
                           first[0][0])),
              0);
    // The company statement must also find fees for each of these product types, not only for the
    // first kind.
    for (const char* pt : {"1", "3", "5", "22"}) {
        EXPECT_GT(Count(company +
                        Format("  (select legesid from leges where\n leges.produkttypenr=%s and apvmodulenr "
                               "= -1\n)",
                               pt)),
                  0)
            << pt;
    }
    // The person statement with every fee, with no filter.
    EXPECT_GT(Count(person + "  (select legesid from leges)"), 0);
    // The current year's fees, and amounts that come from the tariffs.
    const int year = YearOf(Now());
    // Fees whose period starts from the first day of last year to the last day of this year.
    EXPECT_GT(Count(company + Format("  (select legesid from leges where\n leges.periodestart>=%s and "
                                     "leges.periodestart<=%s\n)",
                                     Lit(EncodeDate(year - 1, 1, 1)), Lit(EncodeDate(year, 12, 31)))),
              0);
    // A fee of product type 1 without an amount of its own; the tariffs in LEGESW for its product
    // type and kind must hold a row valid from now or earlier.
    const auto computed = Rows(
        "select first 1 produkttypenr, soortleges, periodestart from leges where (waarde = 0 or "
        "waarde is null) and produkttypenr = 1");
    ASSERT_FALSE(computed.empty());
    EXPECT_GT(Count("SELECT VANAF, WAARDE FROM LEGESW WHERE PRODUKTTYPENR=" + computed[0][0] +
                    " AND SOORTLEGES=" + computed[0][1] + " AND VANAF<=" + Lit(Now()) + " ORDER BY VANAF"),
              0);
    // Every kind of fee and every way of payment.
    EXPECT_EQ(Count("select distinct soortleges from leges"), 4);
    EXPECT_EQ(Count("select distinct betaalwijze from leges"), 4);
    // Pro-rata fees of presence permits, over periods.
    EXPECT_GT(
        Count(
            "select * from leges where produkttypenr in (5, 11) and periodeeind is not null and aantal > 0"),
        0);
}

TEST_F(DemoDatabase, Evenementenkalender) {
    // Date() has no time part, so the window covers events that start within seven days and have
    // not ended before today.
    const TDateTime s = Date();
    const auto events = Rows(
        Format("select * from evenement where startdd <= %s and einddd >= %s", Lit(IncDay(s, 7)), Lit(s)));
    ASSERT_GT(events.size(), 0u);
    // The first such event is used for the location and detail checks.
    const auto one =
        Rows(Format("select evenementid, zaaknr from evenement where startdd <= %s and einddd >= %s",
                    Lit(IncDay(s, 7)), Lit(s)));
    EXPECT_GT(Count("SELECT STRAAT, STRAATNAAM FROM EVENEMENTLOC WHERE ZAAKNR = " + one[0][1]), 0);
    // The detail statement, with "evenement.*" (a bare "*" followed by more items does not parse).
    EXPECT_EQ(Count("select evenement.*, zaak.registratienummer from evenement, zaak where evenementid = " +
                    one[0][0] + " and zaak.zaakid = evenement.zaaknr"),
              1);
    // Events without a name take the name of their case's subject.
    EXPECT_GT(Int("select count(*) from evenement where naam is null"), 0);
}

TEST_F(DemoDatabase, ExportMsExcel) {
    // More than 500 companies of subjects that are not deleted, and more than 500 persons that are
    // not a legal person.
    EXPECT_GT(
        Count("SELECT * FROM BEDRIJF WHERE SUBJECTNR IN (SELECT SUBJECTID FROM SUBJECT WHERE DELETED<>1)"),
        500);
    EXPECT_GT(Count("SELECT * FROM PERSOON WHERE NOT ISRECHTSPERSOON=1"), 500);
    // At least one company with a speelauto of type 1 that also has a fee of product type 5 or 11.
    EXPECT_GT(
        Int("select count(*) from bedrijf b where exists (select 1 from speelauto s where s.bedrijfnr = "
            "b.bedrijfid and s.speelautotypenr = 1) and exists (select 1 from leges l where l.subjectnr = "
            "b.subjectnr and (l.produkttypenr = 5 or l.produkttypenr = 11))"),
        0);
    EXPECT_GT(Int("select count(*) from terras"), 0);
    EXPECT_GT(Int("select sum(oppervlakte) from lokaliteit"), 0);
    // The persons linked by ROLPERSOON to the subject of the first company.
    EXPECT_GT(
        Count("SELECT PERSOONID,VOORNAAM,ACHTERNAAM,STRAAT,POSTCODE,PLAATS FROM PERSOON WHERE NOT "
              "ISRECHTSPERSOON=1 AND PERSOONID IN (SELECT PERSOONNR FROM ROLPERSOON WHERE SUBJECTNR = " +
              Rows("select first 1 subjectnr from bedrijf")[0][0] + " )"),
        0);
    // Each of these tables must hold rows.
    for (const char* table :
         {"bedrijf", "edge", "leges", "proces", "step", "subject", "subpersoon", "vergunning", "zaak"}) {
        EXPECT_GT(Count(Format("select * from %s", table)), 0) << table;
    }
}

TEST_F(DemoDatabase, AfgerondeEnLopendeAanvragen) {
    // The period runs from a year ago to now and is appended to each statement below.
    const std::string period =
        Format(" and aanvraagdd >= %s and aanvraagdd <= %s", Lit(YearAgo()), Lit(Now()));
    EXPECT_GT(
        Count(
            "select zaakid, subjectnr, registratienummer, besluit, besluitdd, zaakinitiatornr, "
            "produkttypenr, "
            "eindtermijn, aanvraagdd, gebruikernr from zaak where (besluit is not null or besluit <> '') and "
            "produkttypenr <> 28" +
            period),
        500);
    EXPECT_GT(
        Count(
            "select produkttypenr, count( produkttypenr ) from zaak where (besluit is not null or besluit <> "
            "'') and produkttypenr <> 28" +
            period + " group by produkttypenr"),
        10);
    // Open cases: no decision, or an empty one.
    EXPECT_GT(
        Count("select zaakid, subjectnr, registratienummer, produkttypenr, zaakinitiatornr, eindtermijn, "
              "aanvraagdd, gebruikernr from zaak where (besluit is null or besluit = '') and produkttypenr "
              "<> 28" +
              period),
        50);
    // The modules' own default period of one month finds both kinds too.
    const std::string month =
        Format(" and aanvraagdd >= %s and aanvraagdd <= %s", Lit(IncDay(Now(), -30)), Lit(Now()));
    EXPECT_GT(
        Count("select zaakid from zaak where (besluit is not null or besluit <> '') and produkttypenr <> 28" +
              month),
        0);
    EXPECT_GT(
        Count("select zaakid from zaak where (besluit is null or besluit = '') and produkttypenr <> 28" +
              month),
        0);
    // The decision list of "Afgeronde aanvragen" and the channel filter.
    EXPECT_GT(Count("select distinct(besluit) from zaak order by besluit"), 8);
    // The channel filter with initiator 2 over the same period.
    EXPECT_GT(Count("select zaakid from zaak where (besluit is not null or besluit <> '')" + period +
                    " AND ZAAKINITIATORNR = 2"),
              0);
}

TEST_F(DemoDatabase, BezwaarEnBeroep) {
    // One year back to now; more than ten objections or appeals must fall in it.
    const std::string w =
        Format("bezwaarberoepschriftdd >= %s and bezwaarberoepschriftdd <= %s", Lit(YearAgo()), Lit(Now()));
    EXPECT_GT(Count("select * from bezwaarberoep where " + w), 10);
    // The module's own default period of one month.
    EXPECT_GT(Count(Format("select * from bezwaarberoep where bezwaarberoepschriftdd >= %s and "
                           "bezwaarberoepschriftdd <= %s",
                           Lit(IncMonthExt(-1, Now())), Lit(Now()))),
              0);
    // Each type from 1 to 3 occurs at least once.
    for (int type = 1; type <= 3; ++type) {
        EXPECT_GT(Count(Format("select * from bezwaarberoep where bezwaarberoeptypenr = %d", type)), 0)
            << type;
    }
    EXPECT_GT(Count("select * from bezwaarberoep where heeftvovo = 1 and uitspraakvrzrechter is not null"),
              0);
    EXPECT_GT(Count("select * from bezwaarberoep where lower(adviesabc) = 'ongegrond'"), 0);
    EXPECT_GT(
        Count("select * from bezwaarberoep where bezwaarberoeptypenr = 1 and lower(uitspraak) = 'ongegrond'"),
        0);
}

TEST_F(DemoDatabase, BestuurlijkeMaatregelen) {
    // The condition ends in a space and is placed inside the brackets of each subquery below.
    const std::string w = Format("controledd >= %s and controledd <= %s ", Lit(YearAgo()), Lit(Now()));
    // Nothing ticked: the measure rows of the inspections in the period.
    EXPECT_GT(
        Count(
            "select * from bestmaatregelzhvn where controlenr in (select controleid from controle where ( " +
            w + "))"),
        20);
    // Measures restricted to violation types 1 to 3 and to inspections in groups 2 to 4.
    EXPECT_GT(
        Count("select distinct controlenr from bestmaatregelzhvn where overtredingtypenr in (1,2,3) and "
              "controlenr in (select controleid from controle where ( " +
              w + " and overtredinggroepnr in (2,3,4) ))"),
        0);
    // The module's own default period of one month back from now.
    EXPECT_GT(
        Count(Format("select * from bestmaatregelzhvn where controlenr in (select controleid from controle "
                     "where ( controledd >= %s and controledd <= %s ))",
                     Lit(IncMonthExt(-1, Now())), Lit(Now()))),
        0);
    // "Niet in behandeling".
    EXPECT_GT(
        Count("select * from controle where (" + w +
              " and zaaknr in (select zaakid from zaak where (lower(besluit) = 'niet in behandeling')or "
              "lower(besluit) = 'wordt bibob-zaak' or lower(besluit) = 'behandeling gestaakt') )"),
        0);
    EXPECT_GT(Count("select * from controle where zaaknrspoedsluiting is not null"), 0);
    EXPECT_GT(Count("select * from controle where typecontrole = 'mg'"), 0);
    EXPECT_GT(Count("select * from controle where typePand = 'woning'"), 0);
    // The lists number their ids without gaps from their first id.
    EXPECT_EQ(Int("select max(overtredinggroepid) - count(*) from overtredinggroep"), 0);
    // max minus count is 0 when the ids run without gaps from 1: ids 1, 2, 3 give 3 - 3 = 0, ids
    // 1, 2, 4 give 4 - 3 = 1.
    EXPECT_EQ(Int("select max(overtredingtypeid) - count(*) from overtredingtype"), 0);
    EXPECT_EQ(Int("select max(maatregelid) - count(*) from maatregel"), 0);
}

TEST_F(DemoDatabase, WetDwangsom) {
    // Processes of subjects that are not deleted, past their deadline, with a state on an edge
    // that has a start step; more than five must exist.
    EXPECT_GT(
        Count(Format(
            "select procesid, subjectnr, produkttypenr, eindtermijn from proces where %s AND eindtermijn "
            "< %s and procesid in (select procesnr from state where edgenr not in (select edgeid from "
            "edge where startstepnr is null or startstepnr = 0))",
            "subjectnr in (select subjectid from subject where deleted <> 1)", Lit(Now()))),
        5);
}

TEST_F(DemoDatabase, Subjecten) {
    // More than 900 subjects that are not deleted.
    EXPECT_GT(Count("SELECT * FROM SUBJECT \nWHERE \nSUBJECT.DELETED<>1 "), 900);
    // The doubled quote inside the literal makes the LIKE search for the text 't.
    EXPECT_GT(Count("SELECT * FROM SUBJECT \nWHERE \nSUBJECT.DELETED<>1 \n AND (LOWER(NAAM) LIKE '%''t%')"),
              0);
    // Deleted subjects exist as well, so the DELETED<>1 filter above has something to leave out.
    EXPECT_GT(Int("select count(*) from subject where deleted = 1"), 0);
}

TEST_F(DemoDatabase, SubjectSearchScreenLists) {
    EXPECT_GT(Count("SELECT * FROM INSTANTIE WHERE TYPEINST=1"), 0);
    EXPECT_GT(Count("SELECT * FROM STADSDEEL"), 0);
    EXPECT_GT(Count("SELECT BESCHRIJVING FROM GEBIED ORDER BY BESCHRIJVING"), 1);
    EXPECT_GT(Count("select * from apvmodule order by naam"), 0);
    EXPECT_GT(Count("select distinct chapter from infochapter"), 1);
    EXPECT_GT(
        Count("SELECT subjectsoortid, beschrijving as beschrijving FROM SUBJECTSOORT ORDER BY BESCHRIJVING"),
        0);
    EXPECT_GT(Count("select subpersoonsoortid, beschrijving from subpersoonsoort order by beschrijving"), 0);
    // Criteria that reach into the satellite tables find subjects (written as joins: the search screen's
    // nested IN forms are slow on a schema without indexes on the reference columns).
    const std::string live = " join subject s on s.subjectid = x.subjectnr and s.deleted <> 1";
    EXPECT_GT(Count("select x.subjectnr from aantekening x" + live + " where x.naam = 'bijzonderheden'"), 0);
    EXPECT_GT(Count("select x.subjectnr from subjectinfo x" + live +
                    " join info i on i.infoid = x.infonr where i.name = 'Aantal zitplaatsen'"),
              0);
    // Companies with at least two terraces.
    EXPECT_GT(Count("select bedrijfnr from terras group by bedrijfnr having count(bedrijfnr) >= 2"), 0);
    EXPECT_GT(
        Count("select x.subjectnr from ontheffing x" + live +
              " join typeontheffing t on t.typeontheffingid = x.typeontheffingnr where lower(t.beschrijving) "
              "like 'terras%'"),
        0);
    EXPECT_GT(
        Count("select x.subjectnr from vergunning x" + live +
              " join apvmodule m on m.apvmoduleid = x.apvmodulenr where x.produkttypenr = 20 and m.naam = "
              "'Terras'"),
        0);
    EXPECT_GT(Count("select x.subjectnr from subpersoon x" + live +
                    " join subpersoonopadres a on a.subpersoonnr = x.subpersoonid"),
              0);
    EXPECT_GT(
        Count(
            "select x.bedrijfnr from bedrijf_inst x join instantie i on i.instantieid = x.instantienr where "
            "i.typeinst = 1 and x.typeinst = 1"),
        0);
}

TEST_F(DemoDatabase, VrijgegevenSubjecten) {
    // At least one unlock flag from the last fourteen days.
    const auto rows = Rows("select datum, beschrijving from vlaghistorie where code = 'unlock' and datum > " +
                           Lit(IncDay(Now(), -14)));
    EXPECT_GT(rows.size(), 0u);
    const std::regex form("^Vrijgegeven door (.*)\\. Gelocked door (.*) op (.*)$");
    // regex_match has to cover the whole text, so each unlock description must have exactly this
    // form with its three parts.
    for (const auto& row : Rows("select datum, beschrijving from vlaghistorie where code = 'unlock'")) {
        EXPECT_TRUE(std::regex_match(row[1], form)) << row[1];
    }
}

TEST_F(DemoDatabase, StreetTableAndPersonSearch) {
    // The street table setting for area 1 is "ja".
    EXPECT_EQ(
        Rows("SELECT WAARDE FROM GEBIEDINST WHERE GEBIEDNR = 1 AND INSTELLINGNR IN (SELECT INSTELLINGID FROM "
             "INSTELLING WHERE LOWER(NAAM)='koppeling_stratentabel')")[0][0],
        "ja");
    // The street search upper-cases the typed part and must give more than ten distinct rows.
    EXPECT_GT(Count("SELECT * FROM ( SELECT DISTINCT STR_NAAM_ZOEK, STR_NAAM_OFFI AS STRAATNAAM, POST_CD AS "
                    "POSTCODE, "
                    "WIJK, BUURT, WOONPLAATS FROM brs_v_adres_object_corsa WHERE STR_NAAM_ZOEK LIKE "
                    "UPPER('%straat%')) "),
              10);
    // The exact address lookup for house number 3 in Markt.
    EXPECT_GT(
        Count("SELECT ADRS_ID, STR_NAAM_OFFI as STRAATNAAM, HSNR AS HUISNUMMER, HSNR_AAND, HSLT, HSNR_TOEV, "
              "POST_CD AS POSTCODE, WIJK, BUURT, WOONPLAATS FROM brs_v_adres_object_corsa WHERE "
              "STR_NAAM_ZOEK = "
              "UPPER('Markt') AND HSNR = 3"),
        0);
    // Every business lives at an address of the register.
    EXPECT_EQ(
        Int("select count(*) from bedrijf b where not exists (select 1 from brs_v_adres_object_corsa a where "
            "b.straat starting with a.str_naam_offi)"),
        0);
    EXPECT_GT(
        Count(
            "Select persoonid, voornaam, tussenvoegsel, achternaam from Persoon where (isrechtspersoon<>1 or "
            "isrechtspersoon is null)  ORDER BY ACHTERNAAM"),
        500);
    // More than 500 subjects have persons linked to them.
    EXPECT_GT(Count("select distinct(subjectnr) from rolpersoon"), 500);
    // Duplicate person records for "Voeg samen".
    EXPECT_GT(
        Count("select achternaam, voornaam, geboortedatum from persoon where isrechtspersoon = 0 group by "
              "achternaam, voornaam, geboortedatum having count(*) > 1"),
        0);
}

TEST_F(DemoDatabase, DocumentFolderAndGenerators) {
    // The document folder setting is stored as this exact text.
    EXPECT_EQ(Rows("select waarde from instelling where instellingid = 101")[0][0], "/srv/pelvan/documenten");
    // One folder for all areas: the update tool does not need to ask for an area.
    EXPECT_EQ(Count("select distinct(waarde) from gebiedinst where instellingnr = 101"), 1);
    EXPECT_GT(Count("select * from gebied"), 1);
    // The product goes on numbering after the demo rows.
    for (const char* key : {"ZAAKID", "SUBJECTID", "VLAGHISTORIEID", "TERRASID", "LEGESID"}) {
        // The table that belongs to each key; any key not named before falls through to LEGES.
        const std::string table = std::string(key) == "ZAAKID"           ? "ZAAK"
                                  : std::string(key) == "SUBJECTID"      ? "SUBJECT"
                                  : std::string(key) == "VLAGHISTORIEID" ? "VLAGHISTORIE"
                                  : std::string(key) == "TERRASID"       ? "TERRAS"
                                                                         : "LEGES";
        // GEN_ID with 0 reads a generator without moving it; matching the highest key means the
        // next id comes after the demo rows.
        EXPECT_EQ(Int(Format("SELECT GEN_ID(GEN_%s, 0) FROM RDB$DATABASE", key)),
                  Int(Format("SELECT MAX(%s) FROM %s", key, table)))
            << key;
    }
    // Exactly one row in the version table.
    EXPECT_EQ(Int("select count(*) from neloversie"), 1);
}
