/*
 * Seeds a database with a random flag history, runs the chart modules' batch export into a
 * workbook, reads the sheet back and compares it with counts and lead times that the test computes
 * straight from the same rows. ReadRows loads and sorts the history once per fixture into rows.
 * CountSteps and Stages derive the expected bars from those rows, bucketed by month, week or day
 * within 1 January to 30 June 2024 through Bucket and PeriodBucket. Export runs one module per
 * call, ReadChartSheet splits the written sheet into header lines, captions, bucket cells and
 * per-series values, and CheckSteps and CheckLeadTimes compare the two. A second fixture repeats
 * the checks on a generated demo database, and a further test runs the program binary itself.
 */
#include <QProcess>

#include "FbConnection.h"
#include "FbQuery.h"
#include "FbTransaction.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "BatchExport.h"
#include "DoorlooptijdCodes.h"
#include "Format.h"
#include "KernoFixture.h"
#include "ProcesStappenCodes.h"
#include "XODateTime.h"
#include "XlsxSheet.h"

// Every chart module exported in batch mode from a database with a random flag history; the workbook read
// back must hold what a separate computation straight from the database rows gives.

namespace {

using namespace std::chrono;

// Day 0 of the date scale used throughout: a value's whole part counts days from 30 December 1899
// and its fraction is the time of day.
constexpr sys_days DayZero = sys_days{year{1899} / December / 30};

sys_days ToDays(double value) {
    // Floors first so that a time of day never moves the date: 10.75 is still day 10.
    return DayZero + days{static_cast<long>(std::floor(value))};
}

double ToValue(sys_days d) {
    return static_cast<double>((d - DayZero).count());
}

// 0 per month, 1 per week (from Sunday), 2 per day.
double Bucket(int kind, double value) {
    // kind selects the bucket; any kind other than 0 or 1 falls through to the day itself.
    const sys_days d = ToDays(value);
    if (kind == 0) {
        const year_month_day ymd{d};
        return ToValue(sys_days{ymd.year() / ymd.month() / 1});
    }
    if (kind == 1) {
        // c_encoding counts Sunday as 0, so subtracting it steps back to the Sunday on or before
        // the day: Monday 1 January 2024 goes to Sunday 31 December 2023.
        return ToValue(d - days{weekday{d}.c_encoding()});
    }
    return ToValue(d);
}

// One flag of the history: Proces is the lowest int for a flag without a process, Datum counts
// only when HasDate, and Gebruiker is 0 when no user is found.
struct Row {
    int Proces = 0;
    std::string Code;
    bool HasDate = false;
    double Datum = 0;
    int Gebruiker = 0;
};

// (x, y) pairs as a map; the order of the bars is checked elsewhere.
using Bars = std::map<double, double>;

// The period of the exports: 1 January up to and including 30 June 2024.
const double PeriodFirst = ToValue(sys_days{2024y / January / 1});
// Exclusive end: every moment of 30 June lies before 1 July.
const double PeriodEnd = ToValue(sys_days{2024y / July / 1});

bool InPeriod(double datum) {
    return datum >= PeriodFirst && datum < PeriodEnd;
}

// The bucket of a day within the period: its first day inside the period.
double PeriodBucket(int kind, double value) {
    // Clamps the first bucket to the period's start: the week of Monday 1 January starts on 31
    // December 2023 but is shown as 1 January.
    return std::max(Bucket(kind, value), PeriodFirst);
}

// Every bucket of the period, in order, each as its first day inside the period: months, weeks from Sunday,
// or days from 1 January up to 30 June 2024.
std::vector<double> PeriodBuckets(int kind) {
    // Walks every day of the period and keeps a bucket each time it changes: 6 months, 27 weeks (1
    // January, then each Sunday from 7 January to 30 June) or 182 days.
    std::vector<double> buckets;
    for (double day = PeriodFirst; day < PeriodEnd; ++day) {
        const double b = PeriodBucket(kind, day);
        if (buckets.empty() || buckets.back() != b) {
            buckets.push_back(b);
        }
    }
    return buckets;
}

// A chart's sheet as the workbook renderer writes it: header lines (the title and the criteria), an empty
// row, the captions (the bucket column, then one column per series), then one row per bucket.
struct ChartSheet {
    // Column-1 texts of the rows before the first row without a cell there.
    std::vector<std::string> Header;
    std::vector<std::string> Captions;
    // The bucket cells (an empty cell where a row has none).
    std::vector<TXlsxCell> Buckets;
    // Per series the value in each bucket row; a bucket where the series has no point holds nothing.
    std::vector<std::vector<std::optional<double>>> Values;
};

// Reads header lines until column 1 has no cell, skips that one empty row, takes captions across
// the sheet's full width, then reads every later row, with column 1 as the bucket and column s + 2
// as the value of series s.
ChartSheet ReadChartSheet(const TXlsxSheet& sheet) {
    ChartSheet chart;
    int row = 1;
    for (; sheet.Find(row, 1) != nullptr; ++row) {
        chart.Header.push_back(sheet.Value(row, 1));
    }
    const int captions = row + 1;
    for (int col = 1; col <= sheet.MaxColumn(); ++col) {
        chart.Captions.push_back(sheet.Value(captions, col));
    }
    chart.Values.resize(chart.Captions.size() - 1);
    for (row = captions + 1; row <= sheet.MaxRow(); ++row) {
        const TXlsxCell* bucket = sheet.Find(row, 1);
        chart.Buckets.push_back(bucket != nullptr ? *bucket : TXlsxCell{});
        for (std::size_t s = 0; s < chart.Values.size(); ++s) {
            const TXlsxCell* cell = sheet.Find(row, static_cast<int>(s) + 2);
            // A missing cell stays nullopt rather than 0, so an empty bucket can be told apart
            // from a zero count.
            chart.Values[s].push_back(cell != nullptr ? std::optional<double>(cell->Number) : std::nullopt);
        }
    }
    return chart;
}

// The values of a series in bucket order.
std::vector<double> ValuesOf(const ChartSheet& chart, std::size_t series) {
    std::vector<double> values;
    for (const auto& v : chart.Values.at(series)) {
        // A missing value becomes -1, which no count or whole-day average can equal, so an empty
        // cell where 0 is expected fails.
        values.push_back(v.value_or(-1));
    }
    return values;
}

// One step-chart export: the batch tag, the module, the product type for StapCodes with its
// setting text (null leaves the setting out), the bucket kind as an index into rbPerMaand,
// rbPerWeek and rbPerDag, and the user's setting text with its id (-1 for every user).
struct StepCase {
    const char* Tag;
    TStapModule Module;
    int ProduktType;
    const char* Produkt;
    int Kind;
    const char* Gebruiker;
    int GebruikerID;
};

// One lead-time export: Aantal picks the chart of stage counts per whole number of days; otherwise
// the average days per start bucket of kind Kind.
struct LeadCase {
    const char* Tag;
    TDoorlooptijdModule Module;
    bool Aantal;
    int Kind;
};

// The flag history of a database as plain rows, and the counts and averages computed from them directly.
class ChartExportBase : public KernoFixture {
  protected:
    // The flag history straight from the database, ordered by process, date (empty dates first) and code.
    template <typename Query>
    void ReadRows(Query query) {
        // Each result row holds strings, with an empty string for NULL, which the fields below
        // test for.
        std::vector<Row> result;
        for (const auto& r :
             query("SELECT V.PROCESNR, V.CODE, EXTRACT(YEAR FROM V.DATUM), EXTRACT(MONTH FROM V.DATUM), "
                   "EXTRACT(DAY FROM V.DATUM), EXTRACT(HOUR FROM V.DATUM), EXTRACT(MINUTE FROM V.DATUM), "
                   "EXTRACT(SECOND FROM V.DATUM), P.GEBRUIKERNR FROM VLAGHISTORIE V "
                   "LEFT JOIN PROCES P ON P.PROCESID = V.PROCESNR")) {
            Row row;
            // Empty process numbers come first in the order of the statement.
            row.Proces = r[0].empty() ? std::numeric_limits<int>::min() : std::stoi(r[0]);
            row.Code = r[1];
            // A NULL date gives empty year, month and day, so the year column alone decides
            // HasDate.
            row.HasDate = !r[2].empty();
            if (row.HasDate) {
                const sys_days d{year{std::stoi(r[2])} / std::stoi(r[3]) / std::stoi(r[4])};
                // Seconds are parsed with stod because they may carry a fraction; the time is
                // added as a fraction of a day.
                row.Datum =
                    ToValue(d) + (std::stoi(r[5]) * 3600 + std::stoi(r[6]) * 60 + std::stod(r[7])) / 86400.0;
            }
            // A flag whose process is missing from PROCES gets no user through the left join, and
            // so 0.
            row.Gebruiker = r[8].empty() ? 0 : std::stoi(r[8]);
            result.push_back(row);
        }
        // Sorted here rather than in SQL so the order is exactly the one Stages walks: per
        // process, undated flags first, then by time, then by code.
        std::sort(result.begin(), result.end(), [](const Row& a, const Row& b) {
            if (a.Proces != b.Proces) {
                return a.Proces < b.Proces;
            }
            if (a.HasDate != b.HasDate) {
                return !a.HasDate;
            }
            if (a.Datum != b.Datum) {
                return a.Datum < b.Datum;
            }
            return a.Code < b.Code;
        });
        rows = std::move(result);
    }

