/*
 * Unit tests of the SQL literal helpers and of the session's parts that work without a connection.
 * They cover quote doubling under a character limit, short float text with a comma separator,
 * English month abbreviations, date, time and generator SQL per database kind, the lower-to-UPPER
 * rewrite after the first where, the property listing with a masked password, the defaults of a
 * new session, and which connection strings count as embedded.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "XODateTime.h"
#include "uFbBaseDatabase.h"
#include "xodblib.h"

TEST(EscapeSQLString, DoublesQuotesAndCutsAtMaxLength) {
    // A limit of 0 means no limit; otherwise the limit counts characters of the escaped result, so
    // "O''" fits exactly into 3.
    EXPECT_EQ(EscapeSQLString("O'Brien", 0), "O''Brien");
    EXPECT_EQ(EscapeSQLString("O'Brien", 3), "O''");
    EXPECT_EQ(EscapeSQLString("''", 0), "''''");
    EXPECT_EQ(EscapeSQLString("", 5), "");
    EXPECT_EQ(EscapeSQLString("abc", 10), "abc");
    // The limit counts characters: a multi-byte letter is never cut in half.
    EXPECT_EQ(EscapeSQLString("ééé", 2), "éé");
}

// A cut through a doubled quote would leave one quote, which ends the literal and lets the rest of the text
// become SQL.
TEST(EscapeSQLString, NeverCutsADoubledQuoteInHalf) {
    // For each case the result keeps whole doubled quotes only: "a'b'c" with 4 gives a, the pair
    // for the quote and b, which is 4 characters, while "O'Brien" with 2 has no room for the pair
    // after O and stops at "O".
    const struct {
        const char* value;
        int max;
        const char* expected;
    } cases[] = {
        {"O'Brien", 2, "O"},
        {"O'Brien", 3, "O''"},
        {"'", 1, ""},
        {"'", 2, "''"},
        {"''", 3, "''"},
        {"''", 4, "''''"},
        {"a'b'c", 4, "a''b"},
        {"é'", 2, "é"},
        {"x' OR '1'='1", 2, "x"},
        {"x' OR '1'='1", 100, "x'' OR ''1''=''1"},
    };
    for (const auto& c : cases) {
        // The pair count below also holds where the cut lands right before a quote, as in "é'"
        // with 2, where the accented letter takes one character and the quote's pair no longer
        // fits.
        const std::string escaped = EscapeSQLString(c.value, c.max);
        EXPECT_EQ(escaped, c.expected) << c.value << " " << c.max;
        // Between quotes the result is always one whole literal: its quotes come in pairs.
        EXPECT_EQ(std::count(escaped.begin(), escaped.end(), '\'') % 2, 0) << c.value << " " << c.max;
    }
}

TEST(FormatFloatShort, RemovesTrailingZerosAndSeparator) {
    struct Case {
        double value;
        const char* expected;
    };
    // A comma is the decimal separator, trailing zeros go and the comma goes with them when
    // nothing follows; a value below the printed precision, such as 0.000001, becomes "0", and no
    // thousands separator is added.
    for (const Case& c : {Case{12.5, "12,5"}, Case{3, "3"}, Case{0, "0"}, Case{100, "100"},
                          Case{-2.25, "-2,25"}, Case{0.000001, "0"}, Case{1234567.125, "1234567,125"}}) {
        EXPECT_EQ(FormatFloatShort(c.value), c.expected) << c.value;
    }
}

TEST(FormatDateTimeEnglish, TranslatesDutchMonthNames) {
    // EncodeDateTime takes year, month, day, hour, minute, second and millisecond; "mmm" yields
    // the English three-letter month.
    EXPECT_EQ(FormatDateTimeEnglish("dd-mmm-yyyy hh:nn", EncodeDateTime(2011, 5, 3, 9, 30, 0, 0)),
              "03-May-2011 09:30");
    EXPECT_EQ(FormatDateTimeEnglish("dd-mmm-yyyy", EncodeDate(2011, 3, 1)), "01-Mar-2011");
    EXPECT_EQ(FormatDateTimeEnglish("dd-mmm-yyyy", EncodeDate(2011, 10, 31)), "31-Oct-2011");
}

TEST(DateTimeToSQL, LiteralsPerKind) {
    const TDateTime v = EncodeDateTime(2010, 1, 5, 14, 7, 59, 0);
    // The dtInterbase form casts day-month-year text with hours and minutes only, so the 59
    // seconds are dropped; dtOracle pads with zeros, dtMySql does not, and a kind without a form
    // gives an empty string.
    EXPECT_EQ(DateTimeToSQL(dtInterbase, v), "cast('05-Jan-2010 14:07' as timestamp)");
    EXPECT_EQ(DateTimeToSQL(dtOracle, v), "to_date('2010-01-05:14:07', 'yyyy/mm/dd:hh24:mi')");
    EXPECT_EQ(DateTimeToSQL(dtMySql, v), "str_to_date('2010-1-5:14:7', '%Y-%m-%d:%H:%i:%s')");
    EXPECT_EQ(DateTimeToSQL(static_cast<TDatabaseType>(7), v), "");
}

TEST(DateTimeToSQL, NullForms) {
    // Zero and negative values are written as NULL; only values above zero become a literal.
    EXPECT_EQ(DateTimeToSQLOrNull(dtInterbase, 0), "NULL");
    EXPECT_EQ(DateTimeToSQLOrNull(dtInterbase, -3), "NULL");
    EXPECT_EQ(DateTimeToSQLOrNull(dtInterbase, 1), "cast('31-Dec-1899 00:00' as timestamp)");
    // A minute before the cut-off in the function's name still gives NULL, the first day after it
    // gives a literal.
    EXPECT_EQ(DateTimeToSQLAfter1905(dtInterbase, EncodeDateTime(1904, 12, 31, 23, 59, 0, 0)), "NULL");
    EXPECT_EQ(DateTimeToSQLAfter1905(dtInterbase, EncodeDate(1905, 1, 1)),
              "cast('01-Jan-1905 00:00' as timestamp)");
}

TEST(TimeToSQL, UsesOnlyTheTimeOfDay) {
    const TDateTime v = EncodeDateTime(2010, 1, 5, 8, 5, 0, 0);
    // Only the time of day is used, the date part of v is ignored; the dtMySql form is unpadded,
    // as with dates.
    EXPECT_EQ(TimeToSQL(dtInterbase, v), "'08:05'");
    EXPECT_EQ(TimeToSQL(dtOracle, v), "to_date('08:05', 'hh24:mi')");
    EXPECT_EQ(TimeToSQL(dtMySql, v), "str_to_date('8:5', '%H:%i')");
    // 0 means no value and gives NULL; 0.5 is half a day, so 12:00.
    EXPECT_EQ(TimeToSQLOrNull(dtInterbase, 0), "NULL");
    EXPECT_EQ(TimeToSQLOrNull(dtInterbase, 0.5), "'12:00'");
}

TEST(NextIDSQL, GeneratorCallPerKind) {
    // Only the dtInterbase form uses the increment; the dtOracle form ignores the 5, the dtMySql
    // form queries information_schema by table name, and any other kind gives an empty string.
    EXPECT_EQ(NextIDSQL("GEN_TERRASID", 1, dtInterbase), "GEN_ID(GEN_TERRASID,1)");
    EXPECT_EQ(NextIDSQL("GEN_TERRASID", 5, dtOracle), "GEN_TERRASID.NEXTVAL");
    EXPECT_EQ(NextIDSQL("terras", 1, dtMySql),
              "SELECT auto_increment FROM information_schema.tables WHERE table_name='terras')");
    EXPECT_EQ(NextIDSQL("X", 1, static_cast<TDatabaseType>(3)), "");
}

// The session's pure parts need no database.
TEST(SessionPrepareSQL, UnchangedWithoutInterbase6) {
    // A new session has the rewrite off, so PrepareSQL returns its input unchanged.
    TFbBaseDatabase session;
    const std::string sql = "select * from x where lower(naam) = 'abc'";
    EXPECT_EQ(session.PrepareSQL(sql), sql);
}

TEST(SessionPrepareSQL, Interbase6RewritesLowerAfterWhere) {
    TFbBaseDatabase session;
    session.SetUseInterbase6(true);
    // After the first where, lower( becomes UPPER( and all text, quoted values included, is
    // upper-cased; the text up to where keeps its case.
    EXPECT_EQ(session.PrepareSQL("select naam from x where lower(naam) = 'abc'"),
              "select naam from x where UPPER(NAAM) = 'ABC'");
    // Nothing to rewrite: no where, or no lower( after it.
    EXPECT_EQ(session.PrepareSQL("select lower(naam) from x"), "select lower(naam) from x");
    EXPECT_EQ(session.PrepareSQL("select lower(naam) from x WHERE id = 'a'"),
              "select lower(naam) from x WHERE id = 'a'");
    // Text up to and including the first where stays as it was; accented letters follow the server's UPPER().
    EXPECT_EQ(session.PrepareSQL("Select Naam From x Where id=1 and Lower(naam) like '%café%'"),
              "Select Naam From x Where ID=1 AND UPPER(NAAM) LIKE '%CAFÉ%'");
}

TEST(SessionToString, ListsPropertiesWithoutPassword) {
    // Settings of several kinds are set so every line of ToString has a value to show.
    TFbBaseDatabase session;
    session.SetDatabaseName("Pelvan");
    session.SetUserName("SYSDBA");
    session.SetPassword("geheim123");
    session.SetDatabaseString("server:/data/nelo.fdb");
    session.SetCharSet("UTF8");
    const std::string text = session.ToString();
    // The password shows as eight asterisks although the one set has nine characters, so the mask
    // does not reveal its length.
    EXPECT_EQ(text,
              "Pelvan:\n"
              "DatabaseType:   Interbase\n"
              "UserName:       SYSDBA\n"
              "Password:       ********\n"
              "DatabaseString: server:/data/nelo.fdb\n"
              "UseDirect:      false\n"
              "CharSet:        UTF8\n"
              "UseUnicode:     false\n"
              "UseInterbase6:  false\n"
              "Connected:      false\n");
    EXPECT_EQ(text.find("geheim123"), std::string::npos);
}

TEST(SessionDefaults, AfterCreation) {
    TFbBaseDatabase session;
    // The addresses are compared: a new session logs to the AppLog() object itself.
    EXPECT_EQ(&session.LogTo(), &AppLog());
    EXPECT_FALSE(session.GUIMode());
    EXPECT_FALSE(session.UseInterbase6());
    EXPECT_FALSE(session.Connected());
    EXPECT_EQ(session.DatabaseType(), dtInterbase);
    EXPECT_TRUE(session.DatabaseName().empty());
    // The pool is keyed from 1 to PoolSize inclusive; every entry starts idle, logs at ltDebug and
    // names its query "qry" followed by its key.
    for (int key = 1; key <= TFbBaseDatabase::PoolSize; ++key) {
        EXPECT_FALSE(session.PoolEntry(key).InUse());
        EXPECT_EQ(session.PoolEntry(key).LogType(), ltDebug);
        EXPECT_EQ(session.PoolEntry(key).Query()->Name(), "qry" + std::to_string(key));
    }
}

TEST(FbConnectionTarget, PlainPathIsEmbedded) {
    // A plain path, relative, absolute or with a drive letter, counts as embedded; a host before a
    // colon makes the target remote, and the colon after a drive letter does not count as one.
    EXPECT_TRUE(TFbConnection::IsEmbeddedTarget("/data/nelo.fdb"));
    EXPECT_TRUE(TFbConnection::IsEmbeddedTarget("nelo.fdb"));
    EXPECT_TRUE(TFbConnection::IsEmbeddedTarget("C:\\Nelo\\nelo.fdb"));
    EXPECT_FALSE(TFbConnection::IsEmbeddedTarget("127.0.0.1:/data/nelo.fdb"));
    EXPECT_FALSE(TFbConnection::IsEmbeddedTarget("server:C:\\Nelo\\nelo.fdb"));
}
