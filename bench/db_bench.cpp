// A small select opened, read and closed through the session, against the same statement through the raw
// Firebird OO API, on an embedded database (and over the loopback server when PELVAN_TEST_SERVER is set).
//
// Raw (prepared once) executes a statement prepared before the loop, which is what the session's pooled
// queries do for a repeated text; raw (prepare each) prepares inside the loop. The goal is a session at most
// 1.10 times raw (prepared once).

#include <firebird/Interface.h>

#include "BenchResult.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "FbConnection.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "uFbBaseDatabase.h"
#include "uLog.h"

using namespace Firebird;
using Clock = std::chrono::steady_clock;

namespace {

// Selects 10 of the 50 rows that CreateBenchDatabase inserts, in three columns: an integer, a
// VARCHAR and an integer.
const char* const kSelect = "SELECT ID, NAAM, BEDRAG FROM BENCH WHERE ID <= 10 ORDER BY ID";

// database is either a file path or "host:path". An empty password is left out of the DPB.
struct Target {
    std::string database;
    std::string user = "SYSDBA";
    std::string password;
};

// Creates the database with 8192-byte pages and a BENCH table, then inserts rows 1 to 50. Row i
// gets a name with its number and a BEDRAG of i × 100. The table is committed before the inserts,
// so they can use it.
void CreateBenchDatabase(const Target& t) {
    TFbConnection c;
    c.SetDatabase(t.database);
    c.SetUserName(t.user);
    c.SetPassword(t.password);
    c.CreateDatabase(8192, false);
    TFbTransaction tr(&c);
    c.SetDefaultTransaction(&tr);
    TFbQuery q(&c);
    q.SetSQL("CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, NAAM VARCHAR(100), BEDRAG INTEGER)");
    q.ExecSQL();
    tr.Commit();
    for (int i = 1; i <= 50; ++i) {
        q.SetSQL("INSERT INTO BENCH VALUES (" + std::to_string(i) + ", 'Naam van regel " + std::to_string(i) +
                 "', " + std::to_string(i * 100) + ")");
        q.ExecSQL();
    }
    tr.Commit();
}

// Microseconds per call of fn over n calls.
template <typename Fn>
double RoundMicros(int n, Fn& fn) {
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        fn();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / n;
}

// The candidates take turns in many short rounds, so that load from other processes hits all of them alike
// and the best round of each is one without interference.
template <typename... Fns>
std::vector<double> Interleaved(int rounds, int n, Fns&... fns) {
    // Starts every candidate at a huge value so that the first round always sets its best.
    std::vector<double> best(sizeof...(Fns), 1e300);
    for (int r = 0; r < rounds; ++r) {
        size_t i = 0;
        ((best[i] = std::min(best[i], RoundMicros(n, fns)), ++i), ...);
    }
    return best;
}

long long g_sink = 0;

// A minimal client for kSelect with its own attachment and read-committed transaction. It has two
// ways to run the query: a statement prepared once in the constructor, or a fresh prepare per
// call.
class RawClient {
  public:
    explicit RawClient(const Target& t)
        : master_(fb_get_master_interface()), status_(master_->getStatus()), st_(status_) {
        IXpbBuilder* dpb = master_->getUtilInterface()->getXpbBuilder(&st_, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st_, isc_dpb_user_name, t.user.c_str());
        if (!t.password.empty()) {
            dpb->insertString(&st_, isc_dpb_password, t.password.c_str());
        }
        dpb->insertString(&st_, isc_dpb_lc_ctype, "UTF8");
        IProvider* prov = master_->getDispatcher();
        att_ =
            prov->attachDatabase(&st_, t.database.c_str(), dpb->getBufferLength(&st_), dpb->getBuffer(&st_));
        prov->release();
        dpb->dispose();
        IXpbBuilder* tpb = master_->getUtilInterface()->getXpbBuilder(&st_, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&st_, isc_tpb_read_committed);
        tpb->insertTag(&st_, isc_tpb_rec_version);
        tpb->insertTag(&st_, isc_tpb_nowait);
        tra_ = att_->startTransaction(&st_, tpb->getBufferLength(&st_), tpb->getBuffer(&st_));
        tpb->dispose();
        prepared_ = Prepare();
    }
    ~RawClient() {
        // Teardown runs in reverse of setup. The output metadata is released, the prepared
        // statement is freed, the transaction commits, and the attachment detaches.
        meta_->release();
        prepared_->free(&st_);
        tra_->commit(&st_);
        att_->detach(&st_);
        status_->dispose();
    }

