// The generator without a database: options, random numbers, calendar, reproducibility and the workflow
// codes the reports count.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DemoCalendar.h"
#include "DemoGenerator.h"
#include "DemoOptions.h"
#include "DemoRandom.h"
#include "ReportCodeLists.h"
#include "XOException.h"

namespace {

// Records a fingerprint of every row per table, as a database would receive them.
class TRecordingSink : public TDemoRowSink {
  public:
    // The returned number is the table's position in Tables and Columns, and AddRow uses it as an
    // index into both. Two tables with the same name get separate numbers but share one Hash and
    // one Rows entry, since those maps are keyed by name.
    int DefineTable(const std::string& table, const std::vector<std::string>& columns) override {
        Tables.push_back(table);
        Columns.push_back(columns.size());
        return static_cast<int>(Tables.size()) - 1;
    }
    void AddRow(int table, const std::vector<TDemoValue>& values) override {
        // Each row must have exactly as many values as the columns declared for its table.
        EXPECT_EQ(values.size(), Columns[static_cast<std::size_t>(table)]);
        // The map's operator[] creates the entry at zero on the first row of a table, so every
        // table's fingerprint starts from 0.
        std::uint64_t& h = Hash[Tables[static_cast<std::size_t>(table)]];
        // Each step XORs in a value and then multiplies, wrapping modulo 2^64, so the order of
        // rows and of values within a row changes the result.
        auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ULL; };
        for (const TDemoValue& v : values) {
            // The variant index is mixed in first, so an integer 0 and a moment 0 give different
            // fingerprints.
            mix(v.index());
            if (auto i = std::get_if<std::int64_t>(&v))
                mix(static_cast<std::uint64_t>(*i));
            if (auto m = std::get_if<TDemoMoment>(&v))
                mix(static_cast<std::uint64_t>(m->Value * 86400.0));
            if (auto s = std::get_if<std::string>(&v)) {
                for (char c : *s)
                    mix(static_cast<unsigned char>(c));
            }
            if (auto b = std::get_if<TDemoBlob>(&v)) {
                for (char c : b->Text)
                    mix(static_cast<unsigned char>(c));
            }
        }
        ++Rows[Tables[static_cast<std::size_t>(table)]];
    }
    // Reports every table as empty, so the generator's max-id query always sees 0.
    std::int64_t MaxId(const std::string&, const std::string&) override { return 0; }
    // Only the SQL text is kept; parameters do not reach the recording.
    void Execute(const std::string& sql, const std::vector<TDemoValue>&) override {
        Statements.push_back(sql);
    }
    // A repeated name keeps only its last value, so Generators.size() counts distinct names.
    void SetGenerator(const std::string& name, std::int64_t value) override { Generators[name] = value; }
    void Finish() override { Finished = true; }

    std::vector<std::string> Tables;
    std::vector<std::size_t> Columns;
    std::map<std::string, std::uint64_t> Hash;
    std::map<std::string, std::int64_t> Rows;
    std::vector<std::string> Statements;
    std::map<std::string, std::int64_t> Generators;
    bool Finished = false;
};

// The fixed default day keeps results independent of the clock; ParseIsoDate throws on a malformed
// day.
TDemoOptions Options(int scale, std::uint64_t seed, const std::string& today = "2026-06-15") {
    TDemoOptions o;
    o.OutFile = "unused.fdb";
    o.Scale = scale;
    o.Seed = seed;
    o.Today = DemoCalendar::ParseIsoDate(today);
    return o;
}

struct TRun {
    TRecordingSink Sink;
    std::map<std::string, int> Codes;
};

std::unique_ptr<TRun> Generate(const TDemoOptions& options) {
    auto run = std::make_unique<TRun>();
    // The generator writes into run->Sink during Run, and CodeCounts is read only after Run has
    // returned.
    TDemoGenerator generator(options, run->Sink);
    generator.Run();
    run->Codes = generator.CodeCounts();
    return run;
}

// The function-local static builds the scale 1, seed 7 run on first use only, and the tests below
// share it.
const TRun& ScaleOne() {
    static const std::unique_ptr<TRun> run = Generate(Options(1, 7));
    return *run;
}

}  // namespace

TEST(DemoRandom, SameSeedSameNumbersAndKnownValues) {
    TDemoRandom a(42), b(42), c(43);
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 5; ++i) {
        const std::uint64_t v = a.Next();
        EXPECT_EQ(v, b.Next());
        first.push_back(v);
    }
    // Only the first value of the neighbouring seed is compared.
    EXPECT_NE(first[0], c.Next());
    // Fixed values: the database of a seed must not change with the compiler or the standard library.
    TDemoRandom fixed(1);
    EXPECT_EQ(fixed.Next(), 0xB3F2AF6D0FC710C5ULL);
}

