// Stopping a connection's running statement from another thread through the engine's cancel operation.

#include <chrono>
#include <thread>

#include "FbApi.h"
#include "FbConnection.h"

using namespace Firebird;

TFbCancelled::TFbCancelled() : XOException("De opdracht aan de database is gestopt.") {}

void TFbConnection::Cancel() {
    cancelRequested_.store(true);
    for (;;) {
        {
            // While the lock is held the statement cannot end, so the engine is asked to stop this statement
            // and never whatever the connection's thread does after it (a rollback, the next statement).
            std::lock_guard lock(statementMutex_);
            if (!inStatement_ || attachment_ == nullptr) {
                // No statement under way: the next one sees the request before it starts.
                return;
            }
            fbapi::Status st;
            try {
                attachment_->cancelOperation(&st, fb_cancel_raise);
                return;
            } catch (const FbException& e) {
                if (!fbapi::HasError(e, isc_nothing_to_cancel)) {
                    // The connection broke; the statement reports that itself.
                    return;
                }
            }
        }
        // The statement is between two calls into the engine (a fetched row being stored): it sees the
        // request before its next call, or enters the engine in a moment and is stopped there.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TFbConnection::ResetCancel() {
    if (attachment_ != nullptr) {
        // Turning the engine's cancel delivery off and on drops a stop that reached the engine just as the
        // last statement ended, so that it cannot hit the next one.
        fbapi::Status st;
        try {
            attachment_->cancelOperation(&st, fb_cancel_disable);
            attachment_->cancelOperation(&st, fb_cancel_enable);
        } catch (const FbException&) {
            // A broken connection: the next statement reports it.
        }
    }
    cancelRequested_.store(false);
}

void TFbConnection::EnterStatement() {
    std::lock_guard lock(statementMutex_);
    if (cancelRequested_.load()) {
        throw TFbCancelled();
    }
    inStatement_ = true;
}

void TFbConnection::LeaveStatement() {
    std::lock_guard lock(statementMutex_);
    inStatement_ = false;
}

void TFbConnection::ThrowIfCancelled() const {
    if (cancelRequested_.load()) {
        throw TFbCancelled();
    }
}
