/*
 * Runs the statements of one Firebird session: one connection with one default transaction,
 * qryExecute for commands, and qry1 to qry6 as a pool of reading queries, each wrapped in a
 * TXOIBCQuery entry keyed from 1. OpenQuery takes the first free entry under FCriticalSection and
 * returns its query open; the entry becomes free again when that query closes, through the
 * AfterClose hook set in CreateComponents. A TSqlStatement is sent as the text from SentText,
 * rewritten by PrepareSQL when FUseInterbase6 is set, and its values are given by ApplyParams; a
 * plain string is sent as it stands, without parameters. A lost connection sets FConnectionLost,
 * and the next OpenQuery or ExecuteSQLStatement connects again first.
 */
#include "uFbBaseDatabase.h"

#include <algorithm>
#include <exception>

#include "FbEngineError.h"
#include "IntegerList.h"
#include "XOException.h"

namespace {
// What failed, for the user; the engine's text follows on its own line.
constexpr const char* kReadFailed = "Het lezen uit de database is mislukt.";
constexpr const char* kExecuteFailed = "Het uitvoeren van een opdracht in de database is mislukt.";

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

// Upper case for the InterBase 6 rewrite: ASCII letters and the accented Latin-1 letters (à..þ without ÷),
// so that the literal still matches what the server's UPPER() makes of the column.
std::string UpperForServer(const std::string& text) {
    // Only bytes change, never the length, so an offset found in the input stays valid in the
    // result; "naam" becomes "NAAM".
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            const auto n = static_cast<unsigned char>(out[i + 1]);
            if (n >= 0xA0 && n <= 0xBE && n != 0xB7) {
                out[i + 1] = static_cast<char>(n - 0x20);
            }
            ++i;
        }
    }
    return out;
}

// Lower-cases only A to Z and keeps the length, so an offset found in the result, such as that of
// "where", can be used on the original text.
std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    return text;
}
// The text as sent, followed by one line per value.
std::string ParamsLogText(const std::string& sent, const TSqlStatement& statement) {
    std::string text = sent;
    for (const auto& [name, value] : statement.Params()) {
        text += "\n  :" + name + " = " + value.LogText();
    }
    return text;
}
}  // namespace

// The components are made before the pool because each pool entry wraps one of qry1 to qry6; the
// InterBase 6 rewrite and GUI error boxes start switched off.
TFbBaseDatabase::TFbBaseDatabase() : FLog(&AppLog()) {
    CreateComponents();
    CreateQueryPool();
    FUseInterbase6 = false;
    FGUIMode = false;
}

TFbBaseDatabase::~TFbBaseDatabase() {
    // FreeQueries comes first: it detaches the close hooks and empties the pool, so a query closed
    // by the disconnect below never reaches a hook that looks up an entry that is gone.
    FreeQueries();
    // A failing disconnect that derives from std::exception is logged instead of leaving the
    // destructor.
    try {
        if (dbNelo->Connected()) {
            dbNelo->Disconnect();
        }
    } catch (const std::exception& e) {
        FLog->AddLog(ltError, FDatabaseName + ": disconnect at destruction failed: " + e.what());
    }
    // The queries and the transaction were made with the raw connection pointer, so they are
    // released before the connection.
    qryExecute.reset();
    qry1.reset();
    qry2.reset();
    qry3.reset();
    qry4.reset();
    qry5.reset();
    qry6.reset();
    transNelo.reset();
    dbNelo.reset();
}

std::unique_ptr<TFbQuery> TFbBaseDatabase::CreateQuery(const std::string& name) {
    // Each query is bound to this session's connection; its name shows in the log and in the
    // "still open" and pool reports.
    auto query = std::make_unique<TFbQuery>(dbNelo.get());
    query->SetName(name);
    return query;
}