    // Counts every dated flag in the period whose code is in codes, in that flag's period bucket;
    // gebruiker -1 counts every user, and buckets without flags are absent from the map.
    Bars CountSteps(const std::vector<std::string>& codes, int kind, int gebruiker) const {
        Bars bars;
        const std::set<std::string> wanted(codes.begin(), codes.end());
        for (const Row& r : rows) {
            if (r.HasDate && InPeriod(r.Datum) && wanted.count(r.Code) &&
                (gebruiker == -1 || r.Gebruiker == gebruiker)) {
                bars[PeriodBucket(kind, r.Datum)] += 1;
            }
        }
        return bars;
    }

    // The stages of a lead-time module that started within the period: (start date, whole days), pairing
    // within a process only.
    std::vector<std::pair<double, int>> Stages(const TDoorlooptijdDef& def) const {
        // Walks the sorted rows once, looking only at QueryCodes: a start code sets the start, an
        // undated one to 0, which disables pairing; an end code, or any other query code when
        // EndIsAnyOther, closes a stage when a start is set, the end is not earlier and the start
        // lies in the period. The start is not cleared after an end, so later ends in the same
        // process pair with that same start.
        std::vector<std::pair<double, int>> stages;
        const std::set<std::string> query(def.QueryCodes.begin(), def.QueryCodes.end());
        const std::set<std::string> starts(def.StartCodes.begin(), def.StartCodes.end());
        const std::set<std::string> ends(def.EndCodes.begin(), def.EndCodes.end());
        double start = 0;
        int proces = -1;
        for (const Row& r : rows) {
            if (!query.count(r.Code)) {
                continue;
            }
            // A new process forgets the previous start, so stages never span two processes.
            if (r.Proces != proces) {
                proces = r.Proces;
                start = 0;
            }
            const double datum = r.HasDate ? r.Datum : 0;
            if (starts.count(r.Code)) {
                start = datum;
            } else if ((def.EndIsAnyOther || ends.count(r.Code)) && start != 0 && datum >= start &&
                       InPeriod(start)) {
                // The small epsilon keeps an exact whole-day difference, built from seconds
                // divided by 86400, from flooring to one day less.
                stages.emplace_back(start, static_cast<int>(std::floor(datum - start + 1e-9)));
            }
        }
        return stages;
    }

