/*
 * Declares the setup session class, which owns its Firebird connection, transaction and query
 * through unique pointers and overrides every ISetupSession operation.
 */
#pragma once

#include <memory>

#include "SetupSession.h"

class TFbConnection;
class TFbTransaction;
class TFbQuery;

// The wizard's connection on the Firebird data-access layer: one connection, one read-committed transaction
// and one statement query.
class TFbSetupSession : public ISetupSession {
  public:
    TFbSetupSession();
    ~TFbSetupSession() override;

    void Connect(const TSetupConnectionParams& params) override;
    void CreateDatabase(const TSetupConnectionParams& params) override;
    bool Connected() const override;
    void Disconnect() noexcept override;
    void Execute(const std::string& sql) override;
    void CommitRetaining() override;
    void Commit() override;
    void RollbackRetaining() override;
    std::optional<std::string> FirstRowField(const std::string& sql, const std::string& field) override;

  private:
    void SetParams(const TSetupConnectionParams& params);

    // The order matters because the constructor hands connection_.get() to the other two. Members
    // start in declaration order, so the connection exists first and is destroyed last.
    std::unique_ptr<TFbConnection> connection_;
    std::unique_ptr<TFbTransaction> transaction_;
    std::unique_ptr<TFbQuery> query_;
};