void TFbBaseDatabase::CreateComponents() {
    dbNelo = std::make_unique<TFbConnection>();
    transNelo = std::make_unique<TFbTransaction>(dbNelo.get());
    // Read committed with record versions and nowait: a statement sees the latest committed rows,
    // and a lock conflict is reported at once instead of waited for.
    transNelo->SetParams({"read_committed", "rec_version", "nowait"});
    dbNelo->SetDefaultTransaction(transNelo.get());
    qryExecute = CreateQuery("qryExecute");
    // qryExecute only logs after executing; it is not part of the pool and gets no close hook.
    qryExecute->SetAfterExecute([this](TFbQuery& q) { qryExecuteAfterExecute(q); });
    qry1 = CreateQuery("qry1");
    qry2 = CreateQuery("qry2");
    qry3 = CreateQuery("qry3");
    qry4 = CreateQuery("qry4");
    qry5 = CreateQuery("qry5");
    qry6 = CreateQuery("qry6");
    TFbQuery* pooled[PoolSize] = {qry1.get(), qry2.get(), qry3.get(), qry4.get(), qry5.get(), qry6.get()};
    // The key is captured by value for pooled[key - 1], so closing qry3 releases pool entry 3, the
    // same key CreateQueryPool gives it.
    for (int key = 1; key <= PoolSize; ++key) {
        pooled[key - 1]->SetAfterClose([this, key](TFbQuery&) { ReleaseQueryByKey(key); });
    }
}

void TFbBaseDatabase::CreateQueryPool() {
    // Must run after CreateComponents, since the entries wrap the query pointers it made; the list
    // order ties key 1 to qry1 up to qry6, matching the close hooks.
    TFbQuery* pooled[PoolSize] = {qry1.get(), qry2.get(), qry3.get(), qry4.get(), qry5.get(), qry6.get()};
    for (int key = 1; key <= PoolSize; ++key) {
        FXOQueries[key] = std::make_unique<TXOIBCQuery>(pooled[key - 1]);
    }
}

bool TFbBaseDatabase::Connected() const {
    return dbNelo->Connected();
}

void TFbBaseDatabase::SetConnected(bool value) {
    // Nothing happens when the state already matches, so setting true on a connected session does
    // not connect twice.
    if (value != Connected()) {
        if (value) {
            Connect();
        } else {
            DisConnect();
        }
    }
}

void TFbBaseDatabase::Connect() {
    // The settings are copied to the connection at each connect, so changed fields take effect at
    // the next Connect; the password is set but never logged.
    FLog->AddLog(ltDebug,
                 FDatabaseName + Format(" Firebird Connect: on %s as %s", FDatabaseString, FUserName));
    dbNelo->SetDatabase(FDatabaseString);
    dbNelo->SetUserName(FUserName);
    dbNelo->SetPassword(FPassword);
    dbNelo->SetCharSet(FCharset);
    dbNelo->SetUseUnicode(FUseUnicode);
    dbNelo->Connect();
    FLog->AddLogFmt(ltDebug, "transNelo parameters: %s", transNelo->ParamsText());
}

void TFbBaseDatabase::CloseQuery(TFbQuery& query) {
    // Only an open query is reported, as one a caller left open: logged as an error and shown in a
    // box in GUI mode when a ShowErrorBox hook exists; closing a pooled query then frees its entry
    // through the close hook.
    if (!query.Active()) {
        return;
    }
    const std::string text = Format("Query %s is still open: \"%s\"", query.Name(), query.SQL());
    FLog->AddLog(ltError, text);
    if (FGUIMode && GetLogGuiHooks().ShowErrorBox) {
        GetLogGuiHooks().ShowErrorBox(text);
    }
    query.Close();
}

void TFbBaseDatabase::DisConnect() {
    // The lost flag is cleared first, so an explicit disconnect is not undone by ReconnectIfLost
    // at the next statement.
    FConnectionLost = false;
    for (TFbQuery* query :
         {qryExecute.get(), qry1.get(), qry2.get(), qry3.get(), qry4.get(), qry5.get(), qry6.get()}) {
        CloseQuery(*query);
    }
    // The state is read before disconnecting, so the log line appears only when a connection
    // really ended.
    const bool wasConnected = dbNelo->Connected();
    dbNelo->Disconnect();
    if (wasConnected) {
        FLog->AddLog(ltDebug, FDatabaseName + " Firebird Disconnect");
    }
}

