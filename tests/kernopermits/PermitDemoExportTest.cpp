// The exports of the four permit reports from the scale-1 demo database, read back and compared with figures
// that this test computes from the rows itself, not with the modules' statements.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DemoFixture.h"
#include "Format.h"
#include "QueryCloser.h"
#include "ResultWorkbook.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "aanvraagEnVerlening.h"
#include "modExcel.h"
#include "publicatieVergunningen.h"
#include "uFbBaseDatabase.h"
#include "vergunningen.h"
#include "verleendeVergunningen.h"

namespace fs = std::filesystem;

namespace {

using Row = std::vector<std::string>;

// Copies the demo database once for the whole suite into a temporary folder; each test connects
// its own session to that copy and exports into the same folder.
class PermitDemoExportTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // dir is a heap pointer because it is static; the process id in the folder name keeps
        // concurrent test processes apart.
        dir = new fs::path(fs::temp_directory_path() / ("permits-demo-" + std::to_string(getpid())));
        fs::create_directories(*dir);
        CopyOfTodaysDatabase((*dir / "demo.fdb").string());
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // The error_code overload stops a failed removal from throwing during teardown.
        fs::remove_all(*dir, ec);
        delete dir;
    }

    void SetUp() override {
        session.SetDatabaseString((*dir / "demo.fdb").string());
        session.SetUserName("SYSDBA");
        session.SetCharSet("UTF8");
        session.Connect();
    }
    void TearDown() override { session.DisConnect(); }

    static void CopyOfTodaysDatabase(const std::string& target) { CopyOfTodaysDemoDatabase(target); }

    // Every row of the test's own statement, each column as text ("" for null).
    std::vector<Row> Rows(const std::string& sql) {
        TFbQuery& q = session.OpenQuery(sql, ltDebug);
        TQueryCloser closer(q);
        std::vector<Row> rows;
        for (; !q.Eof(); q.Next()) {
            Row row;
            for (int i = 0; i < q.FieldCount(); ++i) {
                // A null reads as "", so null and an empty string look the same to callers.
                row.push_back(q.Fields(i).IsNull() ? "" : q.Fields(i).AsString());
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }
    // Day values of a date column of the own statement (0 for null).
    std::vector<std::vector<double>> Dates(const std::string& sql) {
        TFbQuery& q = session.OpenQuery(sql, ltDebug);
        TQueryCloser closer(q);
        std::vector<std::vector<double>> rows;
        for (; !q.Eof(); q.Next()) {
            std::vector<double> row;
            for (int i = 0; i < q.FieldCount(); ++i) {
                // A null date reads as 0; callers treat 0 as "no date", as add and the c[4] != 0
                // test do.
                row.push_back(q.Fields(i).IsNull() ? 0 : q.Fields(i).AsFloat());
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    std::map<int, std::string> ProductNames() {
        std::map<int, std::string> names;
        for (const Row& r : Rows("select produkttypeid, beschrijving from produkttype")) {
            // Maps each product type id to its description, which names the rows of the statistics
            // sheet.
            names[std::stoi(r[0])] = r[1];
        }
        return names;
    }

    std::vector<std::string> Export(const TReportModuleSpec& module, const TSettingValues& values = {}) {
        TReportContext context{session, Now()};
        const TReportResult result = module.Compute(context, values);
        TmodExcel excel;
        excel.SetExportFolder(dir->string());
        // Each module writes to a workbook named after its key inside the suite's folder.
        excel.SetBatchTarget((*dir / (module.Key + ".xlsx")).string());
        // As batch export does: the module's own workbook, else the workbook of the result.
        if (module.Export) {
            module.Export(result, excel);
        } else {
            ExportReportResult(excel, result);
        }
        return excel.WrittenFiles();
    }

    static fs::path* dir;
    TFbBaseDatabase session;
};

fs::path* PermitDemoExportTest::dir = nullptr;

// The row of a sheet whose first cell is the caption of its first column (below the header lines).
int CaptionRow(const TXlsxSheet& sheet, const std::string& caption) {
    for (int row = 1; row <= sheet.MaxRow(); ++row) {
        if (sheet.Value(row, 1) == caption) {
            return row;
        }
    }
    ADD_FAILURE() << "no caption " << caption << " in " << sheet.Name;
    return sheet.MaxRow();
}

double Num(const TXlsxSheet& sheet, int row, int col) {
    const TXlsxCell* cell = sheet.Find(row, col);
    // A missing cell gives -1, which no count or amount computed here equals, so its check fails.
    return cell == nullptr ? -1 : cell->Number;
}

}  // namespace

TEST_F(PermitDemoExportTest, VerleendeVergunningenStatisticsAndList) {
    const auto files = Export(VerleendeVergunningenModule());
    // One workbook: the list, then the statistics.
    ASSERT_EQ(files.size(), 1u);
    const auto names = ProductNames();

    // Own figures per product type from the granted cases (product type 28 left out).
    struct Own {
        int aantal = 0, viaFO = 0, besluiten = 0;
        long long dagen = 0, betaald = 0, nietBetaald = 0;
    };
    std::map<std::string, Own> own;
    std::multiset<std::string> kenmerken;
    // Columns by index: 0 case id, 1 product type, 2 initiator, 3 application date, 4 decision
    // date.
    const auto cases = Dates(
        "select zaakid, produkttypenr, zaakinitiatornr, aanvraagdd, besluitdd from zaak where produkttypenr "
        "<> 28 and "
        "lower(besluit) = 'verleend'");
    std::map<int, std::pair<long long, int>> firstFee;  // zaak -> (waarde, betaald) of its lowest fee id
    for (const Row& r :
         Rows("select zaaknr, waarde, betaald from leges where zaaknr is not null order by legesid desc")) {
        // The rows come in descending fee id, so the last assignment for each case is its lowest
        // fee id; an empty value counts as 0, and only "1" counts as paid.
        firstFee[std::stoi(r[0])] = {r[1].empty() ? 0 : std::stoll(r[1]), r[2] == "1" ? 1 : 0};
    }
    for (const auto& c : cases) {
        Own& o = own[names.at(static_cast<int>(c[1]))];
        ++o.aantal;
        // Cases whose initiator number is 2 are counted for column 10.
        o.viaFO += c[2] == 2 ? 1 : 0;
        // Fees count only for cases with a decision date; days also need an application date.
        if (c[4] != 0) {
            if (c[3] != 0) {
                ++o.besluiten;
                // Dates are day numbers, so the difference is in days: a decision at 45010.0 after
                // an application at 45000.0 adds 10.
                o.dagen += std::llround(c[4] - c[3]);
            }
            const auto fee = firstFee.find(static_cast<int>(c[0]));
            if (fee != firstFee.end()) {
                (fee->second.second ? o.betaald : o.nietBetaald) += fee->second.first;
            }
        }
    }
    for (const Row& r : Rows("select registratienummer from zaak where produkttypenr <> 28 and "
                             "lower(besluit) = 'verleend'")) {
        kenmerken.insert(r[0]);
    }
    ASSERT_GT(cases.size(), 100u);

    const TXlsxSheet stats = TXlsxSheet::Load(files[0], 1);
    const int statsCaptions = CaptionRow(stats, "Soort vergunning");
    // The statistics hold exactly one row per product type name below the captions; since own is
    // keyed by name, types that share a description merge into one row.
    EXPECT_EQ(stats.MaxRow() - statsCaptions, static_cast<int>(own.size()));
    for (int row = statsCaptions + 1; row <= stats.MaxRow(); ++row) {
        const std::string name = stats.Value(row, 1);
        ASSERT_TRUE(own.count(name)) << name;
        const Own& o = own[name];
        EXPECT_EQ(Num(stats, row, 2), o.aantal) << name;
        // Every case is granted, so the totals in columns 2, 3 and 6 all equal the count.
        EXPECT_EQ(Num(stats, row, 3), o.aantal) << name;  // all granted
        EXPECT_EQ(Num(stats, row, 6), o.aantal) << name;
        if (o.besluiten > 0) {
            // Integer division of the day total: 25 days over 2 decisions gives 12.
            EXPECT_EQ(Num(stats, row, 7), static_cast<double>(o.dagen / o.besluiten)) << name;
        }
        // Fee amounts are in cents and the sheet shows whole units: 12345 is 123.45.
        EXPECT_NEAR(Num(stats, row, 8), static_cast<double>(o.betaald) / 100.0, 1e-9) << name;
        EXPECT_NEAR(Num(stats, row, 9), static_cast<double>(o.nietBetaald) / 100.0, 1e-9) << name;
        EXPECT_EQ(Num(stats, row, 10), o.viaFO) << name;
    }

    const TXlsxSheet list = TXlsxSheet::Load(files[0], 0);
    std::multiset<std::string> exported;
    for (int row = CaptionRow(list, "Vergunning") + 1; row <= list.MaxRow(); ++row) {
        // Registration numbers are compared as a multiset, so duplicates must occur as often in
        // the sheet as in the cases.
        exported.insert(list.Value(row, 6));
        // Registration numbers are text cells, decision dates date cells.
        if (const TXlsxCell* kenmerk = list.Find(row, 6)) {
            EXPECT_EQ(kenmerk->CellKind, TXlsxCellKind::Text) << row;
        }
        // The decision date cell must exist on every row, while the registration number cell may
        // be absent.
        ASSERT_NE(list.Find(row, 4), nullptr) << row;
        EXPECT_EQ(list.Find(row, 4)->CellKind, TXlsxCellKind::Number) << row;
    }
    EXPECT_EQ(exported, kenmerken);
}

TEST_F(PermitDemoExportTest, VergunningenMonthlyOverview) {
    const int jaar = YearOf(Now());
    const auto files = Export(VergunningenModule(), {{"txtJaar", std::to_string(jaar)}});
    ASSERT_EQ(files.size(), 1u);
    // The monthly overview is the workbook's second sheet, below the chart's.
    const TXlsxSheet sheet = TXlsxSheet::Load(files[0], 1);
    const int captions = CaptionRow(sheet, "Overzicht");

    std::set<std::string> zaakNummers;
    for (const Row& r : Rows("select registratienummer from zaak where registratienummer is not null")) {
        zaakNummers.insert(r[0]);
    }
    // Each pair is the sheet's name for a kind and its product type id, in the order of the
    // sheet's rows.
    const std::vector<std::pair<std::string, int>> kinds{{"Exploitatievergunning", 3},
                                                         {"Voorlopige vergunning", 23},
                                                         {"Vergunning Drank en Horeca", 1},
                                                         {"Nacht-, ochtendontheffing", 27},
                                                         {"Aanwezigheidsvergunning", 5},
                                                         {"Tap-ontheffing (art. 35)", 9},
                                                         {"Evenementenvergunning", 22},
                                                         {"Exploitatie speelautomatenhal", 26},
                                                         {"Seksinrichting", 24},
                                                         {"Escortbedrijf", 25}};
    // counts[block][kind][month]
    std::vector<std::vector<std::vector<int>>> counts(
        2, std::vector<std::vector<int>>(10, std::vector<int>(13, 0)));
    const auto add = [&](int block, std::size_t kind, double day) {
        // Null dates (0) and dates in other years are skipped; the month index runs 1 to 12, and
        // index 0 is unused.
        if (day != 0 && YearOf(day) == jaar) {
            ++counts[static_cast<std::size_t>(block)][kind][static_cast<std::size_t>(MonthOf(day))];
        }
    };
    const auto permits = Dates("select produkttypenr, aanvraagdatum, verleningdatum from vergunning");
    for (const auto& p : permits) {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if (static_cast<int>(p[0]) == kinds[k].second) {
                // Block 0 counts permits by application date, block 1 by grant date.
                add(0, k, p[1]);
                add(1, k, p[2]);
            }
        }
    }
    const auto history = Rows("select produkttype, registratienummer from ges_vergunning");
    // This query reads the same table as history and is paired with it by row index.
    const auto historyDates = Dates("select aanvraagdatum, verleningdatum from ges_vergunning");
    int historyCounted = 0;
    for (std::size_t i = 0; i < history.size(); ++i) {
        // History rows without a registration number, or whose number belongs to a case, are
        // skipped; the rest are matched to a kind by name, not id.
        if (history[i][1].empty() || zaakNummers.count(history[i][1])) {
            continue;
        }
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if (history[i][0] == kinds[k].first) {
                add(0, k, historyDates[i][0]);
                add(1, k, historyDates[i][1]);
                ++historyCounted;
            }
        }
    }
    EXPECT_GT(historyCounted, 0);

    int total = 0;
    // Per block a row per kind (the block's title, the kind, the twelve months, the total), then the totals.
    for (int block = 0; block < 2; ++block) {
        // Blocks are 11 rows apart, ten kinds and a totals row: with captions at row 5, block 0
        // fills rows 6 to 15 with totals at 16, and block 1 fills rows 17 to 26 with totals at 27.
        const int o = captions + 1 + block * 11;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const int row = o + static_cast<int>(k);
            EXPECT_EQ(sheet.Value(row, 2), kinds[k].first);
            int kindTotal = 0;
            for (int m = 1; m <= 12; ++m) {
                const int expected = counts[static_cast<std::size_t>(block)][k][static_cast<std::size_t>(m)];
                // Month m is in column m + 2; column 15 holds the row total.
                EXPECT_EQ(Num(sheet, row, m + 2), expected) << kinds[k].first << " " << m;
                kindTotal += expected;
            }
            EXPECT_EQ(Num(sheet, row, 15), kindTotal) << kinds[k].first;
            total += kindTotal;
        }
        for (int m = 1; m <= 12; ++m) {
            int monthTotal = 0;
            for (std::size_t k = 0; k < kinds.size(); ++k) {
                monthTotal += counts[static_cast<std::size_t>(block)][k][static_cast<std::size_t>(m)];
            }
            EXPECT_EQ(sheet.Value(o + 10, 2), "Totaal");
            EXPECT_EQ(Num(sheet, o + 10, m + 2), monthTotal) << m;
        }
    }
    EXPECT_GT(total, 0);
}

