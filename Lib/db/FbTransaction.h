#pragma once

// A transaction on one connection with an explicit parameter list, such as
// {"read_committed", "rec_version", "nowait"}. It starts by itself when a query needs it.
//
// A query may also end or start it with SQL: after COMMIT or ROLLBACK it is no longer active (the next query
// starts it again), COMMIT RETAIN and ROLLBACK RETAIN keep it running, and SET TRANSACTION commits the
// running transaction, as isql does, and runs the statement's own transaction in its place until that ends.

#include <string>
#include <vector>

namespace Firebird {
class ITransaction;
}

class TFbConnection;

class TFbTransaction {
  public:
    explicit TFbTransaction(TFbConnection* connection = nullptr);
    // An active transaction is rolled back.
    ~TFbTransaction();
    TFbTransaction(const TFbTransaction&) = delete;
    TFbTransaction& operator=(const TFbTransaction&) = delete;

    TFbConnection* Connection() const { return connection_; }
    void SetConnection(TFbConnection* value);

    // Parameter names without the isc_tpb_ prefix: read_committed, rec_version, no_rec_version, nowait,
    // wait, concurrency, consistency, read, write. Empty means the server's default (concurrency, wait).
    const std::vector<std::string>& Params() const { return params_; }
    void SetParams(std::vector<std::string> value);
    // One parameter per line.
    std::string ParamsText() const;

    bool Active() const { return handle_ != nullptr; }
    void StartTransaction();
    // While a stop is asked for on the connection (TFbConnection::Cancel), neither commits: the transaction
    // is rolled back and TFbCancelled raised, so that stopped work never reaches the database.
    void Commit();
    void CommitRetaining();
    void Rollback();
    void RollbackRetaining();

    // The running transaction, started first when it is not active.
    Firebird::ITransaction* Handle();
    // Called by the connection when it goes away: the transaction is rolled back quietly.
    void ConnectionClosing();
    // Rolls back when active; a failure is not reported (the handle is let go and the engine rolls it back).
    void RollbackQuietly();
    // The layer's own bookkeeping for statements that end or start a transaction (COMMIT, ROLLBACK and SET
    // TRANSACTION sent as SQL): the statement ended the running transaction and the client freed its handle,
    // or it started this one in its place.
    void EndedByStatement();
    void StartedByStatement(Firebird::ITransaction* handle);

  private:
    // Before the transaction ends (not at a retaining commit, which keeps what it read readable), the
    // connection's open queries read the blobs they still need from it.
    void EndingNotice();
    // Rolls back and raises TFbCancelled when a stop is asked for on the connection.
    void RefuseWhenCancelled();

    TFbConnection* connection_ = nullptr;
    std::vector<std::string> params_;
    Firebird::ITransaction* handle_ = nullptr;
};