void TFbBaseDatabase::ReconnectIfLost() {
    // Acts only after RaiseIfConnectionLost set the flag and no connect happened since; a working
    // or deliberately closed session is left alone.
    if (!FConnectionLost || Connected()) {
        return;
    }
    FLog->AddLog(ltStandard, FDatabaseName + ": opnieuw verbinden na een verbroken verbinding");
    // If connecting fails the flag stays set, so each later statement tries again; the failure
    // becomes a TFbConnectionLost with the engine text in brackets and the cause nested.
    try {
        Connect();
    } catch (const std::exception& e) {
        std::throw_with_nested(
            TFbConnectionLost("De database is nog steeds niet bereikbaar. Controleer of de databaseserver "
                              "draait en het netwerk "
                              "werkt, en probeer het daarna opnieuw.\n(" +
                              std::string(e.what()) + ")"));
    }
    FConnectionLost = false;
}

void TFbBaseDatabase::RaiseIfConnectionLost(const std::exception& e, const std::string& message) {
    // Any other error returns here, and the caller goes on to report it as an ordinary database
    // error.
    if (dynamic_cast<const TFbConnectionLost*>(&e) == nullptr) {
        return;
    }
    // The attachment cannot be used any more. Letting go of it closes every result set of the pool (their
    // rows are already fetched) and marks the session for a new connection at its next statement, so the
    // program goes on once the server is back.
    FConnectionLost = true;
    try {
        dbNelo->Disconnect();
    } catch (const std::exception&) {
        // Detaching over a broken connection fails; the attachment is released all the same.
    }
    FLog->AddLog(ltError, FDatabaseName + ": de verbinding met de database is verbroken");
    std::throw_with_nested(TFbConnectionLost(
        "De verbinding met de database is verbroken. Controleer of de databaseserver draait en het netwerk "
        "werkt, en probeer het opnieuw: het programma maakt dan zelf weer verbinding.\n(" +
        message + ")"));
}

TXOIBCQuery* TFbBaseDatabase::IsQueryFree(int key) {
    // at() throws for a key outside the pool; an entry counts as free when it is not marked in
    // use, whether or not its query is open.
    TXOIBCQuery& entry = *FXOQueries.at(key);
    return entry.InUse() ? nullptr : &entry;
}

TXOIBCQuery& TFbBaseDatabase::GetFreeQuery() {
    std::string report;
    // The free entry with the lowest key is handed out and marked in use before returning; each
    // busy one is recorded, by its SQL when open or as still marked when closed, so that when none
    // is free the log and the XOException show what holds them.
    for (int key = 1; key <= PoolSize; ++key) {
        if (TXOIBCQuery* entry = IsQueryFree(key)) {
            entry->SetInUse(true);
            return *entry;
        }
        const TFbQuery& query = *FXOQueries.at(key)->Query();
        if (query.Active()) {
            report += "\n" + query.Name() + ": " + query.SQL();
        } else {
            report += "\n" + query.Name() + " still marked as in use";
        }
    }
    FLog->AddLog(ltError, FDatabaseName + ": alle queries in gebruik: ");
    FLog->AddLog(ltError, report);
    throw XOException(FDatabaseName + ": maximum open queries bereikt" + "\n" + report);
}

TFbQuery& TFbBaseDatabase::OpenQuery(const std::string& AQuery, TLogType ALogType) {
    // A plain string is sent as it stands: no CAST around values and no parameters applied, so any
    // ":name" in it stays unbound.
    return OpenPooledQuery(TSqlStatement(AQuery), ALogType, false);
}

TFbQuery& TFbBaseDatabase::OpenQuery(const TSqlStatement& AQuery, TLogType ALogType) {
    return OpenPooledQuery(AQuery, ALogType, true);
}

