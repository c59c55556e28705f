#include <gtest/gtest.h>

#include "CellText.h"

namespace {

double Serial(int y, int m, int d) {
    double s = 0;
    EXPECT_TRUE(TryEncodeDateSerial(y, m, d, s));
    return s;
}

struct Case {
    const char* text;
    TCellKind kind;
    double number;
};

}  // namespace

TEST(CellText, DateSerialMatchesTheSpreadsheetCalendar) {
    EXPECT_DOUBLE_EQ(Serial(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(Serial(1900, 3, 1), 61);
    EXPECT_DOUBLE_EQ(Serial(2011, 5, 3), 40666);
    EXPECT_DOUBLE_EQ(Serial(2024, 2, 29), 45351);
    double s = 0;
    EXPECT_FALSE(TryEncodeDateSerial(2023, 2, 29, s));
    EXPECT_FALSE(TryEncodeDateSerial(2023, 13, 1, s));
    EXPECT_FALSE(TryEncodeDateSerial(2023, 4, 31, s));
}

TEST(CellText, ClassifiesNumbersDatesAndTexts) {
    const double may3 = 40666;
    const Case cases[] = {
        // numbers a user wants to sum
        {"12", TCellKind::Number, 12},
        {"-3", TCellKind::Number, -3},
        {"0", TCellKind::Number, 0},
        {"12,5", TCellKind::Number, 12.5},
        {"1234,56", TCellKind::Number, 1234.56},
        {"0,75", TCellKind::Number, 0.75},
        {"1.234,56", TCellKind::Number, 1234.56},
        {"1234567", TCellKind::Number, 1234567},
        // dates in the forms the exports produce
        {"03-05-2011", TCellKind::Date, may3},
        {"3-5-2011", TCellKind::Date, may3},
        {"2011-05-03", TCellKind::Date, may3},
        {"3 May 2011", TCellKind::Date, may3},
        {"3 may 2011", TCellKind::Date, may3},
        {"3 mei 2011", TCellKind::Date, may3},
        {"3 januari 2011", TCellKind::Date, 40546},
        {"12 Dec 2011", TCellKind::Date, 40889},
        {"03-05-2011 12:00", TCellKind::DateTime, may3 + 0.5},
        {"03-05-2011 06:00:00", TCellKind::DateTime, may3 + 0.25},
        // texts whose form carries meaning
        {"", TCellKind::Text, 0},
        {"0123", TCellKind::Text, 0},
        {"000123456", TCellKind::Text, 0},
        {"12345678", TCellKind::Text, 0},   // chamber of commerce number
        {"123456782", TCellKind::Text, 0},  // citizen service number
        {"1234 AB", TCellKind::Text, 0},
        {"1234AB", TCellKind::Text, 0},
        {"2021/03", TCellKind::Text, 0},
        {"2021-03", TCellKind::Text, 0},
        {"2021-0012", TCellKind::Text, 0},
        {"1 3/4", TCellKind::Text, 0},
        {"Module 1", TCellKind::Text, 0},
        {"12 stuks", TCellKind::Text, 0},
        {"1.234", TCellKind::Text, 0},
        {"12.5", TCellKind::Text, 0},
        {"1,2,3", TCellKind::Text, 0},
        {"+12", TCellKind::Text, 0},
        {"-0", TCellKind::Text, 0},
        {"-", TCellKind::Text, 0},
        {"12,", TCellKind::Text, 0},
        {",5", TCellKind::Text, 0},
        {" 12", TCellKind::Text, 0},
        {"12 ", TCellKind::Text, 0},
        {"99-99-9999", TCellKind::Text, 0},
        {"31-02-2011", TCellKind::Text, 0},
        {"3-5-11", TCellKind::Text, 0},
        {"01-01-1800", TCellKind::Text, 0},
        {"03-05-2011 25:00", TCellKind::Text, 0},
        {"03-05-2011 ochtend", TCellKind::Text, 0},
        {"3 mei", TCellKind::Text, 0},
        {"3 meikever 2011", TCellKind::Text, 0},
        {"dh1_5a-5b", TCellKind::Text, 0},
        {"9.2.d.4", TCellKind::Text, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TCellValue v = ClassifyCellText(c.text);
        EXPECT_EQ(static_cast<int>(v.Kind), static_cast<int>(c.kind));
        if (c.kind != TCellKind::Text) {
            EXPECT_DOUBLE_EQ(v.Number, c.number);
        }
    }
}

TEST(CellText, MonthNamesInBothLanguagesAndAnyCase) {
    EXPECT_EQ(MonthFromName("mrt"), 3);
    EXPECT_EQ(MonthFromName("Mar"), 3);
    EXPECT_EQ(MonthFromName("MAART"), 3);
    EXPECT_EQ(MonthFromName("okt"), 10);
    EXPECT_EQ(MonthFromName("October"), 10);
    EXPECT_EQ(MonthFromName("mei"), 5);
    EXPECT_EQ(MonthFromName("stuks"), 0);
}

TEST(CellText, DutchNumberFormatCodesAreStoredInTheFileSpelling) {
    EXPECT_EQ(StoredNumberFormat("dd-mm-jjjj"), "dd-mm-yyyy");
    EXPECT_EQ(StoredNumberFormat("dd-mm-jjjj uu:mm"), "dd-mm-yyyy hh:mm");
    EXPECT_EQ(StoredNumberFormat("dd-mm-yyyy"), "dd-mm-yyyy");
    EXPECT_EQ(StoredNumberFormat("#.##0,00 \"jaar\""), "#.##0,00 \"jaar\"");
    EXPECT_EQ(StoredNumberFormat("0\\u"), "0\\u");
}