    TXlsxSheet Export(const std::string& tag,
                      const std::vector<std::pair<std::string, std::string>>& settings) {
        // A fresh program for each export, closed again before the workbook is read.
        program = std::make_unique<TKernoProgram>();
        const std::string out = (dir_ / (tag + ".xlsx")).string();
        // Exit code 0 means the export ran; the tag names the case in the failure message.
        EXPECT_EQ(RunBatchExport({tag, out, settings}), 0) << tag;
        CloseProgram();
        return TXlsxSheet::Load(out);
    }

    void CheckSteps(const std::vector<StepCase>& cases);
    void CheckLeadTimes(const std::vector<LeadCase>& cases);

    // Filled by ReadRows during SetUp; read by CountSteps and Stages.
    std::vector<Row> rows;
};

// A random flag history over 70 processes of three users.
class ChartBatchExportTest : public ChartExportBase {
  protected:
    // Builds three users and 70 processes, inserts their flags in blocks, then reads the rows back
    // so the expected values come from what the database actually holds.
    void SetUp() override {
        KernoFixture::SetUp();
        KernoFixture::SetUp();
        db->AddRow("GEBRUIKER", {{"GEBRUIKERID", 1}, {"NAAM", "Anna"}});
        db->AddRow("GEBRUIKER", {{"GEBRUIKERID", 2}, {"NAAM", "Bert"}});
        db->AddRow("GEBRUIKER", {{"GEBRUIKERID", 3}, {"NAAM", "Carla"}});

        // The code pool: two fixed codes, every code of the four step modules' series except "x",
        // and for each lead-time module its start codes four times over, which makes starts more
        // likely to be drawn, plus its query codes.
        std::vector<std::string> pool{"zz1_1-2", "5.9.9"};
        for (auto m : {TStapModule::GestarteProcessen, TStapModule::Rappel, TStapModule::Voornemen,
                       TStapModule::Handhaving}) {
            for (const auto& s : StapModule(m).Series) {
                for (const auto* list : {&s.Codes, &s.Codes1, &s.Codes3, &s.Codes9, &s.Codes5}) {
                    for (const auto& c : *list) {
                        if (c != "x") {
                            pool.push_back(c);
                        }
                    }
                }
            }
        }
        for (auto m : {TDoorlooptijdModule::Inrichting, TDoorlooptijdModule::Leiding,
                       TDoorlooptijdModule::Vergunning}) {
            const auto& def = DoorlooptijdModule(m);
            for (int i = 0; i < 4; ++i) {
                pool.insert(pool.end(), def.StartCodes.begin(), def.StartCodes.end());
            }
            pool.insert(pool.end(), def.QueryCodes.begin(), def.QueryCodes.end());
        }

        // A fixed seed gives the same history on every run, so a failure can be repeated.
        std::mt19937 rnd(4711);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };
        // Inserted in blocks: one statement may not name a table more than 255 times.
        std::string sql;
        int statements = 0;
        // Collects statements and runs each group of 200 as one EXECUTE BLOCK; the remainder runs
        // after the loop.
        auto add = [&](const std::string& statement) {
            sql += statement;
            if (++statements == 200) {
                db->Execute("EXECUTE BLOCK AS BEGIN\n" + sql + "END");
                sql.clear();
                statements = 0;
            }
        };
        int id = 1;
        for (int p = 1; p <= 70; ++p) {
            // User 1 + p % 3 spreads processes over the users in turn: process 1 goes to user 2,
            // process 2 to user 3, process 3 to user 1.
            add(Format("INSERT INTO PROCES (PROCESID, GEBRUIKERNR) VALUES (%d, %d);\n", p, 1 + p % 3));
            // Flags of one process follow each other in time, each at its own second.
            sys_seconds t = sys_days{2023y / November / 1} + days{pick(0, 330)} + seconds{pick(0, 86399)};
            // Between 2 and 12 flags; the first falls between 1 November 2023 and 330 days later,
            // so histories begin before, inside and after the period.
            const int n = pick(2, 12);
            // Most processes go through the stage of one lead-time report, among other steps.
            const std::vector<std::string>* stage = nullptr;
            // Three processes in four get a lead-time stage, and each of their flags then has an
            // even chance of coming from that stage's codes.
            if (pick(0, 3) != 0) {
                const TDoorlooptijdModule modules[] = {TDoorlooptijdModule::Inrichting,
                                                       TDoorlooptijdModule::Leiding,
                                                       TDoorlooptijdModule::Vergunning};
                stage = &DoorlooptijdModule(modules[pick(0, 2)]).QueryCodes;
            }
            for (int f = 0; f < n; ++f) {
                const std::vector<std::string>& from = stage != nullptr && pick(0, 1) == 0 ? *stage : pool;
                const std::string& code =
                    from[static_cast<std::size_t>(pick(0, static_cast<int>(from.size()) - 1))];
                std::string datum = "NULL";
                // One flag in 61 keeps a NULL date, so undated flags are part of every history.
                if (pick(0, 60) != 0) {
                    const auto day = floor<days>(t);
                    const year_month_day ymd{day};
                    const hh_mm_ss hms{t - day};
                    datum =
                        Format("'%04d-%02d-%02d %02d:%02d:%02d'", static_cast<int>(ymd.year()),
                               static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                               static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                               static_cast<int>(hms.seconds().count()));
                }
                add(Format(
                    "INSERT INTO VLAGHISTORIE (VLAGHISTORIEID, PROCESNR, CODE, DATUM) VALUES (%d, %d, '%s', "
                    "%s);\n",
                    id++, p, code, datum));
                // Gaps of 0 to 25 whole days plus at least one second spread the stage lengths
                // over many whole-day values.
                t += days{pick(0, 25)} + seconds{pick(1, 86399)};
            }
        }
        // Runs the last, partial block.
        if (!sql.empty()) {
            db->Execute("EXECUTE BLOCK AS BEGIN\n" + sql + "END");
        }
        ReadRows([this](const std::string& sql) { return db->QueryRows(sql); });
        // 70 processes of 2 to 12 flags each should give well over 300 rows; fewer means the
        // inserts did not all land.
        ASSERT_GT(rows.size(), 300u);
    }
};

}  // namespace