TFbQuery& TFbBaseDatabase::OpenPooledQuery(const TSqlStatement& AQuery, TLogType ALogType, bool withValues) {
    // The lock covers reconnecting, taking an entry and opening, so threads sharing this session
    // take and mark entries one at a time.
    std::lock_guard lock(FCriticalSection);
    ReconnectIfLost();
    TXOIBCQuery& entry = GetFreeQuery();
    // The entry's log type holds until ReleaseQuery sets it back to ltDebug, and the "closed" line
    // uses it too.
    entry.SetLogType(ALogType);
    TFbQuery& query = *entry.Query();
    try {
        // SentText comes before PrepareSQL: the CASTs are placed first, then the rewrite may
        // upper-case the text after "where"; ApplyParams later compares query.SQL() with SentText
        // to see whether that happened.
        query.SetSQL(PrepareSQL(withValues ? SentText(AQuery) : AQuery.Text()));
        FLog->AddLogFmt(entry.LogType(), "%s.%s: %s", FDatabaseName, query.Name(),
                        withValues ? ParamsLogText(query.SQL(), AQuery) : query.SQL());
        if (withValues) {
            ApplyParams(query, AQuery);
        }
        // On success the entry stays in use and the query stays open; the caller must close it to
        // give the entry back.
        query.Open();
    } catch (const TFbCancelled&) {
        // A stop asked for (Cancel): the query's transaction is rolled back; no failure to report.
        ReleaseQuery(entry);
        FLog->AddLog(ltStandard, FDatabaseName + "." + query.Name() + ": gestopt");
        throw;
    } catch (const std::exception& e) {
        // The entry is released first because the caller gets no query to close when opening
        // fails.
        ReleaseQuery(entry);
        FLog->AddLog(ltError, FDatabaseName + "." + query.Name() + ": " + DatabaseErrorText(kReadFailed, e));
        // A lost connection is thrown as TFbConnectionLost; any other error goes to
        // RaiseDatabaseError with kReadFailed.
        RaiseIfConnectionLost(e, e.what());
        RaiseDatabaseError(kReadFailed, e);
    }
    FLog->AddLogFmt(entry.LogType(), "%s.%s opened", FDatabaseName, query.Name());
    return query;
}

std::string TFbBaseDatabase::SentText(const TSqlStatement& statement) const {
    // Compared with a column, a parameter takes the column's type, and a longer text is refused by the
    // server ("expected length"); a search text longer than the column should simply find nothing.
    std::string charset;
    // The charset is upper-cased and used only when it is A-Z, digits and underscore and not NONE:
    // for FCharset "utf8" the value "abc" becomes "CAST(:p1 AS VARCHAR(3) CHARACTER SET UTF8)",
    // while "none" or an empty charset gives no CHARACTER SET clause.
    const std::string upper = UpperForServer(FCharset);
    if (!upper.empty() && upper != "NONE" &&
        upper.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos) {
        charset = " CHARACTER SET " + upper;
    }
    return statement.Text([&charset](const std::string& name, const TSqlParamValue& value) {
        if (value.ValueKind() != TSqlParamValue::Kind::Text) {
            return ":" + name;
        }
        // The length follows the value, clamped to 1..8191: an empty text still gets VARCHAR(1), a
        // text of 10000 bytes VARCHAR(8191); values of other kinds stay a bare ":name".
        const std::size_t length = std::clamp<std::size_t>(value.AsText().size(), 1, 8191);
        return "CAST(:" + name + " AS VARCHAR(" + std::to_string(length) + ")" + charset + ")";
    });
}

void TFbBaseDatabase::ApplyParams(TFbQuery& query, const TSqlStatement& statement) const {
    const auto params = statement.Params();
    // A mismatch between the placeholders the engine found and the values given is refused before
    // any value is set.
    if (static_cast<std::size_t>(query.ParamCount()) != params.size()) {
        throw XOException(Format("de opdracht heeft %d parameters, er zijn %d waarden gegeven",
                                 query.ParamCount(), static_cast<int>(params.size())));
    }
    // With the InterBase 6 rewrite the part after the first "where" compares through UPPER(); a text
    // value placed there is upper-cased with it, as a literal in the text would be.
    const std::string sent = SentText(statement);
    // The text comes from SentText again, so "where" is looked for in the same text PrepareSQL
    // searched; lower-casing keeps the positions.
    const std::string original = LowerAscii(sent);
    const auto where = original.find("where");
    // query.SQL() differs from SentText only when PrepareSQL changed it, so without the rewrite
    // every value is applied unchanged.
    const bool rewritten = query.SQL() != sent;
    for (const auto& [name, value] : params) {
        TFbParam& param = query.ParamByName(name);
        // Example: "... where lower(naam) like :p1" with "%jan%" is sent with UPPER(NAAM) LIKE :P1
        // and the value applied as "%JAN%"; a text value placed before "where" keeps its case.
        if (rewritten && value.ValueKind() == TSqlParamValue::Kind::Text && where != std::string::npos &&
            original.find(":" + LowerAscii(name), where) != std::string::npos) {
            TSqlParamValue::Text(UpperForServer(value.AsText())).ApplyTo(param);
        } else {
            value.ApplyTo(param);
        }
    }
}

