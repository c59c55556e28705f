/*
 * Tests the date-time serial: whole days counted from 30-12-1899 as day 0, with the time of day as
 * a fraction. It covers encoding and decoding, negative dates, day of week, month lengths, a
 * replaceable Now, format pictures under Dutch and English settings, and parsing in the short date
 * format.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Format.h"
#include "FormatSettings.h"
#include "XODateTime.h"
#include "XOException.h"
#include "xolib.h"

namespace {

// A picture string and the text it must give for the fixed test moment.
struct PictureCase {
    const char* picture;
    const char* expected;
};

}  // namespace

TEST(DateTime, EncodeAndDecodeDelphiDays) {
    // Worked: 31-12-1899 is day 1 and 1-1-1900 is day 2; one day before day 0 gives -1.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2024, 1, 31), 45322);
    EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
    EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465);
    // 2021 is no leap year, so 29 February is rejected, as is month 13; 2020 is a leap year.
    EXPECT_THROW(EncodeDate(2021, 2, 29), XOException);
    EXPECT_THROW(EncodeDate(2021, 13, 1), XOException);
    EXPECT_NO_THROW(EncodeDate(2020, 2, 29));
    int y, m, d, h, n, s, z;
    DecodeDateTime(EncodeDateTime(2024, 1, 31, 13, 45, 10, 123), y, m, d, h, n, s, z);
    EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, z}), (std::vector<int>{2024, 1, 31, 13, 45, 10, 123}));
    // A negative day with a time must decode to that same date and hour.
    DecodeDateTime(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), y, m, d, h, n, s, z);
    EXPECT_EQ((std::vector<int>{y, m, d, h}), (std::vector<int>{1899, 12, 29, 6}));
    // 23:59:59.999 must not round into the next day.
    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, z);
    EXPECT_EQ((std::vector<int>{h, n, s, z}), (std::vector<int>{23, 59, 59, 999}));
}

// Before 30-12-1899 the day number is negative and the time of day still counts forward from midnight: a
// date and a time combine into a value that decodes to that same date and time.
TEST(DateTime, DatesBefore1899KeepTheirDayAndTimeOfDay) {
    struct Case {
        const char* Text;  // as read, d-m-yyyy h:nn
        int Year, Month, Day, Hour, Minute;
    };
    for (const Case& k : std::vector<Case>{{"1-1-0001 00:00", 1, 1, 1, 0, 0},
                                           {"1-1-0001 23:59", 1, 1, 1, 23, 59},
                                           {"1-1-0001 00:01", 1, 1, 1, 0, 1},
                                           {"29-12-1899 06:00", 1899, 12, 29, 6, 0},
                                           {"31-12-1600 12:30", 1600, 12, 31, 12, 30},
                                           {"30-12-1899 06:00", 1899, 12, 30, 6, 0},
                                           {"31-1-2024 13:45", 2024, 1, 31, 13, 45}}) {
        TDateTime read = 0;
        // Dutch settings read the text as day-month-year with a time.
        ASSERT_TRUE(TryStrToDateTime(k.Text, read, TFormatSettings::Dutch())) << k.Text;
        EXPECT_EQ(read, EncodeDateTime(k.Year, k.Month, k.Day, k.Hour, k.Minute, 0, 0)) << k.Text;
        EXPECT_EQ(FormatDateTime("d-m-yyyy hh:nn", read),
                  Format("%d-%d-%04d %02d:%02d", k.Day, k.Month, k.Year, k.Hour, k.Minute))
            << k.Text;
    }
    // A month later, at the same time of day.
    struct Later {
        TDateTime From;
        TDateTime To;
    };
    for (const Later& k : std::vector<Later>{
             {EncodeDateTime(1, 1, 1, 23, 59, 0, 0), EncodeDateTime(1, 2, 1, 23, 59, 0, 0)},
             {EncodeDateTime(1899, 11, 29, 6, 0, 0, 0), EncodeDateTime(1899, 12, 29, 6, 0, 0, 0)},
             {EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), EncodeDateTime(1900, 1, 29, 6, 0, 0, 0)},
             {EncodeDateTime(2024, 1, 31, 13, 45, 0, 0), EncodeDateTime(2024, 2, 29, 13, 45, 0, 0)}}) {
        // Adding one month keeps the time of day; 31-1-2024 becomes 29-2-2024, the last day of
        // February in a leap year.
        EXPECT_EQ(FormatDateTime("d-m-yyyy hh:nn", IncMonthExt(1, k.From)),
                  FormatDateTime("d-m-yyyy hh:nn", k.To));
    }
    // The hours of 29-12-1899 lie between that day and the next, in order.
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
}

TEST(DateTime, DayOfWeekCountsFromSunday) {
    // The count runs from Sunday = 1 to Saturday = 7; day 0 gives 7, and six days earlier,
    // 24-12-1899, gives 1.
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 1, 28)), 1);  // Sunday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 1, 31)), 4);  // Wednesday
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 24)), 1);
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    // 1900 is divisible by 100 but not by 400, so it is no leap year; 2000 is divisible by 400 and
    // is one.
    EXPECT_EQ(DaysInAMonth(1900, 2), 28);
    EXPECT_EQ(DaysInAMonth(2000, 2), 29);
}

TEST(DateTime, NowCanBeFixedForTests) {
    const TDateTime fixed = EncodeDateTime(2024, 1, 31, 13, 45, 10, 0);
    // While the override is set, Now returns the fixed value and Date its day. The empty function
    // restores the real clock, so later tests are not affected.
    SetNowOverride([fixed] { return fixed; });
    EXPECT_EQ(Now(), fixed);
    EXPECT_EQ(Date(), EncodeDate(2024, 1, 31));
    SetNowOverride({});
    EXPECT_GT(Now(), EncodeDate(2020, 1, 1));
}

TEST(DateTime, FormatDateTimePictures) {
    // The fixed moment for every picture below: 3 May 2011, 09:05:07.045.
    const TDateTime v = EncodeDateTime(2011, 5, 3, 9, 5, 7, 45);  // a Tuesday
    const PictureCase cases[] = {
        {"dd-mm-yyyy hh:nn:ss.zzz", "03-05-2011 09:05:07.045"},
        {"dd-mm-yy hh:nn:ss", "03-05-11 09:05:07"},
        {"d m yyyy hh:nn", "3 5 2011 09:05"},
        {"d mmm yyyy", "3 mei 2011"},
        {"d mmmm yy", "3 mei 11"},
        {"dd mmmmm yyyy", "03 mei 2011"},
        {"dddd d m", "dinsdag 3 5"},
        {"dddd d m yyyy", "dinsdag 3 5 2011"},
        {"ddd", "di"},
        {"ddddd", "3-5-2011"},
        {"dddddd", "dinsdag 3 mei 2011"},
        {"d-M-yyyy", "3-5-2011"},
        {"yyyy/mm/dd:hh:nn", "2011-05-03:09:05"},
        {"yyyy-m-d:h:n", "2011-5-3:9:5"},
        {"h:mm", "9:05"},
        {"hh:mm:ss", "09:05:07"},
        {" yyyy.mm.dd hh-nn-ss", " 2011.05.03 09-05-07"},
        {"'Datum:' dd", "Datum: 03"},
        {"\"d\"d", "d3"},
        {"z zzz", "45 045"},
        {"hh am/pm", "09 am"},
        {"c", "3-5-2011 9:05:07"},
        {"t", "9:05"},
        {"dd-mm-yyyy | ", "03-05-2011 | "},
        {"h m", "9 5"},     // m right after an hour means minutes
        {"t m", "9:05 5"},  // but not after a time format
        {"x mm", "x 05"},
    };
    // Note in the cases above that am/pm switches to the 12-hour clock, c gives the short date
    // plus the time, and a t before m turns m back into the month.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(c.picture, v), c.expected) << c.picture;
    }
    EXPECT_EQ(FormatDateTime("mmmm", EncodeDate(2024, 3, 1)), "maart");
    // Under the 12-hour clock, hour 0 prints as 12 am.
    EXPECT_EQ(FormatDateTime("hh:nn am/pm", EncodeDateTime(2024, 3, 1, 0, 30, 0, 0)), "12:30 am");
    EXPECT_EQ(FormatDateTime("hh AM/PM", EncodeDateTime(2024, 3, 1, 15, 0, 0, 0)), "03 PM");
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 1)), "1-3-2024");
    EXPECT_EQ(FormatDateTime("dd-mmm-yyyy hh:nn", v, TFormatSettings::English()), "03-May-2011 09:05");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", v, TFormatSettings::English()), "03/05/2011");
}

TEST(DateTime, StrToDateReadsTheShortDateFormat) {
    TDateTime v = 0;
    // Uses the global short date format, day-month-year, and accepts surrounding spaces.
    EXPECT_TRUE(TryStrToDate("3-5-2011", v));
    EXPECT_EQ(v, EncodeDate(2011, 5, 3));
    EXPECT_TRUE(TryStrToDate(" 03-05-2011 ", v));
    EXPECT_EQ(v, EncodeDate(2011, 5, 3));
    EXPECT_TRUE(TryStrToDate("3-5-11", v));
    EXPECT_EQ(v, EncodeDate(2011, 5, 3));
    SetNowOverride([] { return EncodeDate(2024, 6, 1); });
    // With Now fixed at 1-6-2024, a missing year takes 2024 and the two-digit 80 becomes 1980.
    EXPECT_TRUE(TryStrToDate("3-5", v));
    EXPECT_EQ(v, EncodeDate(2024, 5, 3));
    EXPECT_TRUE(TryStrToDate("3-5-80", v));
    EXPECT_EQ(v, EncodeDate(1980, 5, 3));
    SetNowOverride({});
    for (const char* bad :
         {"", "abc", "3/5/2011", "31-2-2020", "3-5-2011x", "3--5-2011", "3-5-2011 10:00", "-3-5-2011"}) {
        EXPECT_FALSE(TryStrToDate(bad, v)) << bad;
    }
    // StrToDate throws on an invalid date, while StrToDateDef returns the given default.
    EXPECT_THROW(StrToDate("32-1-2020"), XOException);
    EXPECT_EQ(StrToDateDef("x", -5), -5);
    // English settings read 5/3 as month first, so 3 May.
    EXPECT_EQ(StrToDate("5/3/2011", TFormatSettings::English()), EncodeDate(2011, 5, 3));
    TFormatSettings iso = FormatSettings;
    iso.ShortDateFormat = "yyyy-mm-dd";
    EXPECT_EQ(StrToDate("2011-05-03", iso), EncodeDate(2011, 5, 3));
    EXPECT_TRUE(TryStrToDateTime("3-5-2011 9:05:07", v));
    EXPECT_EQ(FormatDateTime("dd-mm-yyyy hh:nn:ss", v), "03-05-2011 09:05:07");
    EXPECT_FALSE(TryStrToDateTime("3-5-2011 25:00", v));
}

TEST(DateTime, RoundTripThroughDateToStr) {
    // Every day from 25-12-1999 up to 4-3-2001 must survive formatting and parsing, including the
    // turn of the century and 29-2-2000.
    for (TDateTime d = EncodeDate(1999, 12, 25); d < EncodeDate(2001, 3, 5); d += 1) {
        EXPECT_EQ(StrToDate(DateToStr(d)), d);
    }
}