// For each case, exports with the period, bucket kind, user and product as settings, checks the
// title and period lines, then compares each series bucket by bucket with CountSteps over the
// codes of the chosen product; a bucket without flags must show 0.
void ChartExportBase::CheckSteps(const std::vector<StepCase>& cases) {
    const char* kinds[] = {"rbPerMaand", "rbPerWeek", "rbPerDag"};
    for (const StepCase& c : cases) {
        // Names tag, user and kind in every failure message.
        SCOPED_TRACE(std::string(c.Tag) + " " + c.Gebruiker + " " + kinds[c.Kind]);
        std::vector<std::pair<std::string, std::string>> settings{{"dtpVan", "2024-01-01"},
                                                                  {"dtpTot", "2024-06-30"},
                                                                  {kinds[c.Kind], "1"},
                                                                  {"cbxGebruiker", c.Gebruiker}};
        if (c.Produkt != nullptr) {
            settings.emplace_back("cbxProduktType", c.Produkt);
        }
        const ChartSheet sheet = ReadChartSheet(Export(c.Tag, settings));
        ASSERT_GE(sheet.Header.size(), 2u);
        // The title carries the user's setting text, so "allemaal" appears in it as typed.
        EXPECT_EQ(sheet.Header[0], "Gestarte processen door " + std::string(c.Gebruiker) +
                                       ", van 01 januari 24 tot 30 juni 24");
        EXPECT_EQ(sheet.Header[1], "Periode: 01-01-2024 t/m 30-06-2024");
        // One row per bucket of the period and a column per series, named after it.
        const std::vector<double> buckets = PeriodBuckets(c.Kind);
        ASSERT_EQ(sheet.Buckets.size(), buckets.size());
        const auto& series = StapModule(c.Module).Series;
        // StapCodes gives one code list per series for the product type; its size bounds the loop
        // while series supplies the captions.
        const auto codes = StapCodes(StapModule(c.Module), c.ProduktType);
        ASSERT_EQ(sheet.Values.size(), series.size());
        double total = 0;
        for (std::size_t s = 0; s < codes.size(); ++s) {
            EXPECT_EQ(sheet.Captions.at(s + 1), series[s].Title);
            const Bars counted = CountSteps(codes[s], c.Kind, c.GebruikerID);
            std::vector<double> expected;
            for (const double b : buckets) {
                expected.push_back(counted.count(b) ? counted.at(b) : 0);
                total += expected.back();
            }
            EXPECT_EQ(ValuesOf(sheet, s), expected) << "series " << s;
        }
        // The random history must hit at least one bucket, or the comparison would pass on an
        // empty chart.
        EXPECT_GT(total, 0);
    }
}