TEST_F(PermitDemoExportTest, PublicatieVergunningenOfTheLastMonth) {
    const auto files = Export(PublicatieVergunningenModule());
    ASSERT_EQ(files.size(), 1u);
    const TXlsxSheet sheet = TXlsxSheet::Load(files[0]);
    // van is midnight thirty days back and tot is midnight tomorrow; the filters below use tot +
    // 1, so dates up to the end of tomorrow count.
    const double van = std::floor(Now()) - 30;
    const double tot = std::floor(Now()) + 1;

    std::set<std::string> own;
    std::vector<std::string> order;
    const auto take = [&](const std::string& nummer) {
        // An empty number is kept every time and any other number only on its first occurrence.
        if (nummer.empty() || own.insert(nummer).second) {
            order.push_back(nummer);
        }
    };
    const auto permits = Rows(
        "select v.produkttypenr, z.registratienummer from vergunning v, zaak z where v.zaaknr = "
        "z.zaakid");
    const auto permitDates =
        Dates("select v.verleningdatum from vergunning v, zaak z where v.zaaknr = z.zaakid");
    for (std::size_t i = 0; i < permits.size(); ++i) {
        // Product type 22 is left out here, as is "Evenementenvergunning" by name in the history
        // rows.
        if (permits[i][0] != "22" && permitDates[i][0] >= van && permitDates[i][0] < tot + 1) {
            take(permits[i][1]);
        }
    }
    const auto history = Rows(
        "select g.produkttype, z.registratienummer from ges_vergunning g, zaak z where g.zaaknr = "
        "z.zaakid");
    const auto historyDates =
        Dates("select g.verleningdatum from ges_vergunning g, zaak z where g.zaaknr = z.zaakid");
    for (std::size_t i = 0; i < history.size(); ++i) {
        if (!history[i][1].empty() && history[i][0] != "Evenementenvergunning" && historyDates[i][0] >= van &&
            historyDates[i][0] < tot + 1) {
            take(history[i][1]);
        }
    }
    ASSERT_FALSE(order.empty());

    std::multiset<std::string> exported;
    for (int row = CaptionRow(sheet, "Vergunning") + 1; row <= sheet.MaxRow(); ++row) {
        exported.insert(sheet.Value(row, 4));
    }
    // The comparison is between multisets, so the order kept in order is not checked.
    EXPECT_EQ(exported, std::multiset<std::string>(order.begin(), order.end()));
}

