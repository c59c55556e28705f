// The exports of "Bezwaar en beroep" and "Bestuurlijke maatregelen" from the scale-1 demo database, read
// back from the workbook and compared with the rows that the test selects with statements of its own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../kernoapplications/ResultSheetRows.h"
#include "QueryCloser.h"
#include "ReportModule.h"
#include "ResultSort.h"
#include "ResultWorkbook.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "bestuurlijkeMaatregelen.h"
#include "bezwaarEnBeroep.h"
#include "modExcel.h"
#include "uFbBaseDatabase.h"

namespace {

namespace fs = std::filesystem;

using Rows = std::vector<std::vector<std::string>>;

// The day the demo database counts as today, so that the figures do not depend on the day of the run.
const char* const DemoToday = "2026-06-30";

// The static folder and the demo database copy are shared by every test of the suite. Each test
// connects its own session and exports into that folder.
class DemoExportTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id in the name keeps test processes that run at once out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("kernoobjections-demo-" + std::to_string(getpid()));
        fs::create_directories(folder);
        // CopyOfDemoDatabase fails through ASSERT, which only leaves that helper, so this check is
        // what stops the set-up.
        ASSERT_NO_FATAL_FAILURE(CopyOfDemoDatabase(folder / "demo.fdb"));
    }
    static void TearDownTestSuite() {
        // The error code keeps a failed removal from throwing during tear-down.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // CTest runs every test in a process of its own: the database is built once per build of the generator
    // and copied for each process (the embedded engine lets only one process open a file).
    static void CopyOfDemoDatabase(const fs::path& target) {
        const fs::path cacheDir = KERNOOBJECTIONS_CACHE_DIR;
        // The cache file takes its name from the generator's modification stamp, so a rebuilt
        // generator leads to a new database, built once.
        const auto stamp = fs::last_write_time(PELVAN_DEMO_DB_EXE).time_since_epoch().count();
        const fs::path cache =
            cacheDir / ("demo-" + std::to_string(static_cast<unsigned long long>(stamp)) + ".fdb");
        // An exclusive flock on a shared lock file makes processes wait while one builds or copies
        // the cache. The file is created if it is missing.
        const int lock = open((cacheDir / "demo.lock").c_str(), O_CREAT | O_RDWR, 0644);
        ASSERT_GE(lock, 0);
        flock(lock, LOCK_EX);
        if (!fs::exists(cache)) {
            // Removes the demo-*.fdb files of older generator builds before building the new one.
            for (const auto& entry : fs::directory_iterator(cacheDir)) {
                const std::string file = entry.path().filename().string();
                if (file.rfind("demo-", 0) == 0 && file.ends_with(".fdb")) {
                    fs::remove(entry.path());
                }
            }
            // A fixed scale, seed and today make the generated data the same on every build.
            const std::string command = std::string("'") + PELVAN_DEMO_DB_EXE + "' --out '" + cache.string() +
                                        "' --scale 1 --seed 11 --quiet --today " + DemoToday;
            // EXPECT instead of ASSERT, so that a failed build still reaches the unlock below.
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
        }
        std::error_code ec;
        // The copy reports through an error code, and the lock is released and closed before the
        // result is checked, so a failed copy never leaves other processes waiting.
        fs::copy_file(cache, target, fs::copy_options::overwrite_existing, ec);
        flock(lock, LOCK_UN);
        close(lock);
        ASSERT_FALSE(ec) << ec.message();
    }

    void SetUp() override {
        // Opens the process's own copy of the demo database, which only this process may open.
        session.SetDatabaseString((folder / "demo.fdb").string());
        session.SetUserName("SYSDBA");
        session.SetCharSet("UTF8");
        session.Connect();
        excel.SetExportFolder(folder.string());
    }

    // Runs the module as batch export does and reads the workbook back: every row as texts, dates as
    // d-m-yyyy.
    Rows Export(const TReportModuleSpec& module, const TSettingValues& values, const std::string& name) {
        // Now is noon on the same day as DemoToday, so the period figures match the generated
        // data.
        TReportContext context{session, EncodeDateTime(2026, 6, 30, 12, 0, 0, 0)};
        const TReportResult result = module.Compute(context, values);
        const std::string file = (folder / (name + ".xlsx")).string();
        // The batch target sends the export to this file. Clearing it afterwards keeps the next
        // export from writing over it.
        excel.SetBatchTarget(file);
        // The module may not set Export; the workbook is written through ExportReportResult.
        EXPECT_FALSE(module.Export) << module.Key;
        ExportReportResult(excel, result);
        excel.SetBatchTarget("");
        const TXlsxSheet sheet = TXlsxSheet::Load(file);
        // From the captions on, below the title and criteria lines.
        const int header = CaptionRow(sheet, "Naam");
        // The caption row must lie below row 1, because the title and criteria lines come first.
        EXPECT_GT(header, 1) << module.Key;
        Rows rows;
        // rows[0] is the caption row and the data rows follow.
        for (int r = header; r <= sheet.MaxRow(); ++r) {
            std::vector<std::string> row;
            for (int c = 1; c <= sheet.MaxColumn(); ++c) {
                const TXlsxCell* cell = sheet.Find(r, c);
                // Every number below the caption row is read as a date and formatted like the
                // expected rows; captions and other cells are taken as their text.
                if (cell != nullptr && cell->CellKind == TXlsxCellKind::Number && r > header) {
                    row.push_back(FormatDateTime("d-m-yyyy", cell->Number));
                } else {
                    row.push_back(sheet.Value(r, c));
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // The rows of a statement of the test's own, each column as text (dates as d-m-yyyy, nulls empty).
    Rows Select(const std::string& sql) {
        Rows rows;
        TFbQuery& q = session.OpenQuery(sql, ltDebug);
        // Closes the query when Select returns.
        TQueryCloser closer(q);
        for (; !q.Eof(); q.Next()) {
            std::vector<std::string> row;
            for (int i = 0; i < q.FieldCount(); ++i) {
                const TFbField field = q.Fields(i);
                // Nulls become empty strings, just as the coalesce calls in the expected
                // statements turn missing names into ''.
                if (field.IsNull()) {
                    row.emplace_back();
                } else if (field.Kind() == TFbFieldKind::DateTime) {
                    row.push_back(FormatDateTime("d-m-yyyy", field.AsDateTime()));
                } else {
                    row.push_back(field.AsString());
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Sorting both sides lets the comparison ignore row order; ExpectOrderedByName checks the
    // order on its own.
    static Rows Sorted(Rows rows) {
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // The names of the data rows are in the list's order: by name, without regard to case.
    static void ExpectOrderedByName(const Rows& rows) {
        // Starts at 2 because rows[0] holds the captions, so the first pair compared is data rows
        // 1 and 2.
        for (std::size_t r = 2; r < rows.size(); ++r) {
            EXPECT_LE(CompareLocaleText(rows[r - 1][0], rows[r][0]), 0)
                << rows[r - 1][0] << " / " << rows[r][0];
        }
    }

    static fs::path folder;
    TFbBaseDatabase session;
    TmodExcel excel;
};

fs::path DemoExportTest::folder;

}  // namespace

// The expected statement ends before 1 July, which matches dtpTot 30 June taken as a whole day.
// Left joins keep rows without a subject or type, with empty names.
TEST_F(DemoExportTest, BezwaarEnBeroepHoldsTheObjectionsOfThePeriod) {
    struct Case {
        const char* Name;
        TSettingValues Settings;
        std::string Condition;
    };
    const std::vector<Case> cases{
        {"alle", {{"dtpVan", "2024-01-01"}, {"dtpTot", "2026-06-30"}}, ""},
        {"bezwaar-vovo",
         {{"dtpVan", "2020-01-01"},
          {"dtpTot", "2026-06-30"},
          {"cbxBezwaarBeroepType", "Bezwaar"},
          {"chkVoVo", "1"}},
         " and b.bezwaarberoeptypenr = 1 and b.heeftvovo = 1"},
        {"beroep-ongegrond",
         {{"dtpVan", "2020-01-01"},
          {"dtpTot", "2026-06-30"},
          {"cbxBezwaarBeroepType", "Beroep"},
          {"cbxBobUitspraak", "Ongegrond"}},
         " and b.bezwaarberoeptypenr = 2 and b.uitspraak = 'Ongegrond'"},
    };
    for (const Case& k : cases) {
        const Rows sheet = Export(BezwaarEnBeroepModule(), k.Settings, k.Name);
        ASSERT_FALSE(sheet.empty()) << k.Name;
        EXPECT_EQ(sheet[0],
                  (std::vector<std::string>{"Naam", "Straat", "Schriftdatum", "Soort", "Vovo", "Uitspraak"}));
        const Rows expected = Select(
            "select coalesce(s.naam, ''), coalesce(s.straat, ''), b.bezwaarberoepschriftdd, t.beschrijving, "
            "case when b.heeftvovo = 1 then 'ja' else 'nee' end, coalesce(b.uitspraak, '') from "
            "bezwaarberoep b "
            "left join zaak z on z.zaakid = b.zaaknr left join subject s on s.subjectid = z.subjectnr "
            "left join bezwaarberoeptype t on t.bezwaarberoeptypeid = b.bezwaarberoeptypenr where "
            "b.bezwaarberoepschriftdd >= '" +
            k.Settings.at("dtpVan") + "' and b.bezwaarberoepschriftdd < '2026-07-01'" + k.Condition);
        // More than one expected row keeps the comparison and the order check from passing on
        // empty sheets.
        EXPECT_GT(expected.size(), 1u) << k.Name;
        // Drops the caption row before comparing.
        EXPECT_EQ(Sorted(Rows(sheet.begin() + 1, sheet.end())), Sorted(expected)) << k.Name;
        ExpectOrderedByName(sheet);
    }
}

// One row per measure record of an inspection whose controledd lies in the period. The
// Spoedsluiting column shows "ja" when the inspection has a zaaknrspoedsluiting above 0.
TEST_F(DemoExportTest, BestuurlijkeMaatregelenHoldsTheMeasuresOfTheInspectionsOfThePeriod) {
    const Rows sheet = Export(BestuurlijkeMaatregelenModule(),
                              {{"dtpVan", "2025-07-01"}, {"dtpTot", "2026-06-30"}}, "maatregelen");
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(sheet[0], (std::vector<std::string>{"Naam", "Straat", "Dossiersoort", "Datum", "Spoedsluiting",
                                                  "Aanleiding", "Beslissing", "Besluitdatum"}));
    const Rows expected = Select(
        "select coalesce(s.naam, ''), coalesce(s.straat, ''), coalesce(g.naam, ''), c.controledd, "
        "case when c.zaaknrspoedsluiting > 0 then 'ja' else 'nee' end, coalesce(o.beschrijving, ''), "
        "coalesce(m.beschrijving, ''), z.besluitdd from bestmaatregelzhvn r join controle c on c.controleid "
        "= "
        "r.controlenr left join zaak z on z.zaakid = c.zaaknr left join subject s on s.subjectid = "
        "z.subjectnr "
        "left join overtredinggroep g on g.overtredinggroepid = c.overtredinggroepnr left join "
        "overtredingtype o "
        "on o.overtredingtypeid = r.overtredingtypenr left join maatregel m on m.maatregelid = r.maatregelnr "
        "where c.controledd >= '2025-07-01' and c.controledd < '2026-07-01'");
    EXPECT_GT(expected.size(), 10u);
    EXPECT_EQ(Sorted(Rows(sheet.begin() + 1, sheet.end())), Sorted(expected));
    ExpectOrderedByName(sheet);
}

// With the tick set, columns 5 and 6 show the case's beoordeling and toelichting as Reden and
// Toelichting. Only cases whose besluit, lowered, is one of the three listed decisions are kept.
TEST_F(DemoExportTest, BestuurlijkeMaatregelenNietInBehandelingHoldsTheCasesNotTakenIntoTreatment) {
    const Rows sheet =
        Export(BestuurlijkeMaatregelenModule(),
               {{"dtpVan", "2020-01-01"}, {"dtpTot", "2026-06-30"}, {"chkNietInBehandeling", "1"}},
               "niet-in-behandeling");
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(sheet[0][5], "Reden");
    EXPECT_EQ(sheet[0][6], "Toelichting");
    const Rows expected = Select(
        "select coalesce(s.naam, ''), coalesce(s.straat, ''), coalesce(g.naam, ''), c.controledd, "
        "case when c.zaaknrspoedsluiting > 0 then 'ja' else 'nee' end, coalesce(z.beoordeling, ''), "
        "coalesce(z.toelichting, ''), z.besluitdd from controle c join zaak z on z.zaakid = c.zaaknr "
        "left join subject s on s.subjectid = z.subjectnr left join overtredinggroep g on "
        "g.overtredinggroepid = c.overtredinggroepnr where c.controledd >= '2020-01-01' and c.controledd < "
        "'2026-07-01' and lower(z.besluit) in ('niet in behandeling', 'wordt bibob-zaak', 'behandeling "
        "gestaakt')");
    EXPECT_GT(expected.size(), 0u);
    EXPECT_EQ(Sorted(Rows(sheet.begin() + 1, sheet.end())), Sorted(expected));
}

TEST_F(DemoExportTest, BestuurlijkeMaatregelenWithTickedViolationsListsEachInspectionOnce) {
    // Takes the first two violation types with an id above 0; their descriptions, joined by ";",
    // are ticked below.
    const Rows types = Select(
        "select overtredingtypeid, beschrijving from overtredingtype where overtredingtypeid > 0 order by "
        "overtredingtypeid");
    ASSERT_GE(types.size(), 2u);
    Rows sheet = Export(BestuurlijkeMaatregelenModule(),
                        {{"dtpVan", "2025-01-01"},
                         {"dtpTot", "2026-06-30"},
                         {"cbxAanleiding", types[0][1] + ";" + types[1][1]}},
                        "aanleidingen");
    ASSERT_FALSE(sheet.empty());
    // One row per inspection of the period with a ticked violation; its ticked violations each once.
    const Rows found = Select(
        "select c.controleid, coalesce(s.naam, ''), coalesce(s.straat, ''), coalesce(g.naam, ''), "
        "c.controledd, "
        "case when c.zaaknrspoedsluiting > 0 then 'ja' else 'nee' end, o.beschrijving, z.besluitdd from "
        "controle c "
        "join bestmaatregelzhvn r on r.controlenr = c.controleid join overtredingtype o on "
        "o.overtredingtypeid = "
        "r.overtredingtypenr left join zaak z on z.zaakid = c.zaaknr left join subject s on s.subjectid = "
        "z.subjectnr left join overtredinggroep g on g.overtredinggroepid = c.overtredinggroepnr where "
        "c.controledd >= '2025-01-01' and c.controledd < '2026-07-01' and r.overtredingtypenr in (" +
        types[0][0] + ", " + types[1][0] + ")");
    // Keyed by inspection id, several measure rows of one inspection collapse into one row. The
    // set gathers that inspection's ticked violation names, unique and sorted.
    std::map<std::string, std::vector<std::string>> perInspection;
    std::map<std::string, std::set<std::string>> names;
    for (const auto& row : found) {
        // Columns 5 and 6 start empty: 5 is filled from the names below, and the expected
        // Beslissing stays empty.
        perInspection[row[0]] = {row[1], row[2], row[3], row[4], row[5], "", "", row[7]};
        names[row[0]].insert(row[6]);
    }
    Rows expected;
    for (auto& [id, row] : perInspection) {
        for (const std::string& name : names[id]) {
            // Joins the sorted names with ", ", for example {"A", "B"} becomes "A, B".
            row[5] += (row[5].empty() ? "" : ", ") + name;
        }
        expected.push_back(row);
    }
    // The names of a row in alphabetical order, so that the order of the measure rows does not matter.
    for (auto& row : sheet) {
        std::set<std::string> parts;
        std::size_t start = 0;
        while (start < row[5].size()) {
            std::size_t end = row[5].find(", ", start);
            parts.insert(row[5].substr(start, end == std::string::npos ? std::string::npos : end - start));
            // After the last part, start jumps to the end of the text; otherwise it moves past the
            // two-character separator.
            start = end == std::string::npos ? row[5].size() : end + 2;
        }
        row[5].clear();
        for (const std::string& part : parts) {
            row[5] += (row[5].empty() ? "" : ", ") + part;
        }
    }
    // More than one expected inspection keeps the comparison from passing on empty sheets.
    EXPECT_GT(expected.size(), 1u);
    EXPECT_EQ(Sorted(Rows(sheet.begin() + 1, sheet.end())), Sorted(expected));
}
