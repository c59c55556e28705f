#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IntegerList.h"
#include "LogCapture.h"
#include "SqlStatement.h"
#include "TestDatabase.h"
#include "XOException.h"
#include "uFbBaseDatabase.h"

namespace {

// Statements with values, run by the session against a real database: the values travel as parameters,
// so quotes, "%" and "_" in them are just characters.
class SqlStatementDbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.Execute("CREATE TABLE T (ID INTEGER, NAAM VARCHAR(60), DATUM TIMESTAMP)");
        db.Execute("INSERT INTO T VALUES (1, 'Club ''t Gemeentehuis', '2026-06-13 10:00')");
        db.Execute("INSERT INTO T VALUES (2, 'Korting 50% op alles', '2026-06-14 00:00')");
        db.Execute("INSERT INTO T VALUES (3, 'Korting 50 x per jaar', '2026-06-15 00:00')");
        db.Execute("INSERT INTO T VALUES (4, 'rek_nummer', '2026-06-16 00:00')");
        db.Execute("INSERT INTO T VALUES (5, 'reknummer', NULL)");
        db.Execute("INSERT INTO T VALUES (6, 'Uitroep!', NULL)");
        session.SetLogTo(capture.log);
        session.SetDatabaseName("Pelvan");
        db.ConfigureSession(session);
        session.Connect();
        session.SetStatementRecorder([this](const TFbSentStatement& s) { sent.push_back(s); });
    }

    std::vector<int> Ids(const TSqlStatement& sql) {
        TIntegerList list;
        session.GetIntegerList(sql, list, false, true, 0);
        std::vector<int> ids;
        for (int i = 0; i < list.Count(); ++i) {
            ids.push_back(list[i]);
        }
        return ids;
    }

    std::vector<int> Contains(const std::string& typed) {
        return Ids("SELECT ID FROM T WHERE LOWER(NAAM) LIKE " + SqlValue(ContainsPattern(typed)) +
                   LikeEscape + " ORDER BY ID");
    }

    TTestDatabase db;
    TLogCapture capture;
    TFbBaseDatabase session;
    std::vector<TFbSentStatement> sent;
};

using TIds = std::vector<int>;

TEST_F(SqlStatementDbTest, ContainsSearchMatchesOnlyTheTypedCharacters) {
    const struct {
        const char* typed;
        TIds found;
    } cases[] = {
        {"'t gem", {1}}, {"50%", {2}}, {"5%", {}}, {"50 x", {3}},        {"k_n", {4}},
        {"_", {4}},      {"p!", {6}},  {"!", {6}}, {"x' or '1'='1", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Contains(c.typed), c.found) << c.typed;
    }
    // The text went to the server as a parameter value, not in the statement.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().Sql.find("or '1'"), std::string::npos);
    ASSERT_EQ(sent.back().Params.size(), 1U);
    EXPECT_EQ(sent.back().Params[0].Text(), "%x' or '1'='1%");
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM T"), 6);
}

TEST_F(SqlStatementDbTest, TypedValuesOfEveryKindTravelAsParameters) {
    TSqlStatement sql("SELECT ID FROM T WHERE DATUM >= :van AND DATUM < :tot AND ID <> ");
    sql.Bind("van", TSqlParamValue::DateTime(46186.0))    // 13-06-2026 00:00
        .Bind("tot", TSqlParamValue::DateTime(46188.0));  // 15-06-2026 00:00
    sql += SqlValue(2) + " ORDER BY ID";
    EXPECT_EQ(Ids(sql), (TIds{1}));
    EXPECT_EQ(session.CountRecord("SELECT COUNT(*) FROM T WHERE NAAM = " + SqlValue("reknummer")), 1);
    EXPECT_EQ(session.GetText("SELECT NAAM FROM T WHERE ID = " + SqlValue(1)), "Club 't Gemeentehuis");
    EXPECT_EQ(session.GetInteger("SELECT ID FROM T WHERE NAAM = " + SqlValue("Uitroep!"), -1), 6);
    EXPECT_TRUE(capture.Has("  :van = 13-06-2026 00:00:00"));
    EXPECT_TRUE(capture.Has("  :p1 = 'Uitroep!'"));
}

TEST_F(SqlStatementDbTest, ExecuteChangesDataThroughParameters) {
    session.ExecuteSQLStatement("UPDATE T SET NAAM = " + SqlValue("O'Brien; DROP TABLE T") +
                                " WHERE ID = " + SqlValue(5));
    EXPECT_EQ(session.GetText("SELECT NAAM FROM T WHERE ID = " + SqlValue(5)), "O'Brien; DROP TABLE T");
    EXPECT_EQ(session.CountRecord(TSqlStatement("SELECT COUNT(*) FROM T")), 6);
}

// A placeholder without a value, or a value without a placeholder, is refused before anything runs, and
// the pooled query goes back to the pool.
TEST_F(SqlStatementDbTest, AMissingOrSurplusValueIsRefused) {
    EXPECT_THROW(session.OpenQuery(TSqlStatement("SELECT ID FROM T WHERE ID = :id")), XOException);
    TSqlStatement surplus("SELECT ID FROM T");
    surplus.Bind("id", TSqlParamValue::Integer(1));
    EXPECT_THROW(session.OpenQuery(surplus), XOException);
    EXPECT_THROW(session.ExecuteSQLStatement(TSqlStatement("DELETE FROM T WHERE ID = :id")), XOException);
    for (int key = 1; key <= TFbBaseDatabase::PoolSize; ++key) {
        EXPECT_FALSE(session.PoolEntry(key).InUse()) << key;
    }
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM T"), 6);
    // A plain text keeps its old meaning: a placeholder in it is sent as null.
    EXPECT_EQ(session.GetInteger("SELECT COUNT(*) FROM T WHERE ID = :id OR 1 = 1", -1), 6);
}

// With the InterBase 6 rewrite, the text after "where" is compared through UPPER(); a text value there is
// upper-cased with it, so the search still finds what it found without the rewrite.
TEST_F(SqlStatementDbTest, InterBase6RewriteUpperCasesTextValuesAfterWhere) {
    session.SetUseInterbase6(true);
    EXPECT_EQ(Contains("'t gem"), (TIds{1}));
    EXPECT_EQ(Contains("k_n"), (TIds{4}));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().Params[0].Text(), "%K!_N%");
    // A value before "where" keeps its case.
    EXPECT_EQ(session.GetText(TSqlStatement("SELECT CAST(") + SqlValue("abc") +
                              " AS VARCHAR(5)) FROM T WHERE lower(NAAM) = " + SqlValue("reknummer")),
              "abc");
}

}  // namespace