void TFbBaseDatabase::ReleaseQuery(TXOIBCQuery& entry) {
    // Logs with the entry's own log type before resetting it, then frees the entry; the query
    // itself is not closed here.
    FLog->AddLogFmt(entry.LogType(), "%s.%s closed", FDatabaseName, entry.Query()->Name());
    entry.SetInUse(false);
    entry.SetLogType(ltDebug);
}

void TFbBaseDatabase::ReleaseQueryByKey(int key) {
    ReleaseQuery(*FXOQueries.at(key));
}

void TFbBaseDatabase::qryExecuteAfterExecute(TFbQuery&) {
    FLog->AddLog(ltDebug, FDatabaseName + ".qryExecute executed.");
}

// Changes the text only with FUseInterbase6 and a "lower(" after the first "where": everything
// after that "where" is upper-cased, string literals included, and each LOWER( becomes UPPER(, so
// "select x from t where lower(naam) = 'jan'" becomes "select x from t where UPPER(NAAM) = 'JAN'".
std::string TFbBaseDatabase::PrepareSQL(const std::string& SQL) const {
    if (!FUseInterbase6) {
        return SQL;
    }
    const std::string lower = LowerAscii(SQL);
    const auto where = lower.find("where");
    if (where == std::string::npos) {
        return SQL;
    }
    const size_t rest = where + 5;
    if (lower.find("lower(", rest) == std::string::npos) {
        return SQL;
    }
    std::string result = SQL.substr(0, rest) + UpperForServer(SQL.substr(rest));
    // The search starts after "where", where UpperForServer has already turned every "lower(" into
    // "LOWER(", so text before it keeps its case.
    for (size_t pos = result.find("LOWER(", rest); pos != std::string::npos;
         pos = result.find("LOWER(", pos + 6)) {
        result.replace(pos, 6, "UPPER(");
    }
    return result;
}

void TFbBaseDatabase::ExecuteSQLStatement(const std::string& SQLStatement) {
    ExecuteStatement(TSqlStatement(SQLStatement), false);
}

void TFbBaseDatabase::ExecuteSQLStatement(const TSqlStatement& SQLStatement) {
    ExecuteStatement(SQLStatement, true);
}

void TFbBaseDatabase::ExecuteStatement(const TSqlStatement& SQLStatement, bool withValues) {
    const std::string text = SQLStatement.Text();
    FLog->AddLogFmt(ltDebug, "%s.ExecuteSQLStatement('%s');", FDatabaseName,
                    withValues ? SQLStatement.LogText() : text);
    {
        std::lock_guard lock(FCriticalSection);
        ReconnectIfLost();
        // GetCurrentTransaction opens a pooled query, which takes FCriticalSection again while
        // this scope holds it, and logs the transaction the command runs in.
        GetCurrentTransaction();
        try {
            // Same order as in OpenPooledQuery: CASTs first, then the rewrite, then the values
            // adjusted to it.
            qryExecute->SetSQL(PrepareSQL(withValues ? SentText(SQLStatement) : text));
            if (withValues) {
                ApplyParams(*qryExecute, SQLStatement);
            }
            qryExecute->ExecSQL();
        } catch (const TFbCancelled&) {
            FLog->AddLog(ltStandard, FDatabaseName + ".qryExecute: gestopt");
            throw;
        } catch (const std::exception& e) {
            // Logged at debug level, unlike a failed read; the raise below carries the message to
            // the caller.
            FLog->AddLog(ltDebug, FDatabaseName + ".qryExecute: " + DatabaseErrorText(kExecuteFailed, e));
            RaiseIfConnectionLost(e, e.what());
            RaiseDatabaseError(kExecuteFailed, e);
        }
    }
    // Runs after the lock is released and shows the statement as rewritten, without its CASTs or
    // values.
    FLog->AddLog(ltDebug, "Executed: " + PrepareSQL(text));
}

