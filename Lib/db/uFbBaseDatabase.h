#pragma once

// The database session: one connection, one read-committed transaction that lives as long as the
// connection, a pool of six reusable read queries and one query for statements without rows.
//
// Callers never create queries of their own. OpenQuery hands back an open result set that belongs to the
// pool; the caller must close it on every path, best with a guard:
//
//     TQueryGuard q(PelvanDatabase().OpenQuery("SELECT * FROM ZAAK", ltDebug));
//     for (; !q->Eof(); q->Next()) { ... q->FieldByName("ZAAKID").AsInteger() ... }
//
// A statement with values (TSqlStatement, SqlStatement.h) is run the same way; its values travel as
// parameters. Every placeholder of its text must have a value and every value a placeholder.
//
// At most six result sets can be open at the same time. Nothing commits implicitly: a caller that changes
// data calls CommitRetaining or Refresh. Every step is written to the log at ltDebug.

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "FbConnection.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "Format.h"
#include "SqlStatement.h"
#include "uLog.h"
#include "xodblib.h"

class TIntegerList;

// One entry of the pool: the query it stands for (not owned), whether it is claimed, and the level at which
// its opening and closing are logged.
class TXOIBCQuery {
  public:
    explicit TXOIBCQuery(TFbQuery* AQuery) : FQuery(AQuery) {}
    bool InUse() const { return FInUse; }
    void SetInUse(bool value) { FInUse = value; }
    TLogType LogType() const { return FLogType; }
    void SetLogType(TLogType value) { FLogType = value; }
    TFbQuery* Query() const { return FQuery; }

  private:
    bool FInUse = false;
    TLogType FLogType = ltDebug;
    TFbQuery* FQuery;
};

class TFbBaseDatabase {
  public:
    static constexpr int PoolSize = 6;

    TFbBaseDatabase();
    virtual ~TFbBaseDatabase();
    TFbBaseDatabase(const TFbBaseDatabase&) = delete;
    TFbBaseDatabase& operator=(const TFbBaseDatabase&) = delete;

