#pragma once

// A connection to one Firebird database through the client's object-oriented API.
//
// The target is either a plain path (the database file is opened in-process by the embedded engine) or
// "host:path" (a Firebird server). Texts go in and come out as UTF-8 whatever character set the
// connection uses: with UTF8 (the default, and always when UseUnicode is on) nothing is converted; with
// WIN1252 or NONE statement texts and results are converted on the way.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "XOException.h"

namespace Firebird {
class IAttachment;
}

class TFbTransaction;
class TFbQuery;
struct TFbSentStatement;

// Receives every statement the connection's queries run, before it runs (for measurements and tests).
using TFbStatementRecorder = std::function<void(const TFbSentStatement&)>;

class TFbConnection {
  public:
    TFbConnection();
    ~TFbConnection();
    TFbConnection(const TFbConnection&) = delete;
    TFbConnection& operator=(const TFbConnection&) = delete;

    // "path" or "host:path"; a Windows drive letter ("C:\...") still counts as a plain path.
    const std::string& Database() const { return database_; }
    void SetDatabase(const std::string& value) { database_ = value; }
    const std::string& UserName() const { return userName_; }
    void SetUserName(const std::string& value) { userName_ = value; }
    const std::string& Password() const { return password_; }
    void SetPassword(const std::string& value) { password_ = value; }
    // The connection character set; empty means UTF8.
    const std::string& CharSet() const { return charSet_; }
    void SetCharSet(const std::string& value) { charSet_ = value; }
    // Exchange texts as Unicode: the connection then always uses UTF8.
    bool UseUnicode() const { return useUnicode_; }
    void SetUseUnicode(bool value) { useUnicode_ = value; }

    bool Connected() const { return attachment_ != nullptr; }
    // Opens or closes the connection when the value differs.
    void SetConnected(bool value);
    void Connect();
    // Closes every open query of this connection, rolls back its active transactions and detaches.
    void Disconnect();

    // Creates the database file (locally or on the server, by the target's form) with the given default
    // character set and leaves the connection open to it. Without forced writes the server does not wait
    // for the disk at each commit: only for throw-away databases such as test fixtures.
    void CreateDatabase(int pageSize = 8192, bool forcedWrites = true,
                        const std::string& defaultCharSet = "UTF8");
    // Drops the connected database: the file is deleted and the connection is closed.
    void DropDatabase();

    // The transaction that queries without one of their own use.
    TFbTransaction* DefaultTransaction() const { return defaultTransaction_; }
    void SetDefaultTransaction(TFbTransaction* value) { defaultTransaction_ = value; }

    // True when the target has no host part.
    bool IsEmbedded() const;
    static bool IsEmbeddedTarget(const std::string& target);
    // The character set name actually used on the wire.
    std::string EffectiveCharSet() const;

    // Every statement run through this connection is handed to the recorder first; empty: none (the default).
    const TFbStatementRecorder& StatementRecorder() const { return recorder_; }
    void SetStatementRecorder(TFbStatementRecorder recorder) { recorder_ = std::move(recorder); }

    // Stopping from another thread (a window's stop button, a termination signal). Cancel() asks the engine
    // to stop the statement running on this connection, wherever it is (preparing, executing or fetching),
    // and makes every statement started later refuse to run, until ResetCancel(). The stopped statement and
    // the refused ones raise TFbCancelled after their transaction is rolled back; no transaction of the
    // connection commits while the request stands. The connection stays usable. Cancel() may be called from
    // any thread at any time and returns at once; it never waits for the statement. It is not async-signal
    // safe: a signal handler sets a flag that a thread of its own turns into the call.
    void Cancel();
    bool CancelRequested() const { return cancelRequested_.load(); }
    // Lets statements run again after a Cancel(); called by the connection's own thread before new work.
    void ResetCancel();

    // For the layer itself.
    Firebird::IAttachment* Attachment() const { return attachment_; }
    // A query marks the span in which it calls the engine for its statement, so that Cancel() reaches the
    // engine only while a statement of this connection is under way; EnterStatement raises TFbCancelled when
    // a stop was asked for. ThrowIfCancelled is checked between two fetched rows.
    void EnterStatement();
    void LeaveStatement();
    void ThrowIfCancelled() const;
    // Statement text as the server expects it in the connection's character set.
    std::string ToServerText(const std::string& utf8) const;
    // Rises whenever a statement changed the metadata, so that queries prepare their statements again.
    std::uint64_t MetadataGeneration() const { return metadataGeneration_; }
    void MetadataChanged() { ++metadataGeneration_; }
    void Register(TFbTransaction* t);
    void Unregister(TFbTransaction* t);
    void Register(TFbQuery* q);
    void Unregister(TFbQuery* q);
    // Tells the open queries that this transaction is about to end, or to change data (they read the blobs
    // they still need of it: the engine may discard a blob that its own transaction replaced).
    void ReadPendingBlobs(const TFbTransaction* t);

  private:
    void Attach(bool create, int pageSize, bool forcedWrites, const std::string& defaultCharSet);
    // Closes this connection's queries and transactions and hands over the attachment for the caller to end.
    Firebird::IAttachment* TakeAttachment();

    std::string database_;
    std::string userName_;
    std::string password_;
    std::string charSet_;
    bool useUnicode_ = false;
    bool convertWin1252_ = false;
    Firebird::IAttachment* attachment_ = nullptr;
    TFbTransaction* defaultTransaction_ = nullptr;
    std::vector<TFbTransaction*> transactions_;
    std::vector<TFbQuery*> queries_;
    std::uint64_t metadataGeneration_ = 0;
    TFbStatementRecorder recorder_;
    std::atomic<bool> cancelRequested_{false};
    // Guards inStatement_ and keeps a statement from ending while Cancel() calls the engine for it.
    std::mutex statementMutex_;
    bool inStatement_ = false;
};

// Raised by a statement that was stopped through Cancel() (or refused while the stop stands), instead of
// XOException: a stop asked for, not a failure. Its transaction is rolled back; the connection stays usable.
class TFbCancelled : public XOException {
  public:
    TFbCancelled();
};

// Marks a statement's span on the connection (see TFbConnection::EnterStatement).
class TFbStatementSpan {
  public:
    explicit TFbStatementSpan(TFbConnection* connection) : connection_(connection) {
        if (connection_) {
            connection_->EnterStatement();
        }
    }
    ~TFbStatementSpan() {
        if (connection_) {
            connection_->LeaveStatement();
        }
    }
    TFbStatementSpan(const TFbStatementSpan&) = delete;
    TFbStatementSpan& operator=(const TFbStatementSpan&) = delete;

  private:
    TFbConnection* connection_;
};

// Raised instead of XOException when the connection itself broke: the server stopped or cannot be reached,
// the network failed, or the attachment was ended on the server. The connection cannot be used any more; a
// new Connect may succeed once the server is back.
class TFbConnectionLost : public XOException {
  public:
    using XOException::XOException;
};
