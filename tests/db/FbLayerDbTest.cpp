/*
 * Integration tests of TFbConnection, TFbTransaction and TFbQuery against a test database that
 * TTestDatabase creates and also changes and reads through statements of its own. The fixture
 * makes table T with one column of each kind and three rows, then connects conn. Tests that run
 * statements first call UseTransaction, so the connection has a read-committed default
 * transaction. The cases cover fetching, field conversion, nulls, parameters and the statement
 * recorder, transaction statements sent as SQL, non-UTF8 character sets, and, in the blob fixture,
 * blobs read only when a field asks for them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FbConnection.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "TestDatabase.h"
#include "XOException.h"

namespace {

class FbLayerTest : public ::testing::Test {
  protected:
    // Row 1 fills every column, row 2 has only a name that reads as a number, and row 3 has
    // nothing but its key. Together they give a full row, a text-to-number case and an all-null
    // row.
    void SetUp() override {
        db.Execute(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAAM VARCHAR(40), CODE CHAR(5), BEDRAG "
            "NUMERIC(15,2), "
            "FACTOR DOUBLE PRECISION, DATUM TIMESTAMP, DAG DATE, TIJD TIME, TEKST BLOB SUB_TYPE TEXT, GROOT "
            "BIGINT, "
            "VLAG SMALLINT)");
        db.Execute(
            "INSERT INTO T VALUES (1, 'Café ''t Hoekje', 'AB', 12.50, 0.25, cast('05-Jan-2010 14:07:30' as "
            "timestamp), cast('01-Feb-2011' as date), cast('08:05:00' as time), 'een blob', 5000000000, 1)");
        db.Execute("INSERT INTO T (ID, NAAM) VALUES (2, '42')");
        db.Execute("INSERT INTO T (ID) VALUES (3)");
        Open(conn);
    }

    // Points the connection at the test database and connects it; SetUp does this for conn before
    // each test body.
    void Open(TFbConnection& c) {
        db.ConfigureConnection(c);
        c.Connect();
    }

    TTestDatabase db;
    TFbConnection conn;
    TFbTransaction trans{&conn};
    // As the last member, the query is destroyed first, before the transaction and the connection
    // it refers to.
    TFbQuery query{&conn};
    // The parameters are set before trans becomes the default, so the transaction that the first
    // statement starts already uses them.
    void UseTransaction() {
        trans.SetParams({"read_committed", "rec_version", "nowait"});
        conn.SetDefaultTransaction(&trans);
    }
    // A second connection to the test database in this character set, with a default transaction of its own.
    struct TOtherConnection {
        TFbConnection Connection;
        TFbTransaction Transaction{&Connection};
    };
    // The pair lives on the heap so that the transaction's pointer to its connection stays valid
    // when the result is moved. The character set must be set before Connect to apply to the
    // attachment.
    std::unique_ptr<TOtherConnection> ConnectIn(const char* charset) {
        auto other = std::make_unique<TOtherConnection>();
        db.ConfigureConnection(other->Connection);
        other->Connection.SetCharSet(charset);
        other->Connection.Connect();
        other->Connection.SetDefaultTransaction(&other->Transaction);
        return other;
    }
};

TEST_F(FbLayerTest, OpenFetchesAllRowsWithExactCount) {
    UseTransaction();
    query.SetSQL("SELECT ID, NAAM FROM T ORDER BY ID");
    query.Open();
    EXPECT_TRUE(query.Active());
    EXPECT_EQ(query.RecordCount(), 3);
    std::vector<int> ids;
    for (query.First(); !query.Eof(); query.Next()) {
        // The name "id" finds column ID, so FieldByName matches names without regard to case.
        ids.push_back(query.FieldByName("id").AsInteger());
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    // Eof keeps the last record current, as a data set does.
    EXPECT_EQ(query.RecNo(), 3);
    EXPECT_EQ(query.Fields(0).AsInteger(), 3);
}

// Numbers come back with a comma and no trailing zeros, so NUMERIC 12.50 reads as "12,5", and
// AsInteger rounds it to 13. A BIGINT above int range throws instead of being cut short.
TEST_F(FbLayerTest, ConversionsOfEveryColumnKind) {
    UseTransaction();
    query.SetSQL("SELECT * FROM T WHERE ID = 1");
    query.Open();
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldByName("NAAM").AsString(), "Café 't Hoekje");
    EXPECT_EQ(query.FieldByName("CODE").AsString(), "AB");  // CHAR without its padding
    EXPECT_EQ(query.FieldByName("BEDRAG").AsString(), "12,5");
    EXPECT_DOUBLE_EQ(query.FieldByName("BEDRAG").AsFloat(), 12.5);
    EXPECT_EQ(query.FieldByName("BEDRAG").AsInteger(), 13);
    EXPECT_DOUBLE_EQ(query.FieldByName("FACTOR").AsFloat(), 0.25);
    EXPECT_EQ(query.FieldByName("FACTOR").AsString(), "0,25");
    // 5-1-2010 is day 40183 after 30-12-1899.
    EXPECT_NEAR(query.FieldByName("DATUM").AsDateTime(), 40183 + (14 * 3600 + 7 * 60 + 30) / 86400.0, 1e-9);
    // Date texts have no leading zeros in day or month.
    EXPECT_EQ(query.FieldByName("DATUM").AsString(), "5-1-2010 14:07:30");
    EXPECT_EQ(query.FieldByName("DAG").AsString(), "1-2-2011");
    // A TIME column has no date part, so its value is only the fraction of a day: 8:05 is 485 of
    // 1440 minutes.
    EXPECT_NEAR(query.FieldByName("TIJD").AsDateTime(), (8 * 60 + 5) / 1440.0, 1e-9);
    EXPECT_EQ(query.FieldByName("TEKST").AsString(), "een blob");
    EXPECT_EQ(query.FieldByName("GROOT").AsLargeInt(), 5000000000LL);
    EXPECT_THROW(query.FieldByName("GROOT").AsInteger(), XOException);
    // A SMALLINT of 1 reads as true.
    EXPECT_TRUE(query.FieldByName("VLAG").AsBoolean());
    EXPECT_EQ(query.Fields(0).FieldName(), "ID");
}

TEST_F(FbLayerTest, NullsAndConversionErrors) {
    UseTransaction();
    query.SetSQL("SELECT * FROM T WHERE ID = 3");
    query.Open();
    // A null reads as empty text, 0 or false instead of throwing.
    EXPECT_TRUE(query.FieldByName("NAAM").IsNull());
    EXPECT_EQ(query.FieldByName("NAAM").AsString(), "");
    EXPECT_EQ(query.FieldByName("BEDRAG").AsInteger(), 0);
    EXPECT_EQ(query.FieldByName("DATUM").AsDateTime(), 0);
    EXPECT_FALSE(query.FieldByName("VLAG").AsBoolean());
    query.Close();

    query.SetSQL("SELECT NAAM FROM T WHERE ID IN (1, 2) ORDER BY ID");
    query.Open();
    // Text that is no number throws on AsInteger, while the VARCHAR "42" of the next row converts.
    EXPECT_THROW(query.Fields(0).AsInteger(), XOException);
    query.Next();
    EXPECT_EQ(query.Fields(0).AsInteger(), 42);
    try {
        // FieldByName throws for an unknown name, while FindField returns -1 for it.
        query.FieldByName("ONBEKEND");
        FAIL() << "missing field not reported";
    } catch (const XOException& e) {
        EXPECT_NE(std::string(e.what()).find("Field 'ONBEKEND' not found"), std::string::npos);
    }
    EXPECT_EQ(query.FindField("onbekend"), -1);
}

// With no rows, Eof is already true after Open, and every field reads as null, so a read before
// the Eof check does not throw.
TEST_F(FbLayerTest, EmptyResultReadsAsNull) {
    UseTransaction();
    query.SetSQL("SELECT ID, NAAM FROM T WHERE ID < 0");
    query.Open();
    EXPECT_EQ(query.RecordCount(), 0);
    EXPECT_TRUE(query.Eof());
    EXPECT_TRUE(query.IsEmpty());
    EXPECT_TRUE(query.Fields(1).IsNull());
    EXPECT_EQ(query.FieldByName("ID").AsInteger(), 0);
}

// Close on a closed query and Open on an open one do nothing, so AfterClose counts only closes of
// an open query, including the one that SetSQL causes.
TEST_F(FbLayerTest, AfterCloseFiresOnlyForARealClose) {
    UseTransaction();
    int closes = 0;
    query.SetAfterClose([&](TFbQuery&) { ++closes; });
    query.SetSQL("SELECT ID FROM T");
    query.Close();
    EXPECT_EQ(closes, 0);
    query.Open();
    query.Open();  // already open: nothing happens
    query.Close();
    query.Close();
    EXPECT_EQ(closes, 1);
    // Changing the text of an open query closes it.
    query.Open();
    query.SetSQL("SELECT NAAM FROM T");
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(query.Active());
}

// ExecSQL returns the number of rows changed, here rows 2 and 3. It calls AfterExecute once and
// leaves the query inactive, and the count through db is read after Commit.
TEST_F(FbLayerTest, ExecSQLReportsRowsAffectedAndNotifies) {
    UseTransaction();
    int executed = 0;
    query.SetAfterExecute([&](TFbQuery&) { ++executed; });
    query.SetSQL("UPDATE T SET NAAM = 'x' WHERE ID > 1");
    EXPECT_EQ(query.ExecSQL(), 2);
    EXPECT_EQ(executed, 1);
    EXPECT_FALSE(query.Active());
    trans.Commit();
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM T WHERE NAAM = 'x'"), 2);
}

TEST_F(FbLayerTest, BlobParameterTakesLongText) {
    UseTransaction();
    // 70000 bytes plus a two-byte character check that SetAsBlobText passes the whole text.
    const std::string text = std::string(70000, 'a') + "ë";
    query.SetSQL("UPDATE T SET TEKST = :TEKST WHERE ID = 2");
    query.ParamByName("tekst").SetAsBlobText(text);
    EXPECT_EQ(query.ExecSQL(), 1);
    trans.Commit();
    EXPECT_EQ(db.QueryText("SELECT TEKST FROM T WHERE ID = 2"), text);
    // ParamByName matches names without regard to case, as "tekst" finds :TEKST, and an unknown
    // name throws.
    EXPECT_THROW(query.ParamByName("ANDERS"), XOException);
}

// The recorder gets the SQL as sent, with each :name replaced by ?, plus one parameter value per
// placeholder in order. Setting it to nullptr stops recording, so the last SELECT is not in the
// list.
TEST_F(FbLayerTest, RecorderReceivesEveryStatementWithItsParametersInOrder) {
    UseTransaction();
    std::vector<TFbSentStatement> sent;
    conn.SetStatementRecorder([&sent](const TFbSentStatement& s) { sent.push_back(s); });
    // A name used twice is sent twice; a colon inside a literal is no parameter.
    query.SetSQL("SELECT ID FROM T WHERE ID >= :laag AND NAAM <> :naam AND ID <= :LAAG AND ':x' = ':x'");
    query.ParamByName("laag").SetAsInteger(2);
    query.ParamByName("naam").SetAsString("Café");
    query.Open();
    EXPECT_EQ(query.RecordCount(), 1);
    query.Close();
    query.SetSQL("UPDATE T SET TEKST = :tekst, FACTOR = :factor, DATUM = :datum, NAAM = :leeg WHERE ID = 3");
    query.ParamByName("tekst").SetAsBlobText("lange tekst");
    query.ParamByName("factor").SetAsFloat(0.5);
    // The value uses the same day-number form as AsDateTime: .25 of a day is 6:00.
    query.ParamByName("datum").SetAsDateTime(40000.25);
    query.ExecSQL();
    conn.SetStatementRecorder(nullptr);
    query.SetSQL("SELECT COUNT(*) FROM T");
    query.Open();

    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Sql, "SELECT ID FROM T WHERE ID >= ? AND NAAM <> ? AND ID <= ? AND ':x' = ':x'");
    ASSERT_EQ(sent[0].Params.size(), 3u);
    EXPECT_EQ(sent[0].Params[0].ValueKind(), TFbParam::Kind::Integer);
    EXPECT_EQ(sent[0].Params[0].Integer(), 2);
    EXPECT_EQ(sent[0].Params[1].ValueKind(), TFbParam::Kind::Text);
    EXPECT_EQ(sent[0].Params[1].Text(), "Café");
    EXPECT_EQ(sent[0].Params[2].Integer(), 2);
    EXPECT_EQ(sent[1].Sql, "UPDATE T SET TEKST = ?, FACTOR = ?, DATUM = ?, NAAM = ? WHERE ID = 3");
    ASSERT_EQ(sent[1].Params.size(), 4u);
    EXPECT_EQ(sent[1].Params[0].ValueKind(), TFbParam::Kind::Blob);
    EXPECT_EQ(sent[1].Params[0].Text(), "lange tekst");
    EXPECT_EQ(sent[1].Params[1].ValueKind(), TFbParam::Kind::Float);
    EXPECT_DOUBLE_EQ(sent[1].Params[1].Number(), 0.5);
    EXPECT_EQ(sent[1].Params[2].ValueKind(), TFbParam::Kind::DateTime);
    EXPECT_DOUBLE_EQ(sent[1].Params[2].Number(), 40000.25);
    // :leeg was never given a value, so it is sent as null.
    EXPECT_TRUE(sent[1].Params[3].IsNull());
}

// Neither the colon in 'a:b' nor those in the time literal count, so ParamCount stays 0 and the
// statement runs as written.
TEST_F(FbLayerTest, ColonsInsideLiteralsAreNoParameters) {
    UseTransaction();
    query.SetSQL("SELECT ID FROM T WHERE NAAM = 'a:b' OR DATUM = cast('05-Jan-2010 14:07:30' as timestamp)");
    EXPECT_EQ(query.ParamCount(), 0);
    query.Open();
    EXPECT_EQ(query.RecordCount(), 1);
}

// The exception text holds the engine's message and the unknown column's name, and a failed Open
// leaves the query closed.
TEST_F(FbLayerTest, ServerErrorCarriesTheFullStatusText) {
    UseTransaction();
    query.SetSQL("SELECT NIETS FROM T");
    try {
        query.Open();
        FAIL() << "no error";
    } catch (const XOException& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("Column unknown"), std::string::npos) << text;
        EXPECT_NE(text.find("NIETS"), std::string::npos) << text;
    }
    EXPECT_FALSE(query.Active());
    // The query is usable again afterwards.
    query.SetSQL("SELECT COUNT(*) FROM T");
    query.Open();
    EXPECT_EQ(query.Fields(0).AsInteger(), 3);
}

// After CommitRetaining the object stays active, but current_transaction differs, so the work runs
// in a new engine transaction.
TEST_F(FbLayerTest, CommitRetainingChangesTheTransactionNumber) {
    UseTransaction();
    query.SetSQL("UPDATE T SET NAAM = 'y' WHERE ID = 3");
    query.ExecSQL();
    query.SetSQL("select current_transaction from rdb$database");
    query.Open();
    const int before = query.Fields(0).AsInteger();
    query.Close();
    trans.CommitRetaining();
    EXPECT_TRUE(trans.Active());
    query.Open();
    EXPECT_NE(query.Fields(0).AsInteger(), before);
}

// COMMIT, ROLLBACK and SET TRANSACTION sent as SQL end or start the transaction themselves. The transaction
// object follows: it says whether one is running, the next statement starts a new one where needed, the
// work is kept or undone as the statement said, and a disconnect afterwards rolls back nothing that is gone.
TEST_F(FbLayerTest, StatementsThatEndOrStartTheTransactionKeepTheObjectInStep) {
    struct TCase {
        const char* statement;
        bool activeAfter;  // the transaction object still runs a transaction
        bool kept;         // the row inserted before it is committed
    };
    const TCase cases[] = {
        {"commit", false, true},
        {"COMMIT WORK", false, true},
        {"commit retain", true, true},
        {"rollback", false, false},
        {"ROLLBACK WORK", false, false},
        {"rollback retain", true, false},
        // The running transaction is committed first; the statement's own transaction takes its place.
        {"set transaction read committed no wait", true, true},
    };
    UseTransaction();
    TFbQuery insert(&conn);
    // Each case uses its own ID from 11 upward and id + 100 for the follow-up row, so rows of
    // earlier cases never affect the counts.
    int id = 10;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.statement);
        ++id;
        insert.SetSQL("INSERT INTO T (ID) VALUES (" + std::to_string(id) + ")");
        insert.ExecSQL();
        query.SetSQL(c.statement);
        query.ExecSQL();
        EXPECT_EQ(trans.Active(), c.activeAfter);
        // The count through db shows whether the statement committed the row or not.
        EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM T WHERE ID = " + std::to_string(id)), c.kept ? 1 : 0);

        // The connection goes on: a new statement runs and is committed or rolled back through the object.
        insert.SetSQL("INSERT INTO T (ID) VALUES (" + std::to_string(id + 100) + ")");
        insert.ExecSQL();
        EXPECT_TRUE(trans.Active());
        trans.Commit();
        EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM T WHERE ID = " + std::to_string(id + 100)), 1);

        // What a statement ended is never ended again when the connection closes.
        query.SetSQL(c.statement);
        // The statement runs once more on the fresh transaction, so Disconnect then meets a
        // transaction that the statement itself ended or replaced.
        query.ExecSQL();
        conn.Disconnect();
        EXPECT_FALSE(trans.Active());
        // Reconnects so that the next case starts on a live connection.
        conn.Connect();
    }
}

TEST_F(FbLayerTest, SetTransactionRunsTheStatementsOwnTransaction) {
    UseTransaction();
    // SET TRANSACTION READ ONLY replaces the object's read-committed parameters for as long as
    // that transaction runs. The insert is therefore refused with a read-only error.
    query.SetSQL("SET TRANSACTION READ ONLY");
    query.ExecSQL();
    EXPECT_TRUE(trans.Active());
    query.SetSQL("INSERT INTO T (ID) VALUES (20)");
    try {
        query.ExecSQL();
        ADD_FAILURE() << "a read-only transaction took a change";
    } catch (const XOException& e) {
        EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    }
    trans.Rollback();
    // Once it has ended, the object's own parameters apply again.
    query.ExecSQL();
    trans.Commit();
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM T WHERE ID = 20"), 1);
}

// A program that ends its session with a transaction the statement ended closes without a crash, also when
// the objects go in the order of their declaration.
TEST_F(FbLayerTest, ObjectsGoAwayAfterACommitStatement) {
    // The explicit resets fix the order of destruction as query, then transaction, then
    // connection, and the row inserted before the commit statement must stay.
    auto connection = std::make_unique<TFbConnection>();
    auto transaction = std::make_unique<TFbTransaction>(connection.get());
    auto statement = std::make_unique<TFbQuery>(connection.get());
    db.ConfigureConnection(*connection);
    connection->SetDefaultTransaction(transaction.get());
    connection->Connect();
    statement->SetSQL("INSERT INTO T (ID) VALUES (30)");
    statement->ExecSQL();
    statement->SetSQL("commit");
    statement->ExecSQL();
    statement.reset();
    transaction.reset();
    connection.reset();
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM T WHERE ID = 30"), 1);
}

TEST_F(FbLayerTest, TransactionParametersAreChecked) {
    // SetParams rejects an unknown word, and ParamsText lists the accepted words one per line,
    // each ending in a newline.
    EXPECT_THROW(trans.SetParams({"read_committed", "bogus"}), XOException);
    UseTransaction();
    EXPECT_EQ(trans.ParamsText(), "read_committed\nrec_version\nnowait\n");
    EXPECT_FALSE(trans.Active());
    trans.StartTransaction();
    // Starting a running transaction and committing one that has ended both throw.
    EXPECT_THROW(trans.StartTransaction(), XOException);
    trans.Rollback();
    EXPECT_THROW(trans.Commit(), XOException);
}

// Because the transaction is read committed and the query is opened again, it counts the row that
// db commits in between.
TEST_F(FbLayerTest, ReadCommittedSeesAnotherConnectionsCommit) {
    UseTransaction();
    query.SetSQL("SELECT COUNT(*) FROM T");
    query.Open();
    EXPECT_EQ(query.Fields(0).AsInteger(), 3);
    query.Close();
    db.Execute("INSERT INTO T (ID) VALUES (4)");
    query.Open();
    EXPECT_EQ(query.Fields(0).AsInteger(), 4);
}

// Disconnect closes the open query, which fires AfterClose once, and rolls back the uncommitted
// DELETE. Open then throws until Connect is called again.
TEST_F(FbLayerTest, DisconnectClosesQueriesAndRollsBack) {
    UseTransaction();
    int closes = 0;
    query.SetAfterClose([&](TFbQuery&) { ++closes; });
    query.SetSQL("DELETE FROM T");
    query.ExecSQL();
    query.SetSQL("SELECT ID FROM T");
    query.Open();
    conn.Disconnect();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(conn.Connected());
    EXPECT_FALSE(trans.Active());
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM T"), 3);
    EXPECT_THROW(query.Open(), XOException);
    conn.Connect();
    query.Open();
    EXPECT_EQ(query.RecordCount(), 3);
}

// WIN1252 and NONE connections take and return UTF-8 text all the same, both for the literal sent
// and the value read back.
TEST_F(FbLayerTest, NonUtf8ConnectionsConvertTexts) {
    for (const char* charset : {"WIN1252", "NONE"}) {
        const auto other = ConnectIn(charset);
        TFbQuery q(&other->Connection);
        q.SetSQL("SELECT NAAM FROM T WHERE NAAM = 'Café ''t Hoekje'");
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1) << charset;
        EXPECT_EQ(q.Fields(0).AsString(), "Café 't Hoekje") << charset;
    }
    TFbConnection unicode;
    db.ConfigureConnection(unicode);
    unicode.SetCharSet("WIN1252");
    unicode.SetUseUnicode(true);
    // SetUseUnicode makes the effective character set UTF8, overriding the WIN1252 set just
    // before.
    EXPECT_EQ(unicode.EffectiveCharSet(), "UTF8");
}

// Connecting to a missing file throws with the path in the message and leaves the connection
// disconnected.
TEST_F(FbLayerTest, WrongPathRaisesTheEngineText) {
    TFbConnection bad;
    bad.SetDatabase(db.Path() + ".missing");
    bad.SetUserName("SYSDBA");
    try {
        bad.Connect();
        FAIL() << "connected to a missing file";
    } catch (const XOException& e) {
        EXPECT_NE(std::string(e.what()).find(".missing"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(bad.Connected());
}

// After the committed ALTER TABLE, opening the same query again returns one field more.
TEST_F(FbLayerTest, DdlIsSeenByPreparedStatements) {
    UseTransaction();
    query.SetSQL("SELECT * FROM T WHERE ID = 1");
    query.Open();
    const int fields = query.FieldCount();
    query.Close();
    TFbQuery ddl(&conn);
    ddl.SetSQL("ALTER TABLE T ADD EXTRA INTEGER");
    ddl.ExecSQL();
    trans.Commit();
    query.Open();
    EXPECT_EQ(query.FieldCount(), fields + 1);
}

// Blob contents are read when a field asks for them; these cases pin that down against eager reading:
// every blob reads as it was stored wherever the rows can be read.
class FbLayerBlobTest : public FbLayerTest {
  protected:
    // The blob fixture adds three rows to table B. Row 1 has a non-ASCII text and binary data with
    // zero bytes, row 2 has both blobs null, and row 3 has short blobs. UseTransaction runs here,
    // so each test starts with the default transaction set.
    void SetUp() override {
        FbLayerTest::SetUp();
        db.Execute(
            "CREATE TABLE B (ID INTEGER NOT NULL PRIMARY KEY, TEKST BLOB SUB_TYPE TEXT, DATA BLOB SUB_TYPE "
            "0)");
        db.Execute("INSERT INTO B VALUES (1, 'één tekst', x'00FF4100')");
        db.Execute("INSERT INTO B VALUES (2, NULL, NULL)");
        db.Execute("INSERT INTO B VALUES (3, 'derde', x'7F')");
        UseTransaction();
    }
    // Row 4, written by the connection's own transaction and not committed.
    void InsertOwnRow() {
        // Both blobs are set from text, so the binary DATA column holds the bytes of "eigen data".
        TFbQuery insert(&conn);
        insert.SetSQL("INSERT INTO B (ID, TEKST, DATA) VALUES (4, :T, :D)");
        insert.ParamByName("T").SetAsBlobText("eigen tekst");
        insert.ParamByName("D").SetAsBlobText("eigen data");
        insert.ExecSQL();
    }
    // The explicit length keeps the zero bytes, which would end a C string; the result equals the
    // DATA of row 1.
    static std::string Binary1() {
        return std::string(
            "\x00\xFF"
            "A\x00",
            4);
    }
};

// Null-ness, kind and value are checked for both blob columns of every row, each read twice.
TEST_F(FbLayerBlobTest, TextBinaryAndNullBlobsReadAsStored) {
    query.SetSQL("SELECT * FROM B ORDER BY ID");
    query.Open();
    ASSERT_EQ(query.RecordCount(), 3);
    struct Case {
        int id;
        bool isNull;
        std::string tekst;
        std::string data;
    };
    const Case cases[] = {{1, false, "één tekst", Binary1()}, {2, true, "", ""}, {3, false, "derde", "\x7F"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(query.FieldByName("ID").AsInteger(), c.id);
        EXPECT_EQ(query.FieldByName("TEKST").IsNull(), c.isNull);
        EXPECT_EQ(query.FieldByName("DATA").IsNull(), c.isNull);
        EXPECT_EQ(query.FieldByName("TEKST").Kind(), TFbFieldKind::Text);
        EXPECT_EQ(query.FieldByName("DATA").Kind(), TFbFieldKind::Binary);
        EXPECT_EQ(query.FieldByName("TEKST").AsString(), c.tekst);
        EXPECT_EQ(query.FieldByName("DATA").AsString(), c.data);
        // A second read gives the same value.
        EXPECT_EQ(query.FieldByName("TEKST").AsString(), c.tekst);
        EXPECT_EQ(query.FieldByName("DATA").AsString(), c.data);
        query.Next();
    }
    // Back to the first record after the others were read, and a blob not read before (row 3's is).
    query.First();
    EXPECT_EQ(query.FieldByName("TEKST").AsString(), "één tekst");
    query.Last();
    EXPECT_EQ(query.FieldByName("DATA").AsString(), "\x7F");
    query.Prior();
    EXPECT_TRUE(query.FieldByName("TEKST").IsNull());
}

// For each way a transaction can end, the query opened in it still reads every blob afterwards,
// including blobs it had not read yet.
TEST_F(FbLayerBlobTest, BlobsNotYetReadSurviveTheEndOfTheirTransaction) {
    struct Case {
        const char* name;
        std::function<void(TFbTransaction&)> end;
    };
    const Case cases[] = {{"commit", [](TFbTransaction& t) { t.Commit(); }},
                          {"rollback", [](TFbTransaction& t) { t.Rollback(); }},
                          {"rollback retaining", [](TFbTransaction& t) { t.RollbackRetaining(); }},
                          {"commit retaining", [](TFbTransaction& t) { t.CommitRetaining(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row of the transaction itself: after a rollback its blob exists nowhere but in the result.
        InsertOwnRow();
        query.SetSQL("SELECT TEKST, DATA FROM B WHERE ID IN (1, 4) ORDER BY ID");
        query.Open();
        ASSERT_EQ(query.RecordCount(), 2);
        c.end(trans);
        EXPECT_EQ(query.FieldByName("TEKST").AsString(), "één tekst");
        query.Next();
        EXPECT_EQ(query.FieldByName("TEKST").AsString(), "eigen tekst");
        EXPECT_EQ(query.FieldByName("DATA").AsString(), "eigen data");
        query.First();
        EXPECT_EQ(query.FieldByName("DATA").AsString(), Binary1());
        query.Close();
        // The retaining ends leave a transaction running, so it is rolled back before the next
        // case. Row 4 may have been committed, so it is deleted through db.
        if (trans.Active()) {
            trans.Rollback();
        }
        db.Execute("DELETE FROM B WHERE ID = 4");
    }
}

TEST_F(FbLayerBlobTest, BlobsNotYetReadSurviveAChangeOfTheirRowInTheSameTransaction) {
    // The row is the transaction's own: the engine keeps no older version of it, so a blob replaced or
    // deleted by the same transaction is gone unless the open query read it before the change.
    const char* const changes[] = {"UPDATE B SET TEKST = 'nieuw', DATA = NULL WHERE ID = 4",
                                   "DELETE FROM B WHERE ID = 4"};
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        InsertOwnRow();
        query.SetSQL("SELECT TEKST, DATA FROM B WHERE ID = 4");
        query.Open();
        // The change runs on the same connection and so in the same default transaction as the
        // open query.
        TFbQuery write(&conn);
        write.SetSQL(change);
        write.ExecSQL();
        EXPECT_EQ(query.FieldByName("TEKST").AsString(), "eigen tekst");
        EXPECT_EQ(query.FieldByName("DATA").AsString(), "eigen data");
        query.Close();
        // The rollback removes row 4, so the next change starts from a fresh insert.
        trans.Rollback();
    }
}

// The result and its unread blob outlive the transaction object. SetTransaction(nullptr) stops the
// query referring to the destroyed object before the blob is read.
TEST_F(FbLayerBlobTest, BlobsSurviveTheTransactionObjectGoingAway) {
    TFbQuery q(&conn);
    {
        TFbTransaction own(&conn);
        q.SetTransaction(&own);
        q.SetSQL("SELECT TEKST FROM B WHERE ID = 3");
        q.Open();
    }
    q.SetTransaction(nullptr);
    EXPECT_EQ(q.Fields(0).AsString(), "derde");
}

TEST_F(FbLayerBlobTest, LongBlobOfManySegments) {
    // The text grows past 200000 bytes to span many segments. It goes into both the text and the
    // binary column, and both must come back unchanged.
    std::string text;
    for (int i = 0; text.size() < 200000; ++i) {
        text += std::to_string(i) + " é ";
    }
    TFbQuery update(&conn);
    update.SetSQL("UPDATE B SET TEKST = :T, DATA = :D WHERE ID = 3");
    update.ParamByName("T").SetAsBlobText(text);
    update.ParamByName("D").SetAsBlobText(text);
    update.ExecSQL();
    query.SetSQL("SELECT TEKST, DATA FROM B WHERE ID = 3");
    query.Open();
    EXPECT_EQ(query.Fields(0).AsString(), text);
    EXPECT_EQ(query.Fields(1).AsString(), text);
}

// The text blob is converted on both kinds of connection, also when it is read again after the
// transaction commits.
TEST_F(FbLayerBlobTest, TextBlobOfANonUtf8ConnectionIsConverted) {
    for (const char* charset : {"WIN1252", "NONE"}) {
        const auto other = ConnectIn(charset);
        TFbQuery q(&other->Connection);
        q.SetSQL("SELECT TEKST FROM B WHERE ID = 1");
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1) << charset;
        EXPECT_EQ(q.Fields(0).AsString(), "één tekst") << charset;
        other->Transaction.Commit();
        EXPECT_EQ(q.Fields(0).AsString(), "één tekst") << charset;
    }
}

TEST_F(FbLayerBlobTest, ADisconnectedQueryReadsItsBlobsAsNull) {
    // Disconnecting closes the query: its blob fields read as null, as every other column does.
    query.SetSQL("SELECT TEKST FROM B WHERE ID = 1");
    query.Open();
    conn.Disconnect();
    EXPECT_TRUE(query.Fields(0).IsNull());
    EXPECT_EQ(query.Fields(0).AsString(), "");
}

}  // namespace