void TFbBaseDatabase::UpdateBlob(const std::string& SQLStatement, const std::string& BlobParamName,
                                 const std::string& BlobValue) {
    // Unlike ExecuteSQLStatement this neither reconnects first nor translates an engine error, and
    // the text is set as given, without the InterBase 6 rewrite.
    std::lock_guard lock(FCriticalSection);
    FLog->AddLog(ltDebug, FDatabaseName + ".UpdateBlob: Executing : " + SQLStatement);
    FLog->AddLog(ltDebug, "BlobParamName : " + BlobParamName);
    FLog->AddLog(ltDebug, "BlobValue : " + BlobValue);
    qryExecute->SetSQL(SQLStatement);
    qryExecute->ParamByName(BlobParamName).SetAsBlobText(BlobValue);
    qryExecute->ExecSQL();
    FLog->AddLog(ltDebug, "UpdateBlob: Executed : " + SQLStatement);
}

int TFbBaseDatabase::GetCurrentTransaction() {
    // Logged at ltTest and 0 when no row comes back; called around commits and rollbacks to log
    // which transaction was active.
    const int number = GetInteger("select current_transaction from rdb$database", 0, ltTest);
    FLog->AddLogFmt(ltDebug, "Current transaction: %d", number);
    return number;
}

void TFbBaseDatabase::CommitRetaining() {
    std::lock_guard lock(FCriticalSection);
    GetCurrentTransaction();
    // Commits only an active transaction and keeps it in use; the number is logged before and
    // after.
    if (transNelo->Active()) {
        transNelo->CommitRetaining();
        FLog->AddLog(ltDebug, FDatabaseName + ".CommitRetaining;");
        GetCurrentTransaction();
    }
}

void TFbBaseDatabase::RollbackRetaining() {
    FLog->AddLog(ltDebug, FDatabaseName + ".RollbackRetaining;");
    std::lock_guard lock(FCriticalSection);
    GetCurrentTransaction();
    if (transNelo->Active()) {
        transNelo->RollbackRetaining();
    }
    GetCurrentTransaction();
}

void TFbBaseDatabase::Rollback() {
    FLog->AddLog(ltDebug, FDatabaseName + ".Rollback;");
    std::lock_guard lock(FCriticalSection);
    GetCurrentTransaction();
    if (transNelo->Active()) {
        // A new transaction starts after a full rollback, so the session keeps an active one.
        transNelo->Rollback();
        transNelo->StartTransaction();
    }
    GetCurrentTransaction();
}

void TFbBaseDatabase::Refresh() {
    FLog->AddLog(ltDebug, FDatabaseName + ".Refresh;");
    std::lock_guard lock(FCriticalSection);
    GetCurrentTransaction();
    // An active transaction is committed and a new one started; a cancelled commit is rethrown
    // without starting one.
    if (transNelo->Active()) {
        FLog->AddLog(ltDebug, FDatabaseName + ".Commit;");
        try {
            transNelo->Commit();
        } catch (const TFbCancelled&) {
            // Stopped work is not committed; the transaction is rolled back already.
            throw;
        } catch (const std::exception& e) {
            // After a failed commit the transaction is rolled back when still active and a new one
            // started before the error is raised.
            if (transNelo->Active()) {
                transNelo->Rollback();
            }
            transNelo->StartTransaction();
            RaiseDatabaseError("De wijzigingen konden niet in de database worden vastgelegd.", e);
        }
    } else {
        FLog->AddLog(ltDebug, FDatabaseName + ".Rollback;");
    }
    transNelo->StartTransaction();
    GetCurrentTransaction();
}

void TFbBaseDatabase::SavePoint(const std::string&) {}

int TFbBaseDatabase::ReadInteger(TFbQuery& query, int ADefault) const {
    TQueryGuard guard(query);
    // Only the first field of the first row is read; an empty result, no columns or NULL give
    // ADefault.
    if (query.IsEmpty() || query.FieldCount() == 0 || query.Fields(0).IsNull()) {
        return ADefault;
    }
    return query.Fields(0).AsInteger();
}

int TFbBaseDatabase::GetInteger(const std::string& AQuery, int ADefault, TLogType ALogType) {
    return ReadInteger(OpenQuery(AQuery, ALogType), ADefault);
}