    IStatement* Prepare() {
        IStatement* stmt =
            att_->prepare(&st_, tra_, 0, kSelect, SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        // The output layout is taken from the first prepare only and reused by every later one.
        // All of them prepare the same text, and exactly three columns are read.
        if (!meta_) {
            meta_ = stmt->getOutputMetadata(&st_);
            buffer_.resize(meta_->getMessageLength(&st_));
            for (unsigned i = 0; i < 3; ++i) {
                offsets_[i] = meta_->getOffset(&st_, i);
                nulls_[i] = meta_->getNullOffset(&st_, i);
            }
        }
        return stmt;
    }

    void Fetch(IStatement* stmt) {
        // Opens a cursor with no input message, using the shared output metadata and the single
        // buffer.
        IResultSet* rs = stmt->openCursor(&st_, tra_, nullptr, nullptr, meta_, 0);
        std::vector<std::pair<int, std::string>> rows;
        while (rs->fetchNext(&st_, buffer_.data()) == IStatus::RESULT_OK) {
            int id = 0;
            std::memcpy(&id, buffer_.data() + offsets_[0], sizeof id);
            std::string naam;
            // Only NAAM is checked for NULL; ID is NOT NULL in the table.
            if (*reinterpret_cast<short*>(buffer_.data() + nulls_[1]) != -1) {
                unsigned short len;
                // NAAM is VARCHAR: a 2-byte length followed by that many bytes.
                std::memcpy(&len, buffer_.data() + offsets_[1], sizeof len);
                naam.assign(reinterpret_cast<char*>(buffer_.data() + offsets_[1] + 2), len);
            }
            int bedrag = 0;
            std::memcpy(&bedrag, buffer_.data() + offsets_[2], sizeof bedrag);
            // Rows are collected first and summed into g_sink only after the cursor is closed.
            rows.emplace_back(id + bedrag, std::move(naam));
        }
        rs->close(&st_);
        for (const auto& r : rows) {
            g_sink += r.first + static_cast<long long>(r.second.size());
        }
    }

    void PreparedOnce() { Fetch(prepared_); }
    void PrepareEach() {
        IStatement* stmt = Prepare();
        Fetch(stmt);
        // free releases the statement on the server and the interface, so each call of PrepareEach
        // leaves nothing behind.
        stmt->free(&st_);
    }

  private:
    IMaster* master_;
    IStatus* status_;
    ThrowStatusWrapper st_;
    IAttachment* att_ = nullptr;
    ITransaction* tra_ = nullptr;
    IStatement* prepared_ = nullptr;
    IMessageMetadata* meta_ = nullptr;
    std::vector<unsigned char> buffer_;
    unsigned offsets_[3]{};
    unsigned nulls_[3]{};
};

void Run(const char* label, const Target& t, int rounds, int n) {
    CreateBenchDatabase(t);
    TLog quiet(false);
    quiet.SetLogToFile(false);
    // The quiet log leaves out ltDebug, so the session's ltDebug lines for each query are filtered
    // out in the "session" measurement.
    quiet.SetLogTypes({ltStandard, ltError});

    TFbBaseDatabase session;
    session.SetLogTo(quiet);
    session.SetDatabaseName("Bench");
    session.SetDatabaseString(t.database);
    session.SetUserName(t.user);
    session.SetPassword(t.password);
    session.SetCharSet("UTF8");
    session.Connect();
    // The session path opens a query by text and reads all three fields by name for every row.
    // TQueryGuard ends the query when it goes out of scope.
    auto sessionSelect = [&] {
        TQueryGuard q(session.OpenQuery(kSelect, ltDebug));
        for (; !q->Eof(); q->Next()) {
            g_sink += q->FieldByName("ID").AsInteger() + q->FieldByName("BEDRAG").AsInteger() +
                      static_cast<long long>(q->FieldByName("NAAM").AsString().size());
        }
    };
    RawClient raw(t);
    // Warm up both paths.
    for (int i = 0; i < 200; ++i) {
        sessionSelect();
        raw.PreparedOnce();
    }
    TLog debugLog(false);
    debugLog.SetLogToFile(false);
    debugLog.SetLogTypes({ltStandard, ltError, ltDebug});
    auto rawOnceFn = [&] { raw.PreparedOnce(); };
    auto rawEachFn = [&] { raw.PrepareEach(); };
    // Switches the session to a log that includes ltDebug for one select, so its debug lines are
    // built, and then switches back to the quiet log.
    auto sessionLoggedFn = [&] {
        session.SetLogTo(debugLog);
        sessionSelect();
        session.SetLogTo(quiet);
    };
    // The order of the arguments fixes the meaning of best[0] to best[3], which is read off just
    // below.
    const auto best = Interleaved(rounds, n, rawOnceFn, sessionSelect, rawEachFn, sessionLoggedFn);
    const double rawOnce = best[0];
    const double sess = best[1];
    const double rawEach = best[2];
    const double sessLogged = best[3];
    session.DisConnect();

    std::printf(
        "%s: small select (10 rows, 3 columns) opened, read, closed; best of %d interleaved rounds of %d\n",
        label, rounds, n);
    std::printf("  raw OO API, prepared once        %9.2f us\n", rawOnce);
    std::printf("  raw OO API, prepare each time    %9.2f us\n", rawEach);
    std::printf(
        "  session (log filtered)           %9.2f us   ratio %.3f to raw prepared once (goal <= 1.10)\n",
        sess, sess / rawOnce);
    std::printf("  session (ltDebug lines built)    %9.2f us   ratio %.3f\n", sessLogged,
                sessLogged / rawOnce);
    PrintBenchResult((std::string("session small select, ") + label + " / raw API").c_str(), sess, rawOnce,
                     "us", 1.10);
}

}  // namespace

int main() {
    try {
        const std::string folder =
            (std::filesystem::temp_directory_path() / ("pelvan-db-bench-" + std::to_string(getpid())))
                .string();
        std::filesystem::create_directories(folder);
        // The folder is opened to all users, so that a server process can create server.fdb inside
        // it.
        std::filesystem::permissions(folder, std::filesystem::perms::all);
        Target local;
        local.database = folder + "/embedded.fdb";
        Run("embedded", local, 150, 200);
        // The server pass runs only when PELVAN_TEST_SERVER is set and not empty. It uses fewer
        // and shorter rounds than the embedded pass.
        if (const char* host = std::getenv("PELVAN_TEST_SERVER"); host && *host) {
            Target server;
            server.database = std::string(host) + ":" + folder + "/server.fdb";
            const char* pw = std::getenv("FIREBIRD_SYSDBA_PASSWORD");
            // Falls back to "masterkey" when FIREBIRD_SYSDBA_PASSWORD is unset or empty.
            server.password = pw && *pw ? pw : "masterkey";
            Run("server", server, 40, 25);
            TFbConnection drop;
            drop.SetDatabase(server.database);
            drop.SetUserName(server.user);
            drop.SetPassword(server.password);
            drop.Connect();
            // The server's database is dropped through the server before the folder is removed.
            drop.DropDatabase();
        }
        std::filesystem::remove_all(folder);
        // Printing the checksum uses g_sink, so the values read in every path count for something.
        std::printf("(checksum %lld)\n", g_sink);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "db_bench: %s\n", e.what());
        return 1;
    } catch (const FbException&) {
        std::fprintf(stderr, "db_bench: Firebird error in the raw client\n");
        return 1;
    }
    return 0;
}