TEST(DemoRandom, RangesStayWithinBoundsAndReachBothEnds) {
    TDemoRandom r(5);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        // Range includes both bounds: the 2000 draws over the seven values 3 to 9 must hit 3 and 9
        // at least once.
        const auto v = r.Range(3, 9);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 9);
        low |= v == 3;
        high |= v == 9;
        const double u = r.Unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    EXPECT_TRUE(low && high);
    EXPECT_EQ(r.Range(4, 4), 4);
    // A reversed range (5, 2) returns its first bound rather than failing.
    EXPECT_EQ(r.Range(5, 2), 5);
    // With weights {0, 0, 3}, only index 2 can be drawn, and all-zero weights throw.
    EXPECT_EQ(r.Weighted({0, 0, 3}), 2u);
    EXPECT_THROW(r.Weighted({0, 0}), XOException);
}

TEST(DemoCalendar, DaysMonthsAndTexts) {
    using namespace DemoCalendar;
    // Day 0 is 1899-12-30, and each whole unit is one day.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(2024, 3, 1) - EncodeDate(2024, 2, 28), 2.0);  // leap year
    // AddMonths clamps to the month's last day: 31 March minus one month gives 29 February in 2024
    // and 28 February in 2023.
    EXPECT_EQ(FormatIsoDate(AddMonths(EncodeDate(2024, 3, 31), -1)), "2024-02-29");
    EXPECT_EQ(FormatIsoDate(AddMonths(EncodeDate(2023, 3, 31), -1)), "2023-02-28");
    EXPECT_EQ(FormatIsoDate(AddMonths(EncodeDate(2023, 11, 15), 3)), "2024-02-15");
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 13)), 0);  // a Sunday
    // 0.5 is noon and 1/86400 is one second; the text is day-month-year.
    EXPECT_EQ(FormatDutchDateTime(EncodeDate(2025, 1, 2) + 0.5 + 1.0 / 86400.0), "02-01-2025 12:00:01");
    EXPECT_EQ(ParseIsoDate("2026-12-13"), EncodeDate(2026, 12, 13));
    // Refused inputs are an impossible day, month 13, the wrong field order, an unpadded month, an
    // empty string and trailing text.
    for (const char* bad : {"2026-02-30", "2026-13-01", "13-12-2026", "2026-1-01", "", "2026-12-13x"}) {
        EXPECT_THROW(ParseIsoDate(bad), XOException) << bad;
    }
}

TEST(DemoOptions, ValidArguments) {
    const TDemoOptions o = ParseDemoOptions(
        {"--out", "x.fdb", "--scale", "3", "--seed", "99", "--today", "2025-01-31", "--force", "--quiet"});
    EXPECT_EQ(o.OutFile, "x.fdb");
    EXPECT_EQ(o.Scale, 3);
    EXPECT_EQ(o.Seed, 99u);
    EXPECT_EQ(o.Today, DemoCalendar::EncodeDate(2025, 1, 31));
    EXPECT_TRUE(o.Force);
    EXPECT_TRUE(o.Quiet);
    // With only --out given, scale is 1, Force is off and Today is 0.0.
    const TDemoOptions d = ParseDemoOptions({"--out", "y.fdb"});
    EXPECT_EQ(d.Scale, 1);
    EXPECT_FALSE(d.Force);
    EXPECT_EQ(d.Today, 0.0);
    EXPECT_TRUE(ParseDemoOptions({"--help"}).Help);
}

// --out with a non-empty value is required. Scale must be a whole number above 0 (100000 is
// refused), seed must not be negative, and unknown or bare arguments throw.
TEST(DemoOptions, InvalidArgumentsAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--scale", "2"},
        {"--out"},
        {"--out", ""},
        {"--out", "x.fdb", "--scale", "0"},
        {"--out", "x.fdb", "--scale", "-1"},
        {"--out", "x.fdb", "--scale", "two"},
        {"--out", "x.fdb", "--scale", "100000"},
        {"--out", "x.fdb", "--scale", "2.5"},
        {"--out", "x.fdb", "--seed", "-3"},
        {"--out", "x.fdb", "--seed"},
        {"--out", "x.fdb", "--today", "31-01-2025"},
        {"--out", "x.fdb", "--frobnicate"},
        {"x.fdb"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_THROW(ParseDemoOptions(args), XOException) << joined;
    }
    EXPECT_NE(DemoUsageText("pelvan-demo-db").find("--out FILE"), std::string::npos);
}