int TFbBaseDatabase::GetInteger(const TSqlStatement& AQuery, int ADefault, TLogType ALogType) {
    return ReadInteger(OpenQuery(AQuery, ALogType), ADefault);
}

std::string TFbBaseDatabase::ReadText(TFbQuery& query) const {
    TQueryGuard guard(query);
    // An empty result or no columns give an empty string; otherwise the first field of the first
    // row.
    if (query.IsEmpty() || query.FieldCount() == 0) {
        return "";
    }
    return query.Fields(0).AsString();
}

std::string TFbBaseDatabase::GetText(const std::string& AQuery) {
    return ReadText(OpenQuery(AQuery, ltDebug));
}

std::string TFbBaseDatabase::GetText(const TSqlStatement& AQuery) {
    return ReadText(OpenQuery(AQuery, ltDebug));
}

void TFbBaseDatabase::ReadIntegerList(TFbQuery& query, TIntegerList& AIntList, bool OmitNull,
                                      int Default) const {
    TQueryGuard guard(query);
    // Reads from the current row to the end: NULL is skipped with OmitNull or else stored as
    // Default, and a value already in the list is not added again; rows 3, NULL, 3, 5 with
    // OmitNull false and Default 0 add 3, 0 and 5.
    for (; !query.Eof(); query.Next()) {
        const TFbField field = query.Fields(0);
        if (field.IsNull() && OmitNull) {
            continue;
        }
        const int value = field.IsNull() ? Default : field.AsInteger();
        if (AIntList.IndexOf(value) < 0) {
            AIntList.Add(value);
        }
    }
}

void TFbBaseDatabase::GetIntegerList(const std::string& AQuery, TIntegerList& AIntList, bool DoAdd,
                                     bool OmitNull, int Default) {
    // With DoAdd false the list is emptied first; with DoAdd true new values follow the old ones
    // and repeats of old values are skipped.
    if (!DoAdd) {
        AIntList.Clear();
    }
    ReadIntegerList(OpenQuery(AQuery, ltDebug), AIntList, OmitNull, Default);
}

void TFbBaseDatabase::GetIntegerList(const TSqlStatement& AQuery, TIntegerList& AIntList, bool DoAdd,
                                     bool OmitNull, int Default) {
    if (!DoAdd) {
        AIntList.Clear();
    }
    ReadIntegerList(OpenQuery(AQuery, ltDebug), AIntList, OmitNull, Default);
}

int TFbBaseDatabase::ReadCount(TFbQuery& query, TLogType ALogType) {
    TQueryGuard guard(query);
    // An empty result or NULL counts as 0; the count is logged at the caller's log type.
    if (query.IsEmpty() || query.FieldCount() == 0 || query.Fields(0).IsNull()) {
        return 0;
    }
    const int count = query.Fields(0).AsInteger();
    FLog->AddLogFmt(ALogType, "Count: %d", count);
    return count;
}

int TFbBaseDatabase::CountRecord(const std::string& SQLStatement, TLogType ALogType) {
    return ReadCount(OpenQuery(SQLStatement, ALogType), ALogType);
}

int TFbBaseDatabase::CountRecord(const TSqlStatement& SQLStatement, TLogType ALogType) {
    return ReadCount(OpenQuery(SQLStatement, ALogType), ALogType);
}

int TFbBaseDatabase::GetAnyID(const std::string& GeneratorName) {
    FLog->AddLogFmt(ltDebug, "%s.GetAnyID('%s');", FDatabaseName, GeneratorName);
    // The name becomes part of the statement, so only a plain identifier is accepted.
    for (char c : GeneratorName) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$')) {
            throw XOException(FDatabaseName + ": invalid generator name '" + GeneratorName + "'");
        }
    }
    int result = -1;
    {
        TQueryGuard query(
            OpenQueryFmt("SELECT GEN_ID(%s,1) FROM RDB$DATABASE", UpperForServer(GeneratorName)));
        if (!query->IsEmpty() && !query->Fields(0).IsNull()) {
            result = query->Fields(0).AsInteger();
        }
    }
    // An empty result, a NULL or -1 all end here.
    if (result == -1) {
        throw XOException("autoinc query werkt niet...");
    }
    FLog->AddLogFmt(ltDebug, "%s.GetAnyID('%s'): %d;", FDatabaseName, GeneratorName, result);
    return result;
}