// Builds expected bars from Stages (with Aantal a count of stages per whole number of days,
// otherwise an average per start bucket), then compares them in ascending key order with the
// single series of the exported sheet.
void ChartExportBase::CheckLeadTimes(const std::vector<LeadCase>& cases) {
    const char* kinds[] = {"rbPerMaand", "rbPerWeek", "rbPerDag"};
    for (const LeadCase& c : cases) {
        SCOPED_TRACE(std::string(c.Tag) + (c.Aantal ? " aantal" : " startdatum"));
        const TDoorlooptijdDef& def = DoorlooptijdModule(c.Module);
        const auto stages = Stages(def);
        // More than three stages, so the chart has something to compare.
        ASSERT_GT(stages.size(), 3u);
        Bars expected;
        if (c.Aantal) {
            for (const auto& [start, d] : stages) {
                expected[d] += 1;
            }
        } else {
            std::map<double, int> counts;
            for (const auto& [start, d] : stages) {
                const double b = PeriodBucket(c.Kind, start);
                auto it = expected.find(b);
                if (it == expected.end()) {
                    // Worked example: stages of 1 and 2 days in one bucket store 1, then
                    // round(1.5) = 2, half going to even; a third stage of 4 days gives round((2 *
                    // 2 + 4) / 3) = round(2.67) = 3.
                    expected[b] = d;
                    counts[b] = 1;
                } else {
                    // The stored average is rounded (half to even) after every addition.
                    it->second = std::nearbyint((counts[b] * it->second + d) / (counts[b] + 1.0));
                    ++counts[b];
                }
            }
        }
        const ChartSheet sheet = ReadChartSheet(Export(c.Tag, {{"dtpVan", "2024-01-01"},
                                                               {"dtpTot", "2024-06-30"},
                                                               {c.Aantal ? "rbAantal" : "rbStartDatum", "1"},
                                                               {kinds[c.Kind], "1"}}));
        ASSERT_FALSE(sheet.Header.empty());
        EXPECT_NE(sheet.Header[0].find("van 01 januari 24 tot 30 juni 24"), std::string::npos)
            << sheet.Header[0];
        ASSERT_EQ(sheet.Values.size(), 1u);
        // Only buckets with stages appear as rows, unlike the step charts, so the row count equals
        // the number of keys.
        ASSERT_EQ(sheet.Buckets.size(), expected.size());
        std::vector<double> values;
        for (const auto& [x, y] : expected) {
            values.push_back(y);
        }
        // In ascending order of start period or of days.
        EXPECT_EQ(ValuesOf(sheet, 0), values);
        // In the count chart the bucket cells hold the day numbers themselves, in ascending order.
        if (c.Aantal) {
            std::vector<double> days;
            for (const auto& [d, count] : expected) {
                days.push_back(d);
            }
            std::vector<double> shown;
            for (const TXlsxCell& cell : sheet.Buckets) {
                shown.push_back(cell.Number);
            }
            EXPECT_EQ(shown, days);
        }
    }
}

