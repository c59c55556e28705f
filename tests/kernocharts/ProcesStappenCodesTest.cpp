/*
 * Tests the per-module lists of step codes and the chart and filter helpers built on them.
 * StapModule gives a module definition, and StapCodes returns one code list per series of that
 * definition, chosen by product type. SetupStapChart creates one chart series per definition
 * series, and StapChartHasResult looks at those series to decide whether there is a result to
 * print or export. StapProcesFilter combines a subject filter text with an optional user number.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ProcesStappenCodes.h"
#include "ProcesStappenReport.h"
#include "XODateTime.h"

namespace {

// Tells whether a code is in a list; used to show that one code can sit in more than one series
// list.
bool Has(const std::vector<std::string>& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

}  // namespace

// Product types 0 and 7 give the same five lists, so this module does not choose its lists by
// product type.
TEST(StapCodes, GestarteProcessenHasFiveListsIndependentOfTheProductType) {
    const TStapModuleDef& def = StapModule(TStapModule::GestarteProcessen);
    const auto codes = StapCodes(def, 0);
    ASSERT_EQ(codes.size(), 5u);
    EXPECT_EQ(codes, StapCodes(def, 7));
    EXPECT_EQ(codes[0].size(), 21u);
    EXPECT_EQ(codes[0].front(), "dh1_5a-5b");
    EXPECT_EQ(codes[0].back(), "vt1_1-2");
    EXPECT_EQ(codes[1].size(), 9u);
    EXPECT_EQ(codes[1][1], "dh10I_1-2a");
    EXPECT_EQ(codes[2], (std::vector<std::string>{"dh2_1a-1b", "bb1_1a-1b", "bb1_1a-2a"}));
    EXPECT_EQ(codes[3], (std::vector<std::string>{"dh3_1a-1d", "dh3_1a-1b"}));
    EXPECT_EQ(codes[4], (std::vector<std::string>{"dh14_1-11a", "dh14_1-11c"}));
    EXPECT_EQ(def.Series[0].Title, "Aantal binnengekomen aanvragen");
    EXPECT_EQ(def.Series[4].Title, "Aantal gestarte handhavingen");
}

// Per module and product type: the number of codes of every series ("x" is the one-code placeholder).
struct ProductCase {
    TStapModule Module;
    int ProduktType;
    // Expected length of each series list, by series index.
    std::vector<std::size_t> Sizes;
    // Expected first code of each series list, by series index.
    std::vector<std::string> FirstCodes;
};

class StapCodesPerProduct : public testing::TestWithParam<ProductCase> {};

// For each product type listed, the number of lists matches the module's series count, even where
// a list holds only the placeholder.
TEST_P(StapCodesPerProduct, ListsFollowTheProductType) {
    const ProductCase& c = GetParam();
    const auto codes = StapCodes(StapModule(c.Module), c.ProduktType);
    ASSERT_EQ(codes.size(), c.Sizes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i].size(), c.Sizes[i]) << "series " << i;
        EXPECT_EQ(codes[i].front(), c.FirstCodes[i]) << "series " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllMembers, StapCodesPerProduct,
    testing::Values(ProductCase{TStapModule::Rappel, 1, {9, 5}, {"5.6b.1", "5.7.b2.2"}},
                    ProductCase{TStapModule::Rappel, 3, {1, 1}, {"ex1_5c-5d", "x"}},
                    ProductCase{TStapModule::Rappel, 9, {1, 1}, {"dh15_1a-2", "x"}},
                    ProductCase{TStapModule::Rappel, 5, {1, 1}, {"aw1_1a-1b", "x"}},
                    ProductCase{TStapModule::Voornemen, 1, {21, 13, 9}, {"9.2.d.4", "9.4.d.2", "7.1.2d.2"}},
                    ProductCase{TStapModule::Voornemen, 3, {7, 1, 1}, {"ex1_5c-5d", "x", "x"}},
                    ProductCase{TStapModule::Voornemen, 9, {1, 1, 1}, {"x", "x", "x"}},
                    ProductCase{TStapModule::Voornemen, 5, {1, 1, 1}, {"x", "x", "x"}},
                    ProductCase{
                        TStapModule::Handhaving, 1, {10, 10, 4}, {"11.1.b-I.1", "11.1.a-I.1", "11.1.c-I.1"}},
                    ProductCase{TStapModule::Handhaving, 3, {1, 1, 1}, {"ex1_11b-12b", "x", "x"}},
                    ProductCase{TStapModule::Handhaving, 9, {1, 1, 1}, {"x", "x", "x"}},
                    ProductCase{TStapModule::Handhaving, 5, {1, 1, 1}, {"x", "x", "x"}}));

// Types 0, 22 and -1 give no lists at all for these three modules, unlike GestarteProcessen.
TEST(StapCodes, NoVocabularyForAllPermitsOrOtherProductTypes) {
    for (TStapModule m : {TStapModule::Rappel, TStapModule::Voornemen, TStapModule::Handhaving}) {
        EXPECT_TRUE(StapCodes(StapModule(m), 0).empty());
        EXPECT_TRUE(StapCodes(StapModule(m), 22).empty());
        EXPECT_TRUE(StapCodes(StapModule(m), -1).empty());
    }
}

// 7.1.2b.1 appears in both the second and third Voornemen lists, so the lists may overlap. The
// last codes check where each list ends.
TEST(StapCodes, ACodeMayStandInTwoSeries) {
    const auto codes = StapCodes(StapModule(TStapModule::Voornemen), 1);
    EXPECT_TRUE(Has(codes[1], "7.1.2b.1"));
    EXPECT_TRUE(Has(codes[2], "7.1.2b.1"));
    EXPECT_EQ(codes[0].back(), "dh13_1c-11b");
    EXPECT_EQ(codes[1].back(), "dh3_7b-11a");
    EXPECT_EQ(codes[2].back(), "dh2_7f-11c");
}

// Only the first series gets explicit green; the others keep the default colour. Rappel leaves
// both axis titles empty.
TEST(StapChart, SetupGivesSeriesColoursAndAxes) {
    TChart chart;
    SetupStapChart(chart, StapModule(TStapModule::Handhaving));
    EXPECT_EQ(chart.FirstTitleLine(), "Lege grafiek");
    ASSERT_EQ(chart.SeriesCount(), 3);
    EXPECT_EQ(chart.Series(0).Title, "Weigeren vergunning");
    EXPECT_EQ(chart.Series(0).Color, ChartRGB(0, 128, 0));
    EXPECT_EQ(chart.Series(1).Color, ChartDefaultColor);
    EXPECT_EQ(chart.Series(2).Title, "Last onder dwangsom");
    EXPECT_TRUE(chart.ShowLegend);
    EXPECT_TRUE(chart.BottomAxis.DateTime);
    EXPECT_EQ(chart.BottomAxis.Title, "Tijdstip");
    EXPECT_EQ(chart.LeftAxis.Title, "Aantal");

    SetupStapChart(chart, StapModule(TStapModule::Rappel));
    ASSERT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(chart.BottomAxis.Title, "");
    EXPECT_EQ(chart.LeftAxis.Title, "");
}

// For GestarteProcessen, points in series 3 and 4 alone do not count as a result, while a point in
// series 2 does. For Rappel, a point in series 1 is enough.
TEST(StapChart, PrintAndExportOnlyForPointsInTheTestedSeries) {
    const TStapModuleDef& def = StapModule(TStapModule::GestarteProcessen);
    TChart chart;
    SetupStapChart(chart, def);
    EXPECT_FALSE(StapChartHasResult(chart, def));
    chart.Series(3).AddXY(1, 1);
    chart.Series(4).AddXY(1, 1);
    EXPECT_FALSE(StapChartHasResult(chart, def));
    chart.Series(2).AddXY(1, 1);
    EXPECT_TRUE(StapChartHasResult(chart, def));

    const TStapModuleDef& rappel = StapModule(TStapModule::Rappel);
    SetupStapChart(chart, rappel);
    chart.Series(1).AddXY(1, 1);
    EXPECT_TRUE(StapChartHasResult(chart, rappel));
}

// The end date's 0.5 time fraction leaves its printed day unchanged. Months are written out in
// full and years with two digits.
TEST(StapTitle, UserAndBothDatesWithTheFullMonthName) {
    EXPECT_EQ(StapTitle("allemaal", EncodeDate(2024, 3, 5), EncodeDate(2024, 9, 30) + 0.5),
              "Gestarte processen door allemaal, van 05 maart 24 tot 30 september 24");
}

// With no subject filter, a chosen user becomes the filter text itself and no separate user comes
// back (-1). With a subject filter, the text is kept and the user is returned alongside it.
TEST(StapProcesFilter, AChosenUserRestrictsAlsoWithoutSubjectCriteria) {
    struct Case {
        std::string Subject;
        int Gebruiker;
        std::string Filter;
        int FilterGebruiker;
    };
    const Case cases[] = {{"", -1, "", -1},
                          // The user's id travels as a parameter.
                          {"", 7, "gebruikernr = :p1", -1},
                          {"SUBJECTNR IN (1)", -1, "SUBJECTNR IN (1)", -1},
                          {"SUBJECTNR IN (1)", 7, "SUBJECTNR IN (1)", 7}};
    for (const Case& c : cases) {
        const auto [filter, gebruiker] = StapProcesFilter(TSqlStatement(c.Subject), c.Gebruiker);
        EXPECT_EQ(filter.Text(), c.Filter);
        EXPECT_EQ(gebruiker, c.FilterGebruiker);
    }
    // The user number is bound as the integer parameter p1 instead of being written into the
    // filter text.
    EXPECT_EQ(StapProcesFilter(TSqlStatement(), 7).first.Params(),
              (std::vector<std::pair<std::string, TSqlParamValue>>{{"p1", TSqlParamValue::Integer(7)}}));
}
