/*
 * Holds one engine transaction handle for a TFbConnection, and counts as active while handle_ is
 * not null. The object registers itself with its connection and builds the parameter buffer from
 * the named parameters when it starts; Handle() starts it when it is first needed. Commit and
 * Rollback clear the handle and the retaining forms keep it. Before Commit, Rollback,
 * RollbackRetaining and a quiet rollback, EndingNotice lets the connection read pending blobs.
 * Both commits first check for a requested stop and roll back instead. SQL that ends or starts a
 * transaction updates handle_ through EndedByStatement and StartedByStatement.
 */
#include "FbTransaction.h"

#include <map>

#include "FbApi.h"
#include "FbConnection.h"
#include "XOException.h"

using namespace Firebird;

namespace {
const std::map<std::string, unsigned char>& TpbCodes() {
    // Maps each accepted name to its TPB tag; SetParams refuses any name not in this map, so the
    // at() lookup in StartTransaction finds every stored name.
    static const std::map<std::string, unsigned char> codes = {
        {"read_committed", isc_tpb_read_committed},
        {"rec_version", isc_tpb_rec_version},
        {"no_rec_version", isc_tpb_no_rec_version},
        {"nowait", isc_tpb_nowait},
        {"wait", isc_tpb_wait},
        {"concurrency", isc_tpb_concurrency},
        {"consistency", isc_tpb_consistency},
        {"read", isc_tpb_read},
        {"write", isc_tpb_write},
    };
    return codes;
}
}  // namespace

TFbTransaction::TFbTransaction(TFbConnection* connection) {
    SetConnection(connection);
}

TFbTransaction::~TFbTransaction() {
    // Rolls back while the connection is still known, then leaves the connection's registry so
    // that it stops reaching this object.
    ConnectionClosing();
    if (connection_) {
        connection_->Unregister(this);
    }
}

void TFbTransaction::SetConnection(TFbConnection* value) {
    if (value == connection_) {
        return;
    }
    // The handle belongs to the old connection's attachment, so an active transaction cannot move.
    if (Active()) {
        throw XOException("Cannot move an active transaction to another connection");
    }
    if (connection_) {
        connection_->Unregister(this);
    }
    connection_ = value;
    if (connection_) {
        connection_->Register(this);
    }
}

void TFbTransaction::SetParams(std::vector<std::string> value) {
    for (const auto& p : value) {
        // Every name is checked before params_ is replaced, so one unknown name leaves the old
        // list as it was.
        if (!TpbCodes().contains(p)) {
            throw XOException("Unknown transaction parameter: " + p);
        }
    }
    params_ = std::move(value);
}

std::string TFbTransaction::ParamsText() const {
    std::string text;
    for (const auto& p : params_) {
        text += p;
        text += '\n';
    }
    return text;
}

void TFbTransaction::StartTransaction() {
    if (Active()) {
        throw XOException("Transaction is already active");
    }
    if (!connection_ || !connection_->Connected()) {
        throw XOException("Transaction has no open connection");
    }
    fbapi::Status st;
    try {
        fbapi::XpbBuilder tpb(st, IXpbBuilder::TPB);
        for (const auto& p : params_) {
            tpb->insertTag(&st, TpbCodes().at(p));
        }
        handle_ =
            connection_->Attachment()->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
    } catch (const FbException& e) {
        fbapi::Raise(e);
    }
}

ITransaction* TFbTransaction::Handle() {
    if (!Active()) {
        StartTransaction();
    }
    return handle_;
}

void TFbTransaction::Commit() {
    if (!Active()) {
        throw XOException("Transaction is not active");
    }
    // The order is cancel check, then pending blobs, then commit; handle_ is cleared only when the
    // commit succeeds, so a failed commit leaves the transaction active.
    RefuseWhenCancelled();
    EndingNotice();
    fbapi::Status st;
    try {
        handle_->commit(&st);
        handle_ = nullptr;
    } catch (const FbException& e) {
        fbapi::Raise(e);
    }
}

void TFbTransaction::CommitRetaining() {
    if (!Active()) {
        throw XOException("Transaction is not active");
    }
    // No EndingNotice: a retaining commit keeps the transaction, so what it read stays readable.
    RefuseWhenCancelled();
    fbapi::Status st;
    try {
        handle_->commitRetaining(&st);
    } catch (const FbException& e) {
        fbapi::Raise(e);
    }
}

void TFbTransaction::Rollback() {
    if (!Active()) {
        throw XOException("Transaction is not active");
    }
    EndingNotice();
    fbapi::Status st;
    try {
        handle_->rollback(&st);
        handle_ = nullptr;
    } catch (const FbException& e) {
        fbapi::Raise(e);
    }
}

void TFbTransaction::RollbackRetaining() {
    if (!Active()) {
        throw XOException("Transaction is not active");
    }
    EndingNotice();
    fbapi::Status st;
    try {
        handle_->rollbackRetaining(&st);
    } catch (const FbException& e) {
        fbapi::Raise(e);
    }
}

void TFbTransaction::ConnectionClosing() {
    RollbackQuietly();
}

void TFbTransaction::RollbackQuietly() {
    if (!handle_) {
        return;
    }
    EndingNotice();
    fbapi::Status st;
    try {
        handle_->rollback(&st);
    } catch (const FbException&) {
        // The connection broke or is going; the server rolls the transaction back when it lets go of it.
        handle_->release();
    }
    // Cleared on both paths, so Active() is false afterwards even when the rollback failed.
    handle_ = nullptr;
}

void TFbTransaction::RefuseWhenCancelled() {
    if (connection_ != nullptr && connection_->CancelRequested()) {
        RollbackQuietly();
        throw TFbCancelled();
    }
}

void TFbTransaction::EndedByStatement() {
    // No engine call is made, because the statement already ended the transaction and its handle
    // must not be used again.
    handle_ = nullptr;
}

void TFbTransaction::StartedByStatement(ITransaction* handle) {
    // Refused while active, since the running handle would be dropped without being ended.
    if (Active()) {
        throw XOException("Transaction is already active");
    }
    handle_ = handle;
}

void TFbTransaction::EndingNotice() {
    if (connection_) {
        connection_->ReadPendingBlobs(this);
    }
}