// Each lead-time module in both charts; in an Aantal case Kind only sets the bucket setting, which
// the expected values ignore.
const std::vector<LeadCase> AllLeadCases{
    {"inrichtingseisen", TDoorlooptijdModule::Inrichting, false, 1},
    {"inrichtingseisen", TDoorlooptijdModule::Inrichting, true, 0},
    {"leidinggevenden", TDoorlooptijdModule::Leiding, false, 0},
    {"leidinggevenden", TDoorlooptijdModule::Leiding, true, 0},
    {"vergunning", TDoorlooptijdModule::Vergunning, false, 2},
    {"vergunning", TDoorlooptijdModule::Vergunning, true, 0},
};

// Covers each step module, each bucket kind, all users and each single user.
TEST_F(ChartBatchExportTest, StepCountsEqualCountsFromTheRows) {
    CheckSteps({
        {"gestarteZaken", TStapModule::GestarteProcessen, 0, nullptr, 1, "allemaal", -1},
        {"gestarteZaken", TStapModule::GestarteProcessen, 0, nullptr, 0, "Anna", 1},
        {"rappels", TStapModule::Rappel, 1, "Drank en Horeca", 0, "allemaal", -1},
        {"voornemens", TStapModule::Voornemen, 3, "Exploitatie", 2, "allemaal", -1},
        {"voornemens", TStapModule::Voornemen, 1, "Drank en Horeca", 1, "Bert", 2},
        {"handhaving", TStapModule::Handhaving, 1, "Drank en Horeca", 0, "Carla", 3},
    });
}

