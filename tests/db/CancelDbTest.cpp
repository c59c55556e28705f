#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "FbConnection.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "TestDatabase.h"
#include "XOException.h"
#include "uFbBaseDatabase.h"

namespace {

// Counts the rows of a four-fold cross join of the system table of domains (hundreds of rows in every
// database): it runs for hours, so it ends only when it is stopped.
const char* const kEndless =
    "SELECT COUNT(*) FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B CROSS JOIN RDB$FIELDS C CROSS JOIN RDB$FIELDS "
    "D";

// Hang guard, not a timing check: a stop that never arrives would leave the statement running for hours.
constexpr auto kHangGuard = std::chrono::seconds(60);

// Waits for the worker; when it does not end, the program stops instead of hanging (the statement cannot be
// abandoned any other way).
template <typename T>
T Finish(std::future<T>& worker, const char* what) {
    if (worker.wait_for(kHangGuard) != std::future_status::ready) {
        std::fprintf(stderr, "%s did not stop within %lld seconds\n", what,
                     static_cast<long long>(kHangGuard.count()));
        std::_Exit(1);
    }
    return worker.get();
}

// How the worker's statement ended.
enum class TEnd { Cancelled, Failed, Completed };

template <typename F>
TEnd EndOf(F&& run) {
    try {
        run();
        return TEnd::Completed;
    } catch (const TFbCancelled&) {
        return TEnd::Cancelled;
    } catch (const std::exception&) {
        return TEnd::Failed;
    }
}

class CancelDbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.Execute("CREATE TABLE MARK (ID INTEGER)");
        db.ConfigureConnection(conn);
        conn.Connect();
        trans.SetParams({"read_committed", "rec_version", "nowait"});
        conn.SetDefaultTransaction(&trans);
        // Tells the test when the statement has been handed to the engine.
        conn.SetStatementRecorder([this](const TFbSentStatement& sent) {
            if (sent.Sql == kEndless) {
                started.set_value();
            }
        });
    }

    TTestDatabase db;
    TFbConnection conn;
    TFbTransaction trans{&conn};
    std::promise<void> started;
};

// The statement is stopped by the engine while it runs on another thread: the distinct exception, the
// transaction's change undone, and the connection runs statements again once the stop is lifted.
TEST_F(CancelDbTest, RunningStatementIsStoppedFromAnotherThreadAndTheConnectionGoesOn) {
    TFbQuery insert(&conn);
    insert.SetSQL("INSERT INTO MARK VALUES (1)");
    insert.ExecSQL();

    std::future<TEnd> worker = std::async(std::launch::async, [this] {
        TFbQuery query(&conn);
        query.SetSQL(kEndless);
        return EndOf([&] { query.Open(); });
    });
    started.get_future().wait();
    conn.Cancel();
    EXPECT_EQ(Finish(worker, "the statement"), TEnd::Cancelled);
    EXPECT_FALSE(trans.Active());

    // The stop stands until it is lifted: the next statement is refused the same way.
    TFbQuery next(&conn);
    next.SetSQL("SELECT COUNT(*) FROM MARK");
    EXPECT_THROW(next.Open(), TFbCancelled);

    conn.ResetCancel();
    next.Open();
    EXPECT_EQ(next.Fields(0).AsInteger(), 0);
    next.Close();
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM MARK"), 0);
}

// A stop asked for while no statement runs reaches the next statement before it starts, and no transaction
// of the connection commits while it stands.
TEST_F(CancelDbTest, StopBetweenStatementsRefusesTheNextAndEveryCommit) {
    TFbQuery insert(&conn);
    insert.SetSQL("INSERT INTO MARK VALUES (1)");
    insert.ExecSQL();
    conn.Cancel();
    EXPECT_THROW(trans.Commit(), TFbCancelled);
    EXPECT_FALSE(trans.Active());
    EXPECT_THROW(insert.ExecSQL(), TFbCancelled);
    conn.ResetCancel();
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM MARK"), 0);
    insert.ExecSQL();
    trans.Commit();
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM MARK"), 1);
}

// Without a stop, the cancel machinery changes nothing: a statement runs and commits as before, also after
// a stop was lifted with no statement running.
TEST_F(CancelDbTest, LiftedStopLeavesLaterStatementsAlone) {
    conn.Cancel();
    conn.ResetCancel();
    TFbQuery insert(&conn);
    insert.SetSQL("INSERT INTO MARK VALUES (2)");
    EXPECT_EQ(insert.ExecSQL(), 1);
    trans.Commit();
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM MARK"), 1);
}

// The session: a worker gets a session of its own on a second attachment; stopping it undoes the worker's
// uncommitted change, raises the distinct exception (not a database failure) and leaves both sessions usable.
TEST_F(CancelDbTest, SecondSessionOnItsOwnAttachmentIsStoppedAndStaysUsable) {
    TFbBaseDatabase session;
    db.ConfigureSession(session);
    session.SetUseInterbase6(true);
    session.Connect();
    std::unique_ptr<TFbBaseDatabase> worker = session.OpenSecondSession("werker");
    ASSERT_TRUE(worker->Connected());
    EXPECT_EQ(worker->DatabaseName(), "werker");
    EXPECT_TRUE(worker->UseInterbase6());
    EXPECT_EQ(worker->DatabaseString(), session.DatabaseString());
    const int own = session.GetInteger("SELECT CURRENT_CONNECTION FROM RDB$DATABASE", -1);
    EXPECT_NE(worker->GetInteger("SELECT CURRENT_CONNECTION FROM RDB$DATABASE", -1), own);

    std::promise<void> running;
    worker->SetStatementRecorder([&running](const TFbSentStatement& sent) {
        if (sent.Sql == kEndless) {
            running.set_value();
        }
    });
    std::future<TEnd> job = std::async(std::launch::async, [&worker] {
        worker->ExecuteSQLStatement("INSERT INTO MARK VALUES (7)");
        return EndOf([&] { TQueryGuard q(worker->OpenQuery(kEndless)); });
    });
    running.get_future().wait();
    worker->Cancel();
    EXPECT_EQ(Finish(job, "the worker's statement"), TEnd::Cancelled);
    EXPECT_TRUE(worker->CancelRequested());
    EXPECT_EQ(EndOf([&] { worker->CommitRetaining(); }), TEnd::Cancelled);

    worker->ResetCancel();
    worker->CommitRetaining();
    EXPECT_EQ(worker->CountRecord("SELECT COUNT(*) FROM MARK"), 0);
    EXPECT_EQ(session.CountRecord("SELECT COUNT(*) FROM MARK"), 0);
    // Every pooled query of the stopped session is free again.
    for (int key = 1; key <= TFbBaseDatabase::PoolSize; ++key) {
        EXPECT_FALSE(worker->PoolEntry(key).InUse()) << key;
    }
    worker->DisConnect();
}

}  // namespace