TEST(DemoGenerator, SameOptionsGiveTheSameRows) {
    const auto again = Generate(Options(1, 7));
    EXPECT_EQ(again->Sink.Hash, ScaleOne().Sink.Hash);
    EXPECT_EQ(again->Sink.Rows, ScaleOne().Sink.Rows);
    // Finished shows that Run called Finish on the sink.
    EXPECT_TRUE(again->Sink.Finished);
}

TEST(DemoGenerator, SeedAndTodayChangeTheRows) {
    const auto otherSeed = Generate(Options(1, 8));
    EXPECT_NE(otherSeed->Sink.Hash.at("ZAAK"), ScaleOne().Sink.Hash.at("ZAAK"));
    EXPECT_NE(otherSeed->Sink.Hash.at("SUBJECT"), ScaleOne().Sink.Hash.at("SUBJECT"));
    // Only the day changes here, yet the ZAAK rows still differ.
    const auto otherDay = Generate(Options(1, 7, "2026-06-16"));
    EXPECT_NE(otherDay->Sink.Hash.at("ZAAK"), ScaleOne().Sink.Hash.at("ZAAK"));
}

TEST(DemoGenerator, ScaleOneVolumes) {
    const auto& rows = ScaleOne().Sink.Rows;
    // The counts for SUBJECT, ZAAK and PROCES are exact at scale 1; VLAGHISTORIE varies with the
    // random draws and is checked only within a band.
    EXPECT_EQ(rows.at("SUBJECT"), 1000);
    EXPECT_EQ(rows.at("ZAAK"), 5000);
    EXPECT_EQ(rows.at("PROCES"), 5000);
    EXPECT_GT(rows.at("VLAGHISTORIE"), 40000);
    EXPECT_LT(rows.at("VLAGHISTORIE"), 60000);
    for (const char* table : {"BEDRIJF",     "SUBPERSOON",        "PERSOON",       "ROLPERSOON",
                              "TERRAS",      "LOKALITEIT",        "SPEELAUTO",     "BEDRIJF_INST",
                              "AANTEKENING", "SUBJECTINFO",       "VERGUNNING",    "GES_VERGUNNING",
                              "GES_BEDRIJF", "ONTHEFFING",        "LEGES",         "LEGESW",
                              "EVENEMENT",   "EVENEMENTLOC",      "HOOFDEVENT",    "BEZWAARBEROEP",
                              "CONTROLE",    "BESTMAATREGELZHVN", "STATE",         "EDGE",
                              "STEP",        "STATELIST",         "EDGESTATELIST", "BRS_ADRES_OBJECT",
                              "GEBRUIKER",   "SUBPERSOONOPADRES", "DOCUMENTP"}) {
        // The count guard turns a missing table into 0 instead of letting at throw.
        EXPECT_GT(rows.count(table) ? rows.at(table) : 0, 0) << table;
    }
}

TEST(DemoGenerator, VolumesGrowWithTheScale) {
    const auto two = Generate(Options(2, 7));
    // The exact counts double at scale 2, while VLAGHISTORIE only has to land between 1.8 and 2.2
    // times the scale 1 count.
    EXPECT_EQ(two->Sink.Rows.at("SUBJECT"), 2000);
    EXPECT_EQ(two->Sink.Rows.at("ZAAK"), 10000);
    const double ratio = static_cast<double>(two->Sink.Rows.at("VLAGHISTORIE")) /
                         static_cast<double>(ScaleOne().Sink.Rows.at("VLAGHISTORIE"));
    EXPECT_GT(ratio, 1.8);
    EXPECT_LT(ratio, 2.2);
}

TEST(DemoGenerator, EveryCodeTheReportsCountOccurs) {
    const auto& codes = ScaleOne().Codes;
    // Each code of each report list must occur at least once in the scale 1 run.
    for (const TReportCodeList& list : ReportCodeLists()) {
        for (const std::string& code : list.Codes) {
            EXPECT_TRUE(codes.count(code)) << list.Name << ": " << code;
        }
    }
    EXPECT_GT(codes.count("unlock") ? codes.at("unlock") : 0, 0);
}

TEST(DemoGenerator, EveryKeyGeneratorIsMovedOn) {
    const auto& generators = ScaleOne().Sink.Generators;
    // The number of distinct generator names set must equal the number of entries in
    // DemoKeyColumns.
    EXPECT_EQ(generators.size(), DemoKeyColumns().size());
    EXPECT_TRUE(generators.count("GEN_ZAAKID"));
    EXPECT_TRUE(generators.count("GEN_TERRASID"));
}