TEST_F(ChartBatchExportTest, LeadTimesEqualTheWalkOverTheRows) {
    CheckLeadTimes(AllLeadCases);
}

// With "Alle vergunningen" the export still succeeds and writes the title, criteria and captions,
// but no bucket rows.
TEST_F(ChartBatchExportTest, AllPermitsExportsAnEmptyChart) {
    program = std::make_unique<TKernoProgram>();
    const std::string out = (dir_ / "leeg.xlsx").string();
    EXPECT_EQ(RunBatchExport({"handhaving", out, {{"cbxProduktType", "Alle vergunningen"}}}), 0);
    // The chart of "Alle vergunningen" is empty; the workbook holds the title, the criteria that say why, and
    // the captions.
    const ChartSheet sheet = ReadChartSheet(TXlsxSheet::Load(out));
    EXPECT_TRUE(sheet.Buckets.empty());
    ASSERT_FALSE(sheet.Header.empty());
    EXPECT_EQ(sheet.Header.back(), "Voor dit produkt zijn geen stappen vastgelegd; kies een produkt.");
    // The bucket column plus three series columns.
    EXPECT_EQ(sheet.Captions.size(), 4u);
}

#ifdef PELVAN_DEMO_DB_EXE

namespace {

// The demo database of pelvan-demo-db (scale 1), opened by the report client through nelo.ini.
class DemoBatchExportTest : public ChartExportBase {
  protected:
    // Generates the demo database with a fixed seed, points nelo.ini at it, reads its history and
    // user list over a connection of its own, and closes that connection before any export runs.
    void SetUp() override {
        KernoFixture::SetUp();
        const std::string path = (dir_ / "demo.fdb").string();
        QProcess demo;
        demo.start(QStringLiteral(PELVAN_DEMO_DB_EXE),
                   {"--out", QString::fromStdString(path), "--scale", "1", "--seed", "11", "--quiet"});
        // Up to 300 seconds for the generator; its error output explains a non-zero exit.
        ASSERT_TRUE(demo.waitForFinished(300000));
        ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
        WriteNeloIni("filename=" + path + "\nusername=SYSDBA\ncharset=UTF8\n");

        TFbConnection connection;
        connection.SetDatabase(path);
        connection.SetUserName("SYSDBA");
        connection.SetCharSet("UTF8");
        connection.Connect();
        TFbTransaction transaction(&connection);
        // A read-committed, no-wait transaction, committed before the connection is closed.
        transaction.SetParams({"read_committed", "rec_version", "nowait"});
        connection.SetDefaultTransaction(&transaction);
        // Returns one string per field, empty for NULL, in the shape ReadRows expects.
        auto query = [&connection](const std::string& sql) {
            TFbQuery q(&connection);
            q.SetSQL(sql);
            q.Open();
            std::vector<std::vector<std::string>> result;
            for (q.First(); !q.Eof(); q.Next()) {
                std::vector<std::string> row;
                for (int i = 0; i < q.FieldCount(); ++i) {
                    row.push_back(q.Fields(i).IsNull() ? std::string() : q.Fields(i).AsString());
                }
                result.push_back(std::move(row));
            }
            q.Close();
            return result;
        };
        ReadRows(query);
        // The first user by name, as the user list shows it after "allemaal".
        const auto users =
            query("SELECT GEBRUIKERID, NAAM FROM GEBRUIKER WHERE NAAM IS NOT NULL ORDER BY NAAM");
        // Sorted by name, so when the first two names differ no other user shares the first one,
        // and choosing it by name picks exactly the id kept here.
        ASSERT_GE(users.size(), 2u);
        ASSERT_NE(users[0][1], users[1][1]);
        firstUser = users[0][1];
        firstUserId = std::stoi(users[0][0]);
        transaction.Commit();
        connection.Disconnect();
        // The demo history must hold over 1000 flags.
        ASSERT_GT(rows.size(), 1000u);
    }