TFbQuery& TFbBaseDatabase::OpenTable(const std::string& TableName) {
    FLog->AddLog(ltDebug, FDatabaseName + ".OpenTable: " + TableName);
    // The table name goes into the text as given; the query comes back open and the caller must
    // close it.
    return OpenQueryFmt(ltDebug, "SELECT * FROM %s", TableName);
}

void TFbBaseDatabase::VoegVeldAanTabelToe(const std::string& Veld, const std::string& Datatype,
                                          const std::string& Tabel) {
    // Looks the column up in RDB$RELATION_FIELDS with both names lower-cased on both sides and
    // escaped as string literals; the ALTER TABLE runs only when no row matches, so a second call
    // for an existing column does nothing.
    const int count = CountRecordFmt(
        "Select Count(*) from RDB$RELATION_FIELDS rf where lower(rf.RDB$RELATION_NAME) = '%s' and "
        "lower(rf.RDB$FIELD_NAME) = '%s'",
        EscapeSQLString(LowerAscii(Tabel)), EscapeSQLString(LowerAscii(Veld)));
    if (count == 0) {
        ExecuteSQLStatementFmt("ALTER TABLE %s ADD %s %s", Tabel, Veld, Datatype);
    }
}

std::string TFbBaseDatabase::ToString() const {
    const char* kind = "unknown";
    switch (DatabaseType()) {
        case dtInterbase:
            kind = "Interbase";
            break;
        case dtOracle:
            kind = "Oracle";
            break;
        case dtMySql:
            kind = "MySQL";
            break;
    }
    std::string text;
    text += Format("%s:", FDatabaseName) + "\n";
    text += Format("DatabaseType:   %s", kind) + "\n";
    text += Format("UserName:       %s", FUserName) + "\n";
    // The password is never shown, only a fixed mask.
    text += Format("Password:       %s", "********") + "\n";
    text += Format("DatabaseString: %s", FDatabaseString) + "\n";
    // ClientType appears only for Oracle, UseInterbase6 only for Interbase.
    if (DatabaseType() == dtOracle) {
        text += Format("ClientType:     %s", FClientType) + "\n";
    }
    text += Format("UseDirect:      %s", BoolText(FUseDirect)) + "\n";
    text += Format("CharSet:        %s", FCharset) + "\n";
    text += Format("UseUnicode:     %s", BoolText(FUseUnicode)) + "\n";
    if (DatabaseType() == dtInterbase) {
        text += Format("UseInterbase6:  %s", BoolText(FUseInterbase6)) + "\n";
    }
    text += Format("Connected:      %s", BoolText(Connected())) + "\n";
    return text;
}

void TFbBaseDatabase::FreeQueries() {
    // An entry still in use is reported with its SQL but not closed here.
    for (auto& [key, entry] : FXOQueries) {
        if (entry->InUse()) {
            FLog->AddLogFmt(ltError, "Query %s still in use: %s", entry->Query()->Name(),
                            entry->Query()->SQL());
        }
        // The queries go next; their close notification must not reach a pool that is gone.
        entry->Query()->SetAfterClose(nullptr);
    }
    FXOQueries.clear();
}

std::unique_ptr<TFbBaseDatabase> TFbBaseDatabase::OpenSecondSession(const std::string& name) const {
    // A new session with its own connection, transaction and pool, sharing this session's log and
    // connection settings under a new name; GUI mode is not copied, and it connects at once, so a
    // failing Connect throws and the new session is destroyed again.
    auto session = std::make_unique<TFbBaseDatabase>();
    session->FCharset = FCharset;
    session->FClientType = FClientType;
    session->FDatabaseName = name;
    session->FDatabaseString = FDatabaseString;
    session->FLog = FLog;
    session->FPassword = FPassword;
    session->FUseDirect = FUseDirect;
    session->FUseInterbase6 = FUseInterbase6;
    session->FUseUnicode = FUseUnicode;
    session->FUserName = FUserName;
    session->Connect();
    return session;
}
