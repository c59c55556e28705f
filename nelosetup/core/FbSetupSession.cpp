/*
 * Implements the setup session on one connection, with a transaction and a query bound to it.
 * Every statement closes the query before reusing it. Commit and rollback act only while the
 * transaction is active. Disconnect swallows errors so that the destructor can call it.
 */
#include "FbSetupSession.h"

#include "FbConnection.h"
#include "FbQuery.h"
#include "FbTransaction.h"

TFbSetupSession::TFbSetupSession()
    : connection_(std::make_unique<TFbConnection>()),
      transaction_(std::make_unique<TFbTransaction>(connection_.get())),
      query_(std::make_unique<TFbQuery>(connection_.get())) {
    transaction_->SetParams({"read_committed", "rec_version", "nowait"});
    connection_->SetDefaultTransaction(transaction_.get());
    query_->SetTransaction(transaction_.get());
}

TFbSetupSession::~TFbSetupSession() {
    Disconnect();
}

void TFbSetupSession::SetParams(const TSetupConnectionParams& params) {
    connection_->SetDatabase(params.DatabaseName);
    connection_->SetUserName(params.UserName);
    connection_->SetPassword(params.Password);
    connection_->SetCharSet(params.CharSet);
    connection_->SetUseUnicode(params.UseUnicode);
}

void TFbSetupSession::Connect(const TSetupConnectionParams& params) {
    // Connecting and creating both copy the fields onto the connection first, so each call uses
    // its own parameters and not earlier ones.
    SetParams(params);
    connection_->Connect();
}

void TFbSetupSession::CreateDatabase(const TSetupConnectionParams& params) {
    SetParams(params);
    connection_->CreateDatabase(8192, true, connection_->EffectiveCharSet());
}

bool TFbSetupSession::Connected() const {
    return connection_->Connected();
}

void TFbSetupSession::Disconnect() noexcept {
    try {
        // The query is closed before its connection goes.
        query_->Close();
        if (connection_->Connected()) {
            connection_->Disconnect();
        }
    } catch (...) {
        // Closing a connection that is already broken has nothing left to report.
    }
}

void TFbSetupSession::Execute(const std::string& sql) {
    query_->Close();
    query_->SetSQL(sql);
    query_->ExecSQL();
}

void TFbSetupSession::CommitRetaining() {
    // After the script's own COMMIT or ROLLBACK no transaction runs, and there is nothing to commit.
    if (transaction_->Active()) {
        transaction_->CommitRetaining();
    }
}

void TFbSetupSession::Commit() {
    if (transaction_->Active()) {
        transaction_->Commit();
    }
}

void TFbSetupSession::RollbackRetaining() {
    if (transaction_->Active()) {
        transaction_->RollbackRetaining();
    }
}

std::optional<std::string> TFbSetupSession::FirstRowField(const std::string& sql, const std::string& field) {
    query_->Close();
    query_->SetSQL(sql);
    query_->Open();
    TQueryGuard guard(*query_);
    // No row gives nullopt, which keeps an empty result apart from a field holding an empty
    // string. Only the first row is read.
    if (query_->IsEmpty()) {
        return std::nullopt;
    }
    return query_->FieldByName(field).AsString();
}