    std::string firstUser;
    int firstUserId = -1;
};

}  // namespace

// The same checks as on the random history, with the first user by name as the single user.
TEST_F(DemoBatchExportTest, EveryChartModuleEqualsTheComputationFromTheRows) {
    CheckSteps({
        {"gestarteZaken", TStapModule::GestarteProcessen, 0, nullptr, 1, "allemaal", -1},
        {"gestarteZaken", TStapModule::GestarteProcessen, 0, nullptr, 0, firstUser.c_str(), firstUserId},
        {"rappels", TStapModule::Rappel, 1, "Drank en Horeca", 0, "allemaal", -1},
        {"voornemens", TStapModule::Voornemen, 1, "Drank en Horeca", 2, "allemaal", -1},
        {"handhaving", TStapModule::Handhaving, 1, "Drank en Horeca", 1, "allemaal", -1},
    });
    CheckLeadTimes(AllLeadCases);
}

#endif  // PELVAN_DEMO_DB_EXE

#ifdef KERNO_EXE

TEST_F(ChartBatchExportTest, TheProgramExportsTheChosenLeadTimeChart) {
    db->Disconnect();  // the embedded engine lets one process at a time open the file
    std::filesystem::copy_file(KERNO_EXE, dir_ / "bin" / "kerno");
    const QString exe = QString::fromStdString((dir_ / "bin" / "kerno").string());
    const QString out = QString::fromStdString((dir_ / "aantal.xlsx").string());
    QProcess run;
    run.start(exe, {"--export", "vergunning", "--out", out, "--set", "rbAantal=1", "--set",
                    "dtpVan=2024-01-01", "--set", "dtpTot=2024-06-30"});
    // Two minutes at most; stderr explains a non-zero exit.
    ASSERT_TRUE(run.waitForFinished(120000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const ChartSheet sheet = ReadChartSheet(TXlsxSheet::Load(out.toStdString()));
    ASSERT_FALSE(sheet.Header.empty());
    EXPECT_EQ(
        sheet.Header[0],
        "Gemiddelde doorlooptijd (naar aantal dagen) vergunningaanvragen, van 01 januari 24 tot 30 juni 24");
    // Expected counts per whole number of days, from the same walk over the rows.
    Bars expected;
    for (const auto& [start, d] : Stages(DoorlooptijdModule(TDoorlooptijdModule::Vergunning))) {
        expected[d] += 1;
    }
    Bars shown;
    for (std::size_t i = 0; i < sheet.Buckets.size(); ++i) {
        // A bucket cell's number is the day count; an empty value becomes -1 and fails the
        // comparison.
        shown[sheet.Buckets[i].Number] = sheet.Values[0][i].value_or(-1);
    }
    EXPECT_EQ(shown, expected);

    QProcess bad;
    bad.start(exe,
              {"--export", "voornemens", "--out", QString::fromStdString((dir_ / "onbekend.xlsx").string()),
               "--set", "cbxProduktType=Onbekend"});
    ASSERT_TRUE(bad.waitForFinished(120000));
    EXPECT_EQ(bad.exitCode(), 2);  // a setting that does not fit
    const QByteArray error = bad.readAllStandardError();
    // The message names the setting that was rejected.
    EXPECT_TRUE(error.contains("cbxProduktType")) << error.toStdString();
}

#endif  // KERNO_EXE
