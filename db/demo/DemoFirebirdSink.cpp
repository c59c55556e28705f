/*
 * Implements the Firebird row sink. Each DefineTable call prepares one parameterised INSERT and
 * returns its index. AddRow fills that statement's parameters from the row's variant values and
 * executes it, and CountRow commits the shared transaction each time the pending count reaches the
 * limit. MaxId, Execute and SetGenerator run one-off queries in that same transaction, and Finish
 * commits whatever is still pending. CreateDemoDatabase makes the empty file that the sink then
 * fills.
 */
#include "DemoFirebirdSink.h"

#include "DemoForcedWrites.h"
#include "FbConnection.h"
#include "FbQuery.h"
#include "FbScript.h"
#include "Format.h"
#include "TerminationSignals.h"
#include "XOException.h"

namespace {

// Maps each kind of row value onto the parameter setter of the same kind: monostate becomes SQL
// NULL through Clear, a moment passes its numeric value as a date-time, and a blob is written as
// text.
void SetParam(TFbParam& param, const TDemoValue& value) {
    struct Visitor {
        TFbParam& p;
        void operator()(std::monostate) const { p.Clear(); }
        void operator()(std::int64_t v) const { p.SetAsInteger(v); }
        void operator()(const TDemoMoment& v) const { p.SetAsDateTime(v.Value); }
        void operator()(const std::string& v) const { p.SetAsString(v); }
        void operator()(const TDemoBlob& v) const { p.SetAsBlobText(v.Text); }
    };
    std::visit(Visitor{param}, value);
}

// Identifiers come from the generator's own constants; refuse anything else rather than build odd SQL.
const std::string& Identifier(const std::string& name) {
    // Accepts only ASCII letters, digits, underscore and dollar, so "RDB$GENERATORS" passes while
    // a name with a space, quote or dot throws before it reaches any SQL text.
    if (name.empty())
        throw XOException("Lege naam in SQL");
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '$';
        if (!ok)
            throw XOException("Ongeldige naam in SQL: " + name);
    }
    return name;
}

}  // namespace

// One prepared statement per defined table; params points into the query's own parameters in
// column order, so these pointers are only valid while query lives.
struct TDemoFirebirdSink::Insert {
    std::string table;
    std::unique_ptr<TFbQuery> query;
    std::vector<TFbParam*> params;
};

TDemoFirebirdSink::TDemoFirebirdSink(TFbConnection& connection, int rowsPerCommit)
    : FConnection(connection), FTransaction(&connection), FRowsPerCommit(rowsPerCommit) {
    // Concurrency isolation, waiting on lock conflicts, and write access; every statement of this
    // sink runs in this one transaction.
    FTransaction.SetParams({"concurrency", "wait", "write"});
}

TDemoFirebirdSink::~TDemoFirebirdSink() {
    // Queries go before the transaction they use; an unfinished transaction is rolled back by its destructor.
    FInserts.clear();
}

// Builds the column list and positional placeholders side by side, e.g. columns {"ID","NAAM"} give
// "ID, NAAM" and ":p0, :p1". The returned handle is the index into FInserts, so handles run 0, 1,
// 2 in the order tables are defined.
int TDemoFirebirdSink::DefineTable(const std::string& table, const std::vector<std::string>& columns) {
    std::string names;
    std::string values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names += (i ? ", " : "") + Identifier(columns[i]);
        values += Format("%s:p%d", i ? ", " : "", static_cast<int>(i));
    }
    auto insert = std::make_unique<Insert>();
    insert->table = table;
    insert->query = std::make_unique<TFbQuery>(&FConnection);
    insert->query->SetName("Demo" + table);
    insert->query->SetTransaction(&FTransaction);
    insert->query->SetSQL(Format("INSERT INTO %s (%s) VALUES (%s)", Identifier(table), names, values));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        insert->params.push_back(&insert->query->ParamByName(Format("p%d", static_cast<int>(i))));
    }
    FInserts.push_back(std::move(insert));
    return static_cast<int>(FInserts.size()) - 1;
}

// Values go to parameters by position, so a row must follow the column order given to DefineTable;
// an execute failure is rethrown with the table name in front.
void TDemoFirebirdSink::AddRow(int table, const std::vector<TDemoValue>& values) {
    Insert& insert = *FInserts.at(static_cast<std::size_t>(table));
    for (std::size_t i = 0; i < values.size(); ++i)
        SetParam(*insert.params[i], values[i]);
    try {
        insert.query->ExecSQL();
    } catch (const XOException& e) {
        throw XOException(Format("Invoegen in %s mislukt: %s", insert.table, e.what()));
    }
    CountRow();
}

void TDemoFirebirdSink::CountRow() {
    // A stop asked for by SIGTERM or Ctrl-C ends the run here; the program then removes its unfinished file.
    if (TerminationSignals::Requested()) {
        throw XOException("onderbroken door een signaal; de demo-database is niet gemaakt");
    }
    // With the default limit of 50000, the 50000th pending row commits and the count restarts at
    // zero, so no single transaction grows beyond that many rows.
    if (++FPending >= FRowsPerCommit) {
        FTransaction.Commit();
        FPending = 0;
    }
}

// MAX over an empty table is NULL, which is returned as 0; the guard closes the query when the
// function returns.
std::int64_t TDemoFirebirdSink::MaxId(const std::string& table, const std::string& column) {
    TFbQuery query(&FConnection);
    query.SetTransaction(&FTransaction);
    query.SetSQL(Format("SELECT MAX(%s) FROM %s", Identifier(column), Identifier(table)));
    query.Open();
    TQueryGuard guard(query);
    return query.Fields(0).IsNull() ? 0 : query.Fields(0).AsLargeInt();
}

void TDemoFirebirdSink::Execute(const std::string& sql, const std::vector<TDemoValue>& params) {
    TFbQuery query(&FConnection);
    query.SetTransaction(&FTransaction);
    query.SetSQL(sql);
    // Parameters are named p0, p1, … by position, so the SQL text must use :p0, :p1 in the order
    // of params.
    for (std::size_t i = 0; i < params.size(); ++i) {
        SetParam(query.ParamByName(Format("p%d", static_cast<int>(i))), params[i]);
    }
    query.ExecSQL();
}

// Looks the generator up in the system table first and returns without change when it does not
// exist, so callers may name generators that the schema does not define.
void TDemoFirebirdSink::SetGenerator(const std::string& name, std::int64_t value) {
    TFbQuery exists(&FConnection);
    exists.SetTransaction(&FTransaction);
    exists.SetSQL("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :p0");
    exists.ParamByName("p0").SetAsString(name);
    exists.Open();
    TQueryGuard guard(exists);
    if (exists.Fields(0).AsInteger() == 0)
        return;
    Execute(Format("SET GENERATOR %s TO %d", Identifier(name), static_cast<long long>(value)), {});
}

// Finish still resets the pending count when no transaction is active.
void TDemoFirebirdSink::Finish() {
    if (FTransaction.Active())
        FTransaction.Commit();
    FPending = 0;
}

// Creates the file as SYSDBA with UTF8. It then disconnects, because SetDemoForcedWrites needs its
// own attachment with no other connection open. Afterwards it reconnects and runs the parsed
// schema script.
void CreateDemoDatabase(TFbConnection& connection, const std::string& path, const std::string& schemaScript) {
    connection.SetDatabase(path);
    connection.SetUserName("SYSDBA");
    connection.SetCharSet("UTF8");
    connection.CreateDatabase();
    connection.Disconnect();
    SetDemoForcedWrites(path, false);
    connection.Connect();
    RunScript(connection, ParseScriptLines(schemaScript));
}