    // Properties.
    const std::string& CharSet() const { return FCharset; }
    void SetCharSet(const std::string& value) { FCharset = value; }
    const std::string& ClientType() const { return FClientType; }
    void SetClientType(const std::string& value) { FClientType = value; }
    // The name that prefixes the session's log lines; not the database path.
    const std::string& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const std::string& value) { FDatabaseName = value; }
    // "path" (embedded engine) or "host:path" (server).
    const std::string& DatabaseString() const { return FDatabaseString; }
    void SetDatabaseString(const std::string& value) { FDatabaseString = value; }
    bool GUIMode() const { return FGUIMode; }
    void SetGUIMode(bool value) { FGUIMode = value; }
    TLog& LogTo() const { return *FLog; }
    void SetLogTo(TLog& value) { FLog = &value; }
    const std::string& Password() const { return FPassword; }
    void SetPassword(const std::string& value) { FPassword = value; }
    bool UseDirect() const { return FUseDirect; }
    void SetUseDirect(bool value) { FUseDirect = value; }
    bool UseUnicode() const { return FUseUnicode; }
    void SetUseUnicode(bool value) { FUseUnicode = value; }
    const std::string& UserName() const { return FUserName; }
    void SetUserName(const std::string& value) { FUserName = value; }
    bool UseInterbase6() const { return FUseInterbase6; }
    void SetUseInterbase6(bool value) { FUseInterbase6 = value; }
    bool Connected() const;
    // Connects (Connect) or disconnects (DisConnect) when the value differs.
    void SetConnected(bool value);
    virtual TDatabaseType DatabaseType() const { return dtInterbase; }

    void Connect();
    // Closes any query still open (logging it), then the connection.
    void DisConnect();

    // Claims the lowest free pooled query, opens it with the SQL and returns it open. The caller closes it.
    TFbQuery& OpenQuery(const std::string& AQuery, TLogType ALogType = ltDebug);
    TFbQuery& OpenQuery(const TSqlStatement& AQuery, TLogType ALogType = ltDebug);
    template <typename... Args>
    TFbQuery& OpenQueryFmt(TLogType ALogType, const std::string& AQuery, const Args&... args) {
        return OpenQuery(Format(AQuery, args...), ALogType);
    }
    template <typename... Args>
    TFbQuery& OpenQueryFmt(const std::string& AQuery, const Args&... args) {
        return OpenQuery(Format(AQuery, args...), ltDebug);
    }
    // Opens "SELECT * FROM <TableName>". The name goes into the SQL as it stands: callers pass only names
    // they checked against the database's own list of tables.
    TFbQuery& OpenTable(const std::string& TableName);

    // First column of the first row; ADefault when there is no row or it is null.
    int GetInteger(const std::string& AQuery, int ADefault, TLogType ALogType = ltDebug);
    int GetInteger(const TSqlStatement& AQuery, int ADefault, TLogType ALogType = ltDebug);
    template <typename... Args>
    int GetIntegerFmt(const std::string& AQuery, int ADefault, const Args&... args) {
        return GetInteger(Format(AQuery, args...), ADefault, ltDebug);
    }
    // First column of the first row as text; "" when there is no row or it is null.
    std::string GetText(const std::string& AQuery);
    std::string GetText(const TSqlStatement& AQuery);
    template <typename... Args>
    std::string GetTextFmt(const std::string& AQuery, const Args&... args) {
        return GetText(Format(AQuery, args...));
    }
    // The distinct values of the first column in row order; DoAdd keeps what the list holds already; a null
    // is skipped when OmitNull, else taken as Default.
    void GetIntegerList(const std::string& AQuery, TIntegerList& AIntList, bool DoAdd, bool OmitNull,
                        int Default);
    void GetIntegerList(const TSqlStatement& AQuery, TIntegerList& AIntList, bool DoAdd, bool OmitNull,
                        int Default);
    template <typename... Args>
    void GetIntegerListFmt(const std::string& AQuery, TIntegerList& AIntList, bool DoAdd, bool OmitNull,
                           int Default, const Args&... args) {
        GetIntegerList(Format(AQuery, args...), AIntList, DoAdd, OmitNull, Default);
    }
    // First column of the first row as integer; 0 when there is none or it is null.
    int CountRecord(const std::string& SQLStatement, TLogType ALogType = ltDebug);
    int CountRecord(const TSqlStatement& SQLStatement, TLogType ALogType = ltDebug);
    template <typename... Args>
    int CountRecordFmt(const std::string& SQLStatement, const Args&... args) {
        return CountRecord(Format(SQLStatement, args...), ltDebug);
    }

    void ExecuteSQLStatement(const std::string& SQLStatement);
    void ExecuteSQLStatement(const TSqlStatement& SQLStatement);
    template <typename... Args>
    void ExecuteSQLStatementFmt(const std::string& SQLStatement, const Args&... args) {
        ExecuteSQLStatement(Format(SQLStatement, args...));
    }
    // Runs a statement whose named parameter (":name" in the SQL) receives BlobValue as a blob.
    void UpdateBlob(const std::string& SQLStatement, const std::string& BlobParamName,
                    const std::string& BlobValue);

    // Next value of a generator (each call advances it by one).
    int GetAnyID(const std::string& GeneratorName);
    // The server's number of the current transaction.
    int GetCurrentTransaction();
    void CommitRetaining();
    void RollbackRetaining();
    // Rolls back and starts a new transaction.
    void Rollback();
    // Commits (or rolls back) and starts a new transaction, so that later reads see others' committed work.
    void Refresh();
    void SavePoint(const std::string& ASavePoint);
    // Adds a column to a table unless a column of that name (in any letter case) exists. No commit.
    void VoegVeldAanTabelToe(const std::string& Veld, const std::string& Datatype, const std::string& Tabel);

    // Multi-line description of the session; the password is never shown.
    virtual std::string ToString() const;

    // The SQL as it is sent: with UseInterbase6, the part after the first "where" is upper-cased and its
    // "lower(" calls become "UPPER(" when that part uses lower(.
    std::string PrepareSQL(const std::string& SQL) const;

    // Stopping the session's work from another thread (see TFbConnection::Cancel): the running statement
    // ends and every later one refuses, each with TFbCancelled, until ResetCancel(); the session's
    // transaction is rolled back and nothing commits meanwhile. Cancel() may be called from any thread and
    // returns at once; the session stays connected and usable after ResetCancel().
    void Cancel() { dbNelo->Cancel(); }
    bool CancelRequested() const { return dbNelo->CancelRequested(); }
    void ResetCancel() { dbNelo->ResetCancel(); }

    // A new session on an attachment of its own, with this session's target, user, password, character set
    // and options, connected, under the given name (for the log): for work on another thread, which may not
    // use this session. Raises when it cannot connect.
    std::unique_ptr<TFbBaseDatabase> OpenSecondSession(const std::string& name) const;

    // Hands every statement the session runs to the recorder before it runs; an empty one stops that.
    void SetStatementRecorder(TFbStatementRecorder recorder) {
        dbNelo->SetStatementRecorder(std::move(recorder));
    }

    // The pool, for inspection.
    const TXOIBCQuery& PoolEntry(int key) const { return *FXOQueries.at(key); }

  protected:
    std::unique_ptr<TFbConnection> dbNelo;
    std::unique_ptr<TFbTransaction> transNelo;
    std::unique_ptr<TFbQuery> qryExecute;
    std::unique_ptr<TFbQuery> qry1;
    std::unique_ptr<TFbQuery> qry2;
    std::unique_ptr<TFbQuery> qry3;
    std::unique_ptr<TFbQuery> qry4;
    std::unique_ptr<TFbQuery> qry5;
    std::unique_ptr<TFbQuery> qry6;

  private:
    void CreateComponents();
    std::unique_ptr<TFbQuery> CreateQuery(const std::string& name);
    void CreateQueryPool();
    TXOIBCQuery& GetFreeQuery();
    // withValues: the statement's values are given to its placeholders (a plain text keeps any placeholder
    // it holds without a value, as it always did).
    TFbQuery& OpenPooledQuery(const TSqlStatement& AQuery, TLogType ALogType, bool withValues);
    void ExecuteStatement(const TSqlStatement& SQLStatement, bool withValues);
    // The statement's text as the session sends it: a text value is described to the server by its own
    // length, not by the column it is compared with.
    std::string SentText(const TSqlStatement& statement) const;
    // Gives the query, whose text was just set from the statement, the statement's values.
    void ApplyParams(TFbQuery& query, const TSqlStatement& statement) const;
    int ReadInteger(TFbQuery& query, int ADefault) const;
    std::string ReadText(TFbQuery& query) const;
    void ReadIntegerList(TFbQuery& query, TIntegerList& AIntList, bool OmitNull, int Default) const;
    int ReadCount(TFbQuery& query, TLogType ALogType);
    TXOIBCQuery* IsQueryFree(int key);
    void ReleaseQuery(TXOIBCQuery& entry);
    void ReleaseQueryByKey(int key);
    void qryExecuteAfterExecute(TFbQuery& Sender);
    void CloseQuery(TFbQuery& query);
    void FreeQueries();
    // After a broken connection: connects again, or raises TFbConnectionLost while the server is away.
    void ReconnectIfLost();
    // When e says the connection broke: lets go of it and raises TFbConnectionLost with a Dutch message.
    void RaiseIfConnectionLost(const std::exception& e, const std::string& message);

    std::string FCharset;
    std::string FClientType;
    std::recursive_mutex FCriticalSection;
    // Set when the connection broke during a statement; the next statement connects again.
    bool FConnectionLost = false;
    std::string FDatabaseName;
    std::string FDatabaseString;
    bool FGUIMode = false;
    TLog* FLog;
    std::string FPassword;
    std::map<int, std::unique_ptr<TXOIBCQuery>> FXOQueries;
    bool FUseDirect = false;
    bool FUseInterbase6 = false;
    bool FUseUnicode = false;
    std::string FUserName;
};
