/*
 * Tests the query field readers against a small table R whose three rows hold ordinary values,
 * text that parses as a number, a day-zero date with a number other than 1, and all-NULL columns.
 * Each test opens one row through Row. The plain readers are expected to return a default on NULL
 * or when there is no current record, and to throw XOException for an unknown field. The Safe
 * variants return empty text or 0 instead.
 */
#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "XOException.h"
#include "xodblib.h"

namespace {

class FieldReadersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.Execute("CREATE TABLE R (ID INTEGER, TXT VARCHAR(20), NUM INTEGER, D TIMESTAMP)");
        db.Execute("INSERT INTO R VALUES (1, 'abc', 2, cast('30-Dec-1899 00:00' as timestamp))");
        db.Execute("INSERT INTO R VALUES (2, '7', 1, cast('03-May-2011 10:15' as timestamp))");
        db.Execute("INSERT INTO R VALUES (3, NULL, NULL, NULL)");
        // The connection is configured from the test database, given its default transaction and
        // only then connected. trans and query were built with &conn, so conn is declared before
        // them.
        db.ConfigureConnection(conn);
        conn.SetDefaultTransaction(&trans);
        conn.Connect();
    }
    TFbQuery& Row(int id) {
        // Closing first lets Row be called again within one test with new SQL.
        query.Close();
        query.SetSQL("SELECT * FROM R WHERE ID = " + std::to_string(id));
        query.Open();
        return query;
    }
    TTestDatabase db;
    TFbConnection conn;
    TFbTransaction trans{&conn};
    TFbQuery query{&conn};
};

TEST_F(FieldReadersTest, Values) {
    TFbQuery& q = Row(2);
    EXPECT_EQ(FieldAsText(q, "TXT"), "7");
    EXPECT_EQ(SafeFieldAsText(q, "txt"), "7");
    EXPECT_EQ(FieldAsInteger(q, "TXT", -1), 7);
    EXPECT_EQ(SafeFieldAsInteger(q, "NUM"), 1);
    EXPECT_TRUE(FieldAsBoolean(q, "NUM"));
    EXPECT_EQ(FieldAsDateText(q, "D", "dd-mm-yyyy hh:nn"), "03-05-2011 10:15");
    // The expected value counts days from 30-Dec-1899, the date row 1 holds as day 0, and adds
    // 10:15 as 615 of 1440 minutes.
    EXPECT_NEAR(FieldAsDateTime(q, "D"), 40666 + 615 / 1440.0, 1e-9);
}

TEST_F(FieldReadersTest, NullsGiveDefaults) {
    TFbQuery& q = Row(3);
    EXPECT_EQ(FieldAsText(q, "TXT"), "");
    EXPECT_EQ(FieldAsInteger(q, "NUM", -5), -5);
    EXPECT_EQ(SafeFieldAsInteger(q, "NUM"), 0);
    EXPECT_FALSE(FieldAsBoolean(q, "NUM"));
    EXPECT_EQ(FieldAsDateText(q, "D", "dd-mm-yyyy"), "");
    EXPECT_EQ(FieldAsDateTime(q, "D"), 0);
}

TEST_F(FieldReadersTest, NoCurrentRecordReadsAsNull) {
    TFbQuery& q = Row(99);
    EXPECT_EQ(FieldAsText(q, "TXT"), "");
    EXPECT_EQ(FieldAsInteger(q, "NUM", 4), 4);
    EXPECT_EQ(FieldAsDateTime(q, "D"), 0);
}

TEST_F(FieldReadersTest, EdgeValues) {
    TFbQuery& q = Row(1);
    EXPECT_FALSE(FieldAsBoolean(q, "NUM"));                  // 2 is not true
    EXPECT_EQ(FieldAsDateText(q, "D", "dd-mm-yyyy"), "");    // day 0
    EXPECT_THROW(FieldAsInteger(q, "TXT", 0), XOException);  // "abc"
}

TEST_F(FieldReadersTest, MissingFieldRaisesExceptInSafeReaders) {
    TFbQuery& q = Row(2);
    EXPECT_THROW(FieldAsText(q, "NOPE"), XOException);
    EXPECT_THROW(FieldAsInteger(q, "NOPE", 0), XOException);
    EXPECT_THROW(FieldAsBoolean(q, "NOPE"), XOException);
    EXPECT_THROW(FieldAsDateText(q, "NOPE", "d"), XOException);
    EXPECT_THROW(FieldAsDateTime(q, "NOPE"), XOException);
    EXPECT_EQ(SafeFieldAsText(q, "NOPE"), "");
    EXPECT_EQ(SafeFieldAsInteger(q, "NOPE"), 0);
}

}  // namespace