TEST_F(PermitDemoExportTest, AanvraagEnVerleningDecisionsOfTheLastMonth) {
    // The decision codes; the "Datum besluit" caption checked below confirms the module's default
    // mode lists decisions.
    const std::vector<std::string> codes{"aw1_1d-3",       "aw1_2c-3",    "dh1_10c4-10c5", "dh10I_2c-3",
                                         "dh13_10c4-10c5", "dh15_4-5",    "dh15_1d-5",     "ev1_4a1-4a2",
                                         "ev1_3c-4a1",     "ex2_10a-10b", "ex3_10a-10b",   "vt1_5-6"};
    const double van = std::floor(Now()) - 30;
    const double tot = std::floor(Now()) + 1;
    std::multiset<double> own;
    const auto flags = Rows("select code from vlaghistorie");
    const auto flagDates = Dates("select datum from vlaghistorie");
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (std::find(codes.begin(), codes.end(), flags[i][0]) != codes.end() && flagDates[i][0] >= van &&
            flagDates[i][0] < tot + 1) {
            // Flags are cut to their day, because the export writes each date as a whole day
            // number.
            own.insert(std::floor(flagDates[i][0]));
        }
    }
    ASSERT_FALSE(own.empty());

    const auto files = Export(AanvraagEnVerleningModule());
    ASSERT_EQ(files.size(), 1u);
    const TXlsxSheet sheet = TXlsxSheet::Load(files[0]);
    const int captions = CaptionRow(sheet, "Naam bedrijf");
    EXPECT_EQ(sheet.Value(captions, 3), "Datum besluit");
    std::multiset<double> exported;
    for (int row = captions + 1; row <= sheet.MaxRow(); ++row) {
        // A row with no date cell would add -1 and break the equality.
        exported.insert(Num(sheet, row, 3));
    }
    EXPECT_EQ(exported, own);
}
